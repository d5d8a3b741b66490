#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// The stored settings of the app.
struct Config {
    // The credential store's entry of the password remembered for a service
    // address. The address is part of the key, so a password is only ever read
    // back for the address it was typed for, however the address changed since
    // (a new build's default, an edited settings file, a moved endpoint).
    static QString passwordKey(const QUrl& endpoint);
    // The same for the current service address.
    static QString passwordKey();
    // The entry older versions used for any address; it is removed, not read.
    static inline const QString unboundPasswordKey = QStringLiteral("vardeno.password");

    QString description = QStringLiteral("Vardeno");
    QString server;
    bool https = true;
    QString language = QStringLiteral("pt-PT");
    bool biometric = true;
    bool biometricAutomatic = false;
    bool updates = true;
    // Desktop notifications when a transport's status changes, checked every
    // so many minutes while a user is signed in.
    bool transportNotices = false;
    int transportNoticeMinutes = defaultNoticeMinutes;

    static constexpr int defaultNoticeMinutes = 5;
    static constexpr int minNoticeMinutes = 1;
    static constexpr int maxNoticeMinutes = 60;
    // The stored interval text as minutes: whole numbers are held between the
    // bounds, anything else (absent, empty, not a number) is the default.
    static int noticeMinutes(const std::optional<QString>& stored);

    // The service address of server and https; FormatError("API") when unusable.
    QUrl uri() const;

    // Reads the preferences (moving a stored retired test endpoint back to
    // production) and, unless the test service is selected, makes the configured
    // address the current endpoint. FormatError("API") for an unusable address.
    static Config load();
    // The transport-notice settings alone, read as load() reads them, without
    // touching the endpoint: what the shell follows while a user is signed in.
    static Config loadNotices();

    // Writes the preferences. A different endpoint forgets the remembered
    // password first; nothing is written when the address is unusable.
    QCoro::Task<void> save() const;
};
