#pragma once

#include "platform/url_launcher.h"

// Opens web and mail addresses with the desktop's browser and mail program.
// Only http, https and mailto addresses are opened: the app never hands other
// kinds (files, programs) to the desktop.
class DesktopUrlLauncher : public UrlLauncher {
public:
    bool open(const QUrl& url) override;
};
