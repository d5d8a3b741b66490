/*
 * Accepts loopback connections, gathers the bytes of each until a whole request is there, records
 * it and answers from a queue of scripted replies. Everything is driven by signals and timers, so
 * the thread that owns the server must run its event loop for requests to be served. The queue is
 * shared by all connections: replies go out in the order requests are completed, whichever
 * connection they came on. When it is empty, the fallback is used and stays in place for later
 * requests.
 */
#include "scripted_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

QByteArray ScriptedHttpServer::Request::header(const QByteArray& name) const
{
    // Names are compared without regard to case and the first match wins. An absent header and one
    // with an empty value both give an empty result.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

ScriptedHttpServer::ScriptedHttpServer(QObject* parent) : QObject(parent)
{
    // Port 0 lets the system choose a free one, so servers can run side by side; url() reads back
    // the port that was chosen.
    server.listen(QHostAddress::LocalHost, 0);
    connect(&server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            ++accepted;
            // Each connection has its own buffer, kept alive by the handler below, because a
            // request may be spread over several readyRead signals.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const auto headerEnd = buffer->indexOf("\r\n\r\n");
                if (headerEnd < 0)
                    return;
                const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
                Request request;
                const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
                request.method = first.value(0);
                request.path = first.value(1);
                // Without a Content-Length header the request is taken to have no body.
                qsizetype length = 0;
                for (qsizetype i = 1; i < lines.size(); ++i) {
                    const QByteArray line = lines[i].trimmed();
                    const auto colon = line.indexOf(':');
                    if (colon <= 0)
                        continue;
                    const QByteArray name = line.left(colon).trimmed();
                    const QByteArray value = line.mid(colon + 1).trimmed();
                    request.headers.append({name, value});
                    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                        length = value.toLongLong();
                }
                // The 4 is the blank line that ends the headers. With headerEnd at 60 and a length
                // of 10, the request is complete at 74 bytes; until then the handler returns and
                // parses again when more arrives.
                if (buffer->size() < headerEnd + 4 + length)
                    return;
                request.body = buffer->mid(headerEnd + 4, length);
                buffer->clear();
                received.append(request);
                // Emitted before the reply is picked, so a directly connected slot can still
                // enqueue the answer to this very request.
                emit requestReceived();
                serve(socket);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl ScriptedHttpServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path));
}

void ScriptedHttpServer::enqueue(Reply reply) { queue.push_back(std::move(reply)); }

void ScriptedHttpServer::enqueueXml(const QByteArray& xml, int status)
{
    enqueue(Reply{status, {{"Content-Type", "text/xml; charset=utf-8"}}, xml, 0, {}, 0});
}

void ScriptedHttpServer::serve(QTcpSocket* socket)
{
    // The fallback is copied rather than taken, so it can be served again.
    Reply reply = fallback;
    if (!queue.empty()) {
        reply = std::move(queue.front());
        queue.pop_front();
    }
    // The client may hang up during the delay, and the socket then deletes itself; the guard turns
    // null instead of dangling.
    QPointer<QTcpSocket> guard(socket);
    // A reply with chunks is sent without a Content-Length, so closing the connection is what
    // marks the end of its body, even with keep-alive on.
    const bool staysOpen = keepAlive && reply.chunks.isEmpty();
    auto send = [guard, reply, staysOpen] {
        if (!guard)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
        for (const auto& [name, value] : reply.headers)
            head += name + ": " + value + "\r\n";
        if (reply.chunks.isEmpty())
            head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        head += staysOpen ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        guard->write(head + reply.body);
        if (staysOpen)
            return;
        if (reply.chunks.isEmpty()) {
            guard->disconnectFromHost();
            return;
        }
        // Streamed body: each chunk after a pause, then close.
        auto index = std::make_shared<int>(0);
        // The socket owns the timer, so a client that leaves early ends the stream too.
        auto timer = new QTimer(guard);
        // One chunk goes out per tick, and the close takes a tick of its own: three chunks at 50
        // ms leave at about 50, 100 and 150 ms, and the connection closes at about 200 ms.
        QObject::connect(timer, &QTimer::timeout, guard, [guard, reply, index, timer] {
            if (*index < reply.chunks.size()) {
                guard->write(reply.chunks[(*index)++]);
                guard->flush();
            } else {
                timer->stop();
                guard->disconnectFromHost();
            }
        });
        timer->start(reply.chunkDelayMs);
    };
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, socket, send);
    else
        send();
}

ScriptedHttpServer::Reply ScriptedHttpServer::ndjson(QList<QByteArray> chunks, int pauseMs, int status, QByteArray body)
{
    // With an empty chunk list this becomes an ordinary reply with a Content-Length, since serve()
    // tells streams apart by their chunks.
    Reply reply;
    reply.status = status;
    reply.headers = {{"Content-Type", "application/x-ndjson"}};
    reply.body = std::move(body);
    reply.chunks = std::move(chunks);
    reply.chunkDelayMs = pauseMs;
    return reply;
}

QByteArray soapReply(const QByteArray& inner)
{
    // The inner text is inserted as it is, so it can hold elements; a caller must escape special
    // characters in values.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><MobResponse xmlns=\"http://platform.vardeno.example/\"><MobResult>"
        + inner + "</MobResult></MobResponse></soap:Body></soap:Envelope>";
}
