#pragma once

#include "http_response.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <chrono>

// The app's one way onto the network. Time limits are deadlines for the whole
// exchange; running past one raises TimeoutError, an unreachable server raises
// ConnectionError. Any HTTP status, 500 included, is an answer, not an error.
class HttpClient : public QObject {
    Q_OBJECT

public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit HttpClient(QObject* parent = nullptr);

    QCoro::Task<HttpResponse> post(QUrl url, Headers headers, QByteArray body, std::chrono::milliseconds limit);

    // Aborts every exchange in flight; each ends with ConnectionError.
    void close();

private:
    QNetworkAccessManager manager;
};
