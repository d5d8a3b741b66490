#include "desktop_url_launcher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool isOpenable(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("https") || scheme == QLatin1String("http");
    if (web && url.host().isEmpty())
        return false;
    return web || scheme == QLatin1String("mailto");
}

} // namespace

bool DesktopUrlLauncher::open(const QUrl& url)
{
    if (!isOpenable(url))
        return false;
#ifdef Q_OS_MACOS
    return QDesktopServices::openUrl(url);
#else
    // Qt writes the whole address to the log when it finds no browser, or when
    // starting one fails, and a print address carries the session. The
    // desktop's own opener is looked up and started here instead, with the
    // address as its one argument and nothing written anywhere.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    QProcess process;
    process.setProgram(opener);
    process.setArguments({url.toString(QUrl::FullyEncoded)});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
#endif
}
