#include "desktop_url_launcher.h"

#include <QDesktopServices>

bool DesktopUrlLauncher::open(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http");
    if (web && url.host().isEmpty())
        return false;
    if (!web && scheme != QLatin1String("mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}
