#pragma once

#include "http_response.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <vector>

// The app's one way onto the network. Time limits are deadlines for the whole
// exchange; running past one raises TimeoutError, an unreachable server raises
// ConnectionError. Any HTTP status, 500 included, is an answer, not an error.
// Every client of a thread shares one network manager for the thread's life, so
// a connection (and its TLS session) serves many calls.
class HttpClient : public QObject {
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit HttpClient(QObject* parent = nullptr);

    QCoro::Task<HttpResponse> post(QUrl url, Headers headers, QByteArray body, std::chrono::milliseconds limit);

    // A GET read the same way as post(), with a body limit of its own: a reply
    // that announces or sends more than maxBody bytes is dropped as soon as that
    // shows, never read whole, and is refused like a post's (ServiceError).
    QCoro::Task<HttpResponse> get(QUrl url, Headers headers, std::chrono::milliseconds limit, qint64 maxBody);

    // Called with each line of a streamed body, without its "\n" or a "\r" before
    // it; returning false stops reading and ends the exchange at once.
    using LineHandler = std::function<bool(const QString& line)>;

    // A POST whose reply body is read as UTF-8 lines while it arrives. The status
    // and headers must come within headLimit, then at most idleLimit may pass
    // before the first line and between any two lines (TimeoutError otherwise).
    // A status outside 200-299 raises ServiceError "HTTP <status>" before any
    // line; a line that is not valid UTF-8 raises FormatError. A last line without
    // "\n" is delivered when the body ends. An error thrown by onLine aborts the
    // exchange and propagates. A line longer than lineLimit raises FormatError.
    // Lines are read a chunk per turn of the event loop, so an endless fast
    // stream never keeps the window from painting. Returns the status.
    QCoro::Task<int> postStream(QUrl url, Headers headers, QByteArray body, LineHandler onLine,
                                std::chrono::milliseconds headLimit, std::chrono::milliseconds idleLimit);

    // Aborts every exchange in flight of this client; each ends with
    // ConnectionError. Other clients' exchanges go on.
    void close();

    // The calling thread's network manager, made on first use.
    static QNetworkAccessManager& sharedManager();

    // Decompressed bytes accepted from a compressed reply whatever its ratio.
    static constexpr qint64 decompressedLimit = 128LL * 1024 * 1024;
    // The largest body post() keeps, after any decompression; a longer reply is
    // refused as not valid ("O serviço não devolveu uma resposta válida.").
    // Tests lower it.
    static inline qint64 bodyLimit = 64LL * 1024 * 1024;
    // The longest line postStream() accepts, and so the most it buffers while a
    // line has not ended; a longer one fails as a FormatError. Tests lower it.
    static inline qint64 lineLimit = 1024 * 1024;
    // What postStream() reads per turn of the event loop.
    static constexpr qint64 streamChunk = 64 * 1024;
    // The most a stream may have waiting unread; more fails as a FormatError.
    // Tests lower it.
    static inline qint64 backlogLimit = 32LL * 1024 * 1024;

private:
    static QNetworkRequest requestFor(const QUrl& url, const Headers& headers);
    static bool bodyLost(QNetworkReply::NetworkError error, int status);
    enum class Method { get, post };
    // Sends on the shared manager and keeps the reply for close().
    QNetworkReply* start(const QNetworkRequest& request, Method method, const QByteArray& body);
    // One whole exchange of post() or get(): the reply body up to maxBody bytes.
    QCoro::Task<HttpResponse> exchange(QNetworkRequest request, Method method, QByteArray body,
                                       std::chrono::milliseconds limit, qint64 maxBody);

    std::vector<QPointer<QNetworkReply>> inFlight;
};
