#pragma once

#include <QUrl>

// Opens web addresses in the browser and mail links in the mail program.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // False when nothing could open the address.
    virtual bool open(const QUrl& url) = 0;
};
