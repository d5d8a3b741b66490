#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>
#include <deque>

// A loopback HTTP/1.1 server for tests: records every request byte for byte and
// answers each with the next scripted reply (status, headers, body, optional
// delay, optional body chunks sent one by one with pauses).
class ScriptedHttpServer : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
    };

    struct Reply {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        int delayMs = 0;
        QList<QByteArray> chunks; // sent after body, each after chunkDelayMs
        int chunkDelayMs = 0;
    };

    explicit ScriptedHttpServer(QObject* parent = nullptr);

    // The server's address with the given path, e.g. http://127.0.0.1:4711/service.asmx
    QUrl url(const QString& path = QStringLiteral("/service.asmx")) const;
    quint16 port() const { return server.serverPort(); }

    void enqueue(Reply reply);
    // A reply of newline-delimited JSON: body first, then each chunk after pauseMs.
    static Reply ndjson(QList<QByteArray> chunks, int pauseMs = 0, int status = 200, QByteArray body = {});
    // A 200 reply with an XML body in UTF-8.
    void enqueueXml(const QByteArray& xml, int status = 200);
    // Whether whole replies leave the connection open for the next request, as a
    // keep-alive server does (default: each reply closes it).
    void setKeepAlive(bool keep) { keepAlive = keep; }
    // Served when the queue is empty (default: 500 with an empty body).
    void setFallback(Reply reply) { fallback = std::move(reply); }

    const QList<Request>& requests() const { return received; }
    // The connections clients have opened so far.
    int connections() const { return accepted; }

signals:
    void requestReceived();

private:
    void serve(QTcpSocket* socket);

    QTcpServer server;
    std::deque<Reply> queue;
    Reply fallback{500, {}, {}, 0, {}, 0};
    QList<Request> received;
    int accepted = 0;
    bool keepAlive = false;
};

// A SOAP reply wrapping the given result elements the way the platform does.
QByteArray soapReply(const QByteArray& inner);
