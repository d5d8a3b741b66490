#include "client_service.h"

#include "core/build_settings.h"
#include "core/format_error.h"
#include "document_print.h"
#include "web_address.h"

#include <QRegularExpression>

QString ClientService::language() const
{
    return CustomerSoap::languageCode(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT")));
}

QCoro::Task<XmlDocument> ClientService::call(QString action, StringMap parameters) const
{
    StringMap sent;
    sent.set(QStringLiteral("Language"), language());
    for (const auto& [name, value] : parameters)
        sent.set(name, value);
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    co_return co_await soap->call(QStringLiteral("Trans.Client.") + action, sent, sessionId);
}

QCoro::Task<std::vector<StringMap>> ClientService::requests() const
{
    const XmlDocument reply = co_await call(QStringLiteral("Requests"), {});
    co_return CustomerSoap::rows(reply, QStringLiteral("Pedido"));
}

QCoro::Task<void> ClientService::cancel(QString request) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Pedido"), request);
    const XmlDocument reply = co_await call(QStringLiteral("Cancel"), parameters);
    if (CustomerSoap::value(reply, QStringLiteral("Pedido")) != request)
        throw FormatError(QStringLiteral("Cancellation not confirmed"));
}

QCoro::Task<std::vector<StringMap>> ClientService::history(QDate start, QDate end) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Data_Inicio"), isoDate(start));
    parameters.set(QStringLiteral("Data_Fim"), isoDate(end));
    const XmlDocument reply = co_await call(QStringLiteral("History"), parameters);
    co_return CustomerSoap::rows(reply, QStringLiteral("Agenda"));
}

QCoro::Task<ClientService::Summary> ClientService::summary() const
{
    const XmlDocument reply = co_await call(QStringLiteral("Summary"), {});
    std::vector<StringMap> summaries = CustomerSoap::rows(reply, QStringLiteral("Resumo"));
    if (summaries.size() != 1)
        throw FormatError(QStringLiteral("Invalid summary"));
    co_return Summary{std::move(summaries.front()), CustomerSoap::rows(reply, QStringLiteral("Grafico"))};
}

QCoro::Task<std::vector<StringMap>> ClientService::files(QString transport) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Agenda"), transport);
    const XmlDocument reply = co_await call(QStringLiteral("Files"), parameters);
    co_return CustomerSoap::rows(reply, QStringLiteral("Ficheiro"));
}

QCoro::Task<StringMap> ClientService::detail(QString transport) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Agenda"), transport);
    const XmlDocument reply = co_await call(QStringLiteral("Detail"), parameters);
    std::vector<StringMap> rows = CustomerSoap::rows(reply, QStringLiteral("Agenda"));
    if (rows.size() != 1)
        throw FormatError(QStringLiteral("Transport not found"));
    co_return std::move(rows.front());
}

QCoro::Task<QUrl> ClientService::invoice(QString transport) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Agenda"), transport);
    const QString printLanguage = financeLocale(language());
    const XmlDocument reply = co_await call(QStringLiteral("Invoice"), parameters);
    co_return documentPrintUri(printReplyOf(reply, printLanguage));
}

bool flag(const std::optional<QString>& text)
{
    if (!text)
        return false;
    const QString folded = text->trimmed().toLower();
    return folded == QLatin1String("1") || folded == QLatin1String("true");
}

bool isDraft(const StringMap& row)
{
    if (flag(row.value(QStringLiteral("Marcado"))) || flag(row.value(QStringLiteral("Validado")))
        || flag(row.value(QStringLiteral("Rejeitado"))))
        return false;
    static const QRegularExpression whole(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    const auto agenda = row.value(QStringLiteral("Agenda"));
    if (!agenda || !whole.match(*agenda).hasMatch())
        return true;
    // Any number of zeros, signed or not, is the number 0.
    return !agenda->contains(QRegularExpression(QStringLiteral("[1-9]")));
}

QString isoDate(const QDate& date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QUrl attachmentUri(const QString& text)
{
    static const QRegularExpression path(QStringLiteral("\\A/File/[0-9a-fA-F-]+_[0-9]+\\.pdf\\z"));
    const QUrl url(text, QUrl::StrictMode);
    // Only the file host's own https port: another port is another service.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host() != BuildSettings::fileHost()
        || (url.port() != -1 && url.port() != 443) || WebAddress::hasUserInfo(text, url) || url.hasQuery()
        || url.hasFragment()
        || !path.match(url.path(QUrl::FullyEncoded)).hasMatch())
        throw FormatError(QStringLiteral("Invalid freight attachment"));
    return url;
}
