#pragma once

#include <QString>
#include <QUrl>

// Checks shared by every address that comes from a reply and is handed to the
// browser: what the address says must be what the user sees.
class WebAddress {
public:
    // The address read strictly when it is http or https with a host and no user
    // info, in the parsed form or as written: "https://portal.example@evil/x"
    // names the host "evil", whatever its first words suggest.
    static bool isPlainWeb(const QString& written, const QUrl& url);
    // True when the written authority carries user info ("user@host"), even one
    // that QUrl would not keep.
    static bool hasUserInfo(const QString& written, const QUrl& url);
};
