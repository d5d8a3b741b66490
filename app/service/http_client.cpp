#include "http_client.h"

#include "core/connection_error.h"
#include "core/timeout_error.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

HttpClient::HttpClient(QObject* parent) : QObject(parent)
{
    // A redirected SOAP post would silently lose its body; report the status instead.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QCoro::Task<HttpResponse> HttpClient::post(QUrl url, Headers headers, QByteArray body, std::chrono::milliseconds limit)
{
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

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

    HttpResponse response;
    response.status = status.toInt();
    response.headers = reply->rawHeaderPairs();
    response.body = reply->readAll();
    co_return response;
}

void HttpClient::close()
{
    for (auto* reply : manager.findChildren<QNetworkReply*>())
        reply->abort();
}
