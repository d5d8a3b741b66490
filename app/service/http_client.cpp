#include "http_client.h"

#include "core/connection_error.h"
#include "core/format_error.h"
#include "core/service_error.h"
#include "core/timeout_error.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <exception>
#include <memory>

HttpClient::HttpClient(QObject* parent) : QObject(parent)
{
    // A redirected SOAP post would silently lose its body; report the status instead.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

bool HttpClient::bodyLost(QNetworkReply::NetworkError error, int status)
{
    if (error == QNetworkReply::NoError)
        return false;
    // From 201 to 499 Qt names an error status, which is an answer here; with a
    // status below 400 the same codes mean the body itself failed (Qt drops a
    // compressed body that breaks its limits with a content error).
    const bool namesStatus = (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    return !namesStatus || status < 400;
}

QNetworkRequest HttpClient::requestFor(const QUrl& url, const Headers& headers)
{
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // Qt refuses a compressed body that grows more than a few times its size past
    // 10 MB; long list replies compress far better than that. Up to this size any
    // ratio is accepted; beyond it the check still guards against a compression bomb.
    request.setDecompressedSafetyCheckThreshold(decompressedLimit);
    return request;
}

QCoro::Task<HttpResponse> HttpClient::post(QUrl url, Headers headers, QByteArray body, std::chrono::milliseconds limit)
{
    QNetworkRequest request = requestFor(url, headers);

    QPointer<QNetworkReply> reply = manager.post(request, body);
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(limit);

    co_await qCoro(reply.data()).waitForFinished(std::chrono::milliseconds(-1));
    deadline.stop();

    if (!reply)
        throw ConnectionError(QStringLiteral("Connection closed"));
    reply->deleteLater();
    if (timedOut)
        throw TimeoutError();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ConnectionError(reply->errorString());

    // A status came, but the body did not arrive whole (the connection dropped,
    // a compressed body too large): no answer to read.
    if (bodyLost(reply->error(), status.toInt()))
        throw ConnectionError(reply->errorString());

    HttpResponse response;
    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    co_return response;
}

namespace {

// Ends a streamed exchange that is left before its reply finished (the caller
// dropped the task): nothing may call back into the gone coroutine afterwards.
struct ReplyGuard {
    QPointer<QNetworkReply> reply;
    ~ReplyGuard()
    {
        if (!reply)
            return;
        reply->disconnect();
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
};

} // namespace

QCoro::Task<int> HttpClient::postStream(QUrl url, Headers headers, QByteArray body, LineHandler onLine,
                                        std::chrono::milliseconds headLimit, std::chrono::milliseconds idleLimit)
{
    QNetworkRequest request = requestFor(url, headers);

    ReplyGuard guard{manager.post(request, body)};
    QNetworkReply* reply = guard.reply.data();

    struct State {
        bool headSeen = false;
        bool timedOut = false;
        bool stopped = false; // the caller asked to stop, or a failure was recorded
        int status = 0;
        QByteArray pending;
        std::exception_ptr failure;
    } state;

    QTimer headTimer;
    QTimer idleTimer;
    headTimer.setSingleShot(true);
    idleTimer.setSingleShot(true);

    const auto fail = [&](std::exception_ptr error) {
        if (state.stopped)
            return;
        state.failure = std::move(error);
        state.stopped = true;
        headTimer.stop();
        idleTimer.stop();
        if (reply->isRunning())
            reply->abort();
    };
    const auto onTimeout = [&] {
        if (state.stopped)
            return;
        state.timedOut = true;
        fail(std::make_exception_ptr(TimeoutError()));
    };
    connect(&headTimer, &QTimer::timeout, reply, onTimeout);
    connect(&idleTimer, &QTimer::timeout, reply, onTimeout);

    // True once the status is known and accepted.
    const auto checkHead = [&]() -> bool {
        if (state.headSeen)
            return !state.stopped;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return false;
        state.headSeen = true;
        state.status = status.toInt();
        headTimer.stop();
        if (state.status < 200 || state.status > 299) {
            fail(std::make_exception_ptr(ServiceError(QStringLiteral("HTTP %1").arg(state.status))));
            return false;
        }
        idleTimer.start(idleLimit);
        return true;
    };

    const auto deliver = [&](QByteArray line) {
        if (line.endsWith('\r'))
            line.chop(1);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(line);
        if (decoder.hasError()) {
            fail(std::make_exception_ptr(FormatError(QStringLiteral("Erro ao processar resposta do servidor"))));
            return;
        }
        idleTimer.stop();
        bool more = false;
        try {
            more = onLine(text);
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        if (!more) {
            state.stopped = true;
            if (reply->isRunning())
                reply->abort();
            return;
        }
        idleTimer.start(idleLimit);
    };

    const auto consume = [&] {
        if (state.stopped || !checkHead())
            return;
        state.pending += reply->readAll();
        qsizetype end;
        while (!state.stopped && (end = state.pending.indexOf('\n')) >= 0) {
            QByteArray line = state.pending.left(end);
            state.pending.remove(0, end + 1);
            deliver(std::move(line));
        }
    };

    connect(reply, &QNetworkReply::metaDataChanged, reply, [&] { checkHead(); });
    connect(reply, &QNetworkReply::readyRead, reply, consume);
    headTimer.start(headLimit);

    if (reply->isRunning())
        co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(-1));
    headTimer.stop();
    idleTimer.stop();

    if (state.failure)
        std::rethrow_exception(state.failure);
    if (state.stopped)
        co_return state.status;

    // The reply ended on its own, was closed, or lost its connection.
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::OperationCanceledError)
        throw ConnectionError(QStringLiteral("Connection closed"));
    if (!checkHead()) {
        if (state.failure)
            std::rethrow_exception(state.failure);
        throw ConnectionError(reply->errorString());
    }
    // Errors below 100 are transport failures; the others restate the status.
    if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        throw ConnectionError(reply->errorString());

    consume();
    if (!state.stopped && !state.pending.isEmpty()) {
        QByteArray last = std::move(state.pending);
        state.pending.clear();
        deliver(std::move(last));
    }
    if (state.failure)
        std::rethrow_exception(state.failure);
    co_return state.status;
}

void HttpClient::close()
{
    for (auto* reply : manager.findChildren<QNetworkReply*>())
        reply->abort();
}
