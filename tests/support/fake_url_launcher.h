#pragma once

#include "platform/url_launcher.h"

#include <QList>

// Records the addresses the app asked to open.
class FakeUrlLauncher : public UrlLauncher {
public:
    QList<QUrl> opened;
    bool result = true;
    bool open(const QUrl& url) override
    {
        opened.append(url);
        return result;
    }
};
