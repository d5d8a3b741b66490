#include "http_client.h"

#include "core/connection_error.h"
#include "core/format_error.h"
#include "core/service_error.h"
#include "core/timeout_error.h"
#include "line_splitter.h"
#include "off_thread.h"
#include "reply_pacer.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QCoroTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSharedPointer>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <exception>
#include <memory>
#include <utility>

namespace {

// What every screen says of a reply it cannot read.
QString invalidReplyText() { return QStringLiteral("O serviço não devolveu uma resposta válida."); }

// The assistant's words for a stream it cannot read.
std::exception_ptr unreadableStream()
{
    return std::make_exception_ptr(FormatError(QStringLiteral("Erro ao processar resposta do servidor")));
}

// Whole reply bodies are joined off the GUI thread past this size.
constexpr qsizetype joinedHereLimit = 1024 * 1024;

// The most of a reply body taken from Qt in one turn of the event loop.
constexpr qint64 bodyPiece = 1024 * 1024;

// Ends an exchange that is left before its reply finished (the caller dropped
// the task): nothing may call back into the gone coroutine afterwards, and the
// shared manager outlives the exchange.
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

// The buffer Qt's network thread wrote the whole body into, when it did.
QSharedPointer<char> wholeBody(const QNetworkReply& reply)
{
    const QVariant buffer = reply.attribute(QNetworkRequest::DownloadBufferAttribute);
    // Qt registers the type in its own library, and value<>() there does not
    // match the one made here; the type's name is the same.
    if (!buffer.isValid() || qstrcmp(buffer.typeName(), "QSharedPointer<char>") != 0)
        return {};
    return *static_cast<const QSharedPointer<char>*>(buffer.constData());
}

} // namespace

HttpClient::HttpClient(QObject* parent) : QObject(parent) {}

QNetworkAccessManager& HttpClient::sharedManager()
{
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager;
        // A redirected SOAP post would silently lose its body; report the status instead.
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // Lives as long as the application on the GUI thread, as long as its
        // thread elsewhere.
        if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() == QThread::currentThread()) {
            manager->setParent(app);
        } else {
            QObject::connect(QThread::currentThread(), &QThread::finished, manager.data(), &QObject::deleteLater,
                             Qt::DirectConnection);
        }
    }
    return *manager;
}

QNetworkReply* HttpClient::start(const QNetworkRequest& request, Method method, const QByteArray& body)
{
    std::erase_if(inFlight, [](const QPointer<QNetworkReply>& reply) { return reply.isNull(); });
    QNetworkReply* reply = method == Method::get ? sharedManager().get(request) : sharedManager().post(request, body);
    inFlight.emplace_back(reply);
    return reply;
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
    // The manager is shared by every call of the app's life: no cookie set by
    // one reply travels with another call.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    return request;
}

QCoro::Task<HttpResponse> HttpClient::post(QUrl url, Headers headers, QByteArray body, std::chrono::milliseconds limit)
{
    return exchange(requestFor(url, headers), Method::post, std::move(body), limit, bodyLimit);
}

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, Headers headers, std::chrono::milliseconds limit, qint64 maxBody)
{
    return exchange(requestFor(url, headers), Method::get, QByteArray(), limit, maxBody);
}

QCoro::Task<HttpResponse> HttpClient::exchange(QNetworkRequest request, Method method, QByteArray body,
                                               std::chrono::milliseconds limit, qint64 maxBody)
{
    // The lambdas below capture a copy of their own, never the coroutine's parameter.
    const qint64 most = maxBody;
    // A body of announced length within the limit is written by Qt's network
    // thread straight into one buffer of that size, so the window never copies
    // it piece by piece (touching fresh memory for a long list costs frames).
    request.setAttribute(QNetworkRequest::MaximumDownloadBufferSizeAttribute, most);

    ReplyGuard guard{start(request, method, body)};
    const QPointer<QNetworkReply> reply = guard.reply;
    bool timedOut = false;
    bool tooLarge = false;
    // The body as it came, in pieces: one growing array would be copied whole
    // each time it grows, on the GUI thread.
    QByteArrayList received;
    qint64 receivedSize = 0;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    // The body is taken as it arrives, so Qt's buffer never holds it twice, and
    // a reply that announces or sends more than the limit is dropped early.
    const auto refuse = [&tooLarge, &received, reply] {
        tooLarge = true;
        received.clear();
        // Qt warns when a reply is aborted inside its own signals; leave first.
        QMetaObject::invokeMethod(
            reply, [reply] { if (reply->isRunning()) reply->abort(); }, Qt::QueuedConnection);
    };
    // A piece per turn of the event loop, the same way as what is left at the
    // end. True when more is waiting.
    const auto take = [&] {
        QByteArray piece = reply->read(bodyPiece);
        receivedSize += piece.size();
        if (!piece.isEmpty())
            received.append(std::move(piece));
        return reply->bytesAvailable() > 0;
    };
    ReplyPacer pacer(reply, [&] {
        if (tooLarge || !wholeBody(*reply).isNull())
            return false;
        const bool more = take();
        if (receivedSize <= most)
            return more;
        refuse();
        return false;
    });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [&, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!tooLarge && length.isValid() && length.toLongLong() > most)
            refuse();
    });
    deadline.start(limit);

    co_await qCoro(reply.data()).waitForFinished(std::chrono::milliseconds(-1));
    deadline.stop();
    pacer.stop();

    if (!reply)
        throw ConnectionError(QStringLiteral("Connection closed"));
    if (timedOut)
        throw TimeoutError();
    if (tooLarge)
        throw ServiceError(invalidReplyText());

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw ConnectionError(reply->errorString());

    // A status came, but the body did not arrive whole (the connection dropped,
    // a compressed body too large): no answer to read.
    if (bodyLost(reply->error(), status.toInt()))
        throw ConnectionError(reply->errorString());

    // What is still waiting goes the same way, a piece per turn, unless it is
    // in one buffer already.
    QSharedPointer<char> whole = wholeBody(*reply);
    while (whole.isNull() && reply && take()) {
        if (receivedSize > most)
            throw ServiceError(invalidReplyText());
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    if (receivedSize > most)
        throw ServiceError(invalidReplyText());
    HttpResponse response;
    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    if (!whole.isNull()) {
        // Copied on the pool, where its pages are also given back: the window
        // touches none of it, and Qt frees the emptied buffer with the reply.
        auto copy = [whole = std::move(whole), size = reply->bytesAvailable()] {
            QByteArray copied(whole.data(), size);
            OffThread::dropPages(whole.data(), std::size_t(size));
            return copied;
        };
        auto copying = OffThread::run(std::move(copy));
        response.body = co_await std::move(copying);
    } else if (received.size() == 1)
        response.body = std::move(received.front());
    else if (receivedSize <= joinedHereLimit)
        response.body = received.join();
    else {
        auto join = [parts = std::move(received)] { return parts.join(); };
        auto joining = OffThread::run(std::move(join));
        response.body = co_await std::move(joining);
    }
    co_return response;
}


QCoro::Task<int> HttpClient::postStream(QUrl url, Headers headers, QByteArray body, LineHandler onLine,
                                        std::chrono::milliseconds headLimit, std::chrono::milliseconds idleLimit)
{
    QNetworkRequest request = requestFor(url, headers);

    ReplyGuard guard{start(request, Method::post, body)};
    QNetworkReply* reply = guard.reply.data();

    struct State {
        bool headSeen = false;
        bool timedOut = false;
        bool stopped = false; // the caller asked to stop, or a failure was recorded
        int status = 0;
        std::exception_ptr failure;
    } state;

    QTimer headTimer;
    QTimer idleTimer;
    headTimer.setSingleShot(true);
    idleTimer.setSingleShot(true);

    // Qt warns when a reply is aborted inside its own signals (the head and
    // data signals call in here): the abort waits for the next turn.
    const auto abortSoon = [reply] {
        QMetaObject::invokeMethod(
            reply, [reply] { if (reply->isRunning()) reply->abort(); }, Qt::QueuedConnection);
    };
    const auto fail = [&](std::exception_ptr error) {
        if (state.stopped)
            return;
        state.failure = std::move(error);
        state.stopped = true;
        headTimer.stop();
        idleTimer.stop();
        abortSoon();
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
            fail(unreadableStream());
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
            abortSoon();
            return;
        }
        idleTimer.start(idleLimit);
    };

    // Reads one chunk and hands over the lines it completes; true when more is waiting.
    LineSplitter splitter(lineLimit);
    const auto consumeChunk = [&]() -> bool {
        if (state.stopped || !checkHead())
            return false;
        splitter.feed(reply->read(streamChunk), [&](QByteArray line) {
            deliver(std::move(line));
            return !state.stopped;
        });
        // Qt keeps reading the connection whatever is left unread (its read
        // buffer size does not hold it back here): a server that sends far
        // faster than any answer needs is stopped before memory runs out.
        if (splitter.tooLong() || reply->bytesAvailable() > backlogLimit)
            fail(unreadableStream());
        return !state.stopped && reply->bytesAvailable() > 0;
    };

    // At most one chunk per turn of the event loop: an endless fast stream
    // still leaves the window its turns to paint and take input.
    ReplyPacer pacer(reply, consumeChunk);
    connect(reply, &QNetworkReply::metaDataChanged, reply, [&] { checkHead(); });
    headTimer.start(headLimit);

    if (reply->isRunning())
        co_await qCoro(reply).waitForFinished(std::chrono::milliseconds(-1));
    headTimer.stop();
    idleTimer.stop();
    pacer.stop();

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

    // What was still unread when the reply finished goes the same way, a chunk
    // per turn: a fast server finishes long before its lines are read.
    while (consumeChunk())
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!state.stopped) {
        if (QByteArray last = splitter.rest(); !last.isEmpty())
            deliver(std::move(last));
    }
    if (state.failure)
        std::rethrow_exception(state.failure);
    co_return state.status;
}

void HttpClient::close()
{
    // Aborting finishes a reply at once, and its waiting exchange may start another.
    const std::vector<QPointer<QNetworkReply>> replies = std::exchange(inFlight, {});
    for (const QPointer<QNetworkReply>& reply : replies) {
        if (reply)
            reply->abort();
    }
}
