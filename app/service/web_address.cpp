/*
 * Refuses addresses whose text could mislead about the host, checking the parsed and the written
 * form.
 */
#include "web_address.h"

bool WebAddress::hasUserInfo(const QString& written, const QUrl& url)
{
    if (!url.userInfo().isEmpty())
        return true;
    const QString authority = written.section(QLatin1String("://"), 1).section(QLatin1Char('/'), 0, 0);
    return authority.contains(QLatin1Char('@'));
}

bool WebAddress::isPlainWeb(const QString& written, const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && !hasUserInfo(written, url);
}
