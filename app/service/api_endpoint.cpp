/*
 * Turns a typed host or address into one normal form and holds the process-wide current address.
 * parse either returns a URL made of scheme, host, port and path alone or throws FormatError
 * through refuse. set stores what it is given without parsing it.
 */
#include "api_endpoint.h"

#include "core/build_settings.h"
#include "core/format_error.h"

#include <QRegularExpression>

namespace {

[[noreturn]] void refuse() { throw FormatError(QStringLiteral("API")); }

// The authority as written (after "://", up to the first "/", "?" or "#"); QUrl
// drops an empty user part such as "https://@host", so "@" is looked for here.
QString writtenAuthority(const QString& text)
{
    const auto start = text.indexOf(QLatin1String("://"));
    if (start < 0)
        return {};
    QString rest = text.mid(start + 3);
    const auto end = rest.indexOf(QRegularExpression(QStringLiteral("[/?#]")));
    return end < 0 ? rest : rest.left(end);
}

} // namespace

QUrl ApiEndpoint::parse(const QString& typed, bool https)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        refuse();
    // Only a missing scheme is filled in; a typed one wins over the https argument.
    if (!text.contains(QLatin1String("://")))
        text.prepend(https ? QStringLiteral("https://") : QStringLiteral("http://"));

    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        refuse();
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        refuse();
    if (url.host().isEmpty())
        refuse();
    if (!url.userInfo().isEmpty() || writtenAuthority(text).contains(QLatin1Char('@')))
        refuse();
    if (url.hasQuery() || url.hasFragment())
        refuse();

    QString path = url.path(QUrl::FullyEncoded);
    // Segments are compared both as written and decoded, so "%2e%2e" is refused like "..".
    for (const QString& segment : path.split(QLatin1Char('/'))) {
        if (segment == QLatin1String("..") || QUrl::fromPercentEncoding(segment.toUtf8()) == QLatin1String(".."))
            refuse();
    }
    // Trailing slashes go first, so "/app/" and "/app" both become "/app/service.asmx", while a
    // path already ending in ".asmx", in any case, is kept.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!path.toLower().endsWith(QLatin1String(".asmx")))
        path += QStringLiteral("/service.asmx");

    QUrl result;
    result.setScheme(scheme);
    result.setHost(url.host());
    // port() is -1 when none was typed, which leaves the port unset here too.
    result.setPort(url.port());
    result.setPath(path, QUrl::StrictMode);
    return result;
}

QUrl ApiEndpoint::production() { return parse(BuildSettings::defaultHost(), true); }

QUrl ApiEndpoint::test() { return parse(BuildSettings::testHost(), true); }

ApiEndpoint::ApiEndpoint()
{
    try {
        address = production();
    } catch (const FormatError&) {
        // A built-in host that does not parse leaves no endpoint; every call then fails.
    }
}

ApiEndpoint& ApiEndpoint::current()
{
    // Not deleted at exit, so it stays usable while other static objects are torn down.
    static ApiEndpoint* instance = new ApiEndpoint();
    return *instance;
}

void ApiEndpoint::set(const QUrl& url)
{
    if (url == address)
        return;
    // Stored before the signal, so a slot that calls value() already sees the new address.
    address = url;
    emit changed(address);
}
