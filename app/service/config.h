#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

// The stored settings of the app.
struct Config {
    static inline const QString passwordKey = QStringLiteral("vardeno.password");

    QString description = QStringLiteral("Vardeno");
    QString server;
    bool https = true;
    QString language = QStringLiteral("pt-PT");
    bool biometric = true;
    bool biometricAutomatic = false;
    bool updates = true;

    // The service address of server and https; FormatError("API") when unusable.
    QUrl uri() const;

    // Reads the preferences (moving a stored retired test endpoint back to
    // production) and, unless the test service is selected, makes the configured
    // address the current endpoint. FormatError("API") for an unusable address.
    static Config load();

    // Writes the preferences. A different endpoint forgets the remembered
    // password first; nothing is written when the address is unusable.
    QCoro::Task<void> save() const;
};
