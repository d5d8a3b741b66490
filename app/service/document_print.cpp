/*
 * Turns a service answer into the address of a printable copy. printReplyOf() gathers the print
 * values and the language into a map, and documentPrintUri() checks that map and builds an https
 * address with the values as its query. financeLocale() stands apart and only maps a code to a
 * language tag.
 */
#include "document_print.h"

#include "core/format_error.h"
#include "soap_client.h"
#include "web_address.h"

#include <QHash>

namespace {

// Form encoding of a query value: percent-encoding, a space as "+".
QByteArray formEncoded(const QString& value)
{
    // Spaces are exempt from the encoding and swapped afterwards; a plus in the value is already
    // %2B by then, so "A+B C" becomes "A%2BB+C".
    return QUrl::toPercentEncoding(value, QByteArrayLiteral(" ")).replace(' ', '+');
}

} // namespace

StringMap printReplyOf(const XmlDocument& reply, const QString& printLanguage)
{
    StringMap printReply;
    for (const char* key : {"Servidor", "Relatorio", "Empresa", "Documento", "Tipo_Documento", "Pais", "Sessao"})
        printReply.set(QString::fromLatin1(key), CustomerSoap::value(reply, QString::fromLatin1(key)));
    printReply.set(QStringLiteral("Codigo_Lingua"), printLanguage);
    return printReply;
}

QUrl documentPrintUri(const StringMap& printReply)
{
    // Servidor is left to the address checks below, where an empty one fails for want of a host. A
    // missing Codigo_Lingua is let through and gives an empty "c=".
    for (const char* key : {"Relatorio", "Empresa", "Documento", "Tipo_Documento", "Pais", "Sessao"}) {
        if (printReply.valueOr(QString::fromLatin1(key), QString()).trimmed().isEmpty())
            throw FormatError(QStringLiteral("Incomplete print response: ") + QString::fromLatin1(key));
    }

    QString server = printReply.valueOr(QStringLiteral("Servidor"), QString()).trimmed();
    // A bare host gets https; a scheme that is already there stays, so an http address is refused
    // below.
    if (!server.contains(QLatin1String("://")))
        server.prepend(QStringLiteral("https://"));
    const QUrl url(server, QUrl::StrictMode);
    // "?" or "#" alone still make a query or fragment.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()
        || WebAddress::hasUserInfo(server, url) || url.hasQuery() || url.hasFragment())
        throw FormatError(QStringLiteral("Invalid HTTPS print server"));

    QByteArray query;
    const std::pair<const char*, const char*> parameters[] = {
        {"s", "Sessao"}, {"e", "Empresa"}, {"t", "Tipo_Documento"}, {"d", "Documento"},
        {"p", "Pais"},   {"c", "Codigo_Lingua"}, {"r", "Relatorio"},
    };
    for (const auto& [name, key] : parameters) {
        if (!query.isEmpty())
            query += '&';
        query += QByteArray(name) + '=' + formEncoded(printReply.valueOr(QString::fromLatin1(key), QString()));
    }
    QUrl result = url;
    result.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return result;
}

QString financeLocale(const QString& code)
{
    // Keys match exactly, in upper case, and mix languages with countries: "GB" and "US" give
    // English, "CA" gives Catalan. Any other code, "PT" or "nl" included, gets the default.
    static const QHash<QString, QString> tags = {
        {QStringLiteral("NL"), QStringLiteral("nl-NL")}, {QStringLiteral("GA"), QStringLiteral("ga-IE")},
        {QStringLiteral("SV"), QStringLiteral("sv-SE")}, {QStringLiteral("DA"), QStringLiteral("da-DK")},
        {QStringLiteral("FI"), QStringLiteral("fi-FI")}, {QStringLiteral("NB"), QStringLiteral("nb-NO")},
        {QStringLiteral("GB"), QStringLiteral("en-GB")}, {QStringLiteral("US"), QStringLiteral("en-US")},
        {QStringLiteral("CA"), QStringLiteral("ca-ES")}, {QStringLiteral("EU"), QStringLiteral("eu-ES")},
        {QStringLiteral("ES"), QStringLiteral("es-ES")}, {QStringLiteral("FR"), QStringLiteral("fr-FR")},
        {QStringLiteral("DE"), QStringLiteral("de-DE")}, {QStringLiteral("IT"), QStringLiteral("it-IT")},
        {QStringLiteral("BR"), QStringLiteral("pt-BR")}, {QStringLiteral("GL"), QStringLiteral("gl-ES")},
    };
    return tags.value(code, QStringLiteral("pt-PT"));
}
