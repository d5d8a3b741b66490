#pragma once

#include <QObject>
#include <QUrl>

// The address of the business platform's web service. current() is observable:
// the app signs the user out whenever it really changes.
class ApiEndpoint : public QObject {
    Q_OBJECT

public:
    // Turns what a user typed (a host name or a full address) into the service
    // address; fails with FormatError("API").
    static QUrl parse(const QString& text, bool https = true);

    // The built-in production and test service addresses.
    static QUrl production();
    static QUrl test();

    static ApiEndpoint& current();

    QUrl value() const { return address; }
    QString text() const { return address.toString(); }
    // Notifies observers only when the address differs from the present one.
    void set(const QUrl& url);

signals:
    void changed(const QUrl& url);

private:
    ApiEndpoint();

    QUrl address;
};
