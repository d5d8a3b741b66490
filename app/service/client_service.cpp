/*
 * Sends the client screens' requests over SOAP and turns the replies into rows, a summary or an
 * address. Methods go through call when they need the whole document and through rowsOf when they
 * need rows of one name; summary uses the soap object directly, as it reads two row sets from one
 * reply. Each request gets its own CustomerSoap from soapFactory, and the session map supplies the
 * language and session id. The free functions at the end hold the rules for flags, drafts, dates
 * and attachment addresses.
 */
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

StringMap ClientService::withLanguage(const StringMap& parameters) const
{
    StringMap sent;
    sent.set(QStringLiteral("Language"), language());
    for (const auto& [name, value] : parameters)
        sent.set(name, value);
    return sent;
}

QString ClientService::sessionId() const { return session.valueOr(QStringLiteral("Sessao"), QString()); }

QCoro::Task<XmlDocument> ClientService::call(QString action, StringMap parameters) const
{
    // The coroutine frame owns the soap object, so it lives until the awaited call has finished.
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    co_return co_await soap->call(QStringLiteral("Trans.Client.") + action, withLanguage(parameters), sessionId());
}

QCoro::Task<std::vector<StringMap>> ClientService::rowsOf(QString action, StringMap parameters, QString rowName) const
{
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    // A named lambda of locals only (see CustomerSoap::callAndRead).
    const QString name = rowName;
    // Captures its own copy of the name, so reading on a pool thread touches nothing in this
    // coroutine's frame.
    auto read = [name](const XmlDocument& reply) { return CustomerSoap::rows(reply, name); };
    auto reading = soap->call(QStringLiteral("Trans.Client.") + action, withLanguage(parameters), sessionId(),
                              std::move(read));
    co_return co_await std::move(reading);
}

QCoro::Task<std::vector<StringMap>> ClientService::requests() const
{
    co_return co_await rowsOf(QStringLiteral("Requests"), {}, QStringLiteral("Pedido"));
}

QCoro::Task<void> ClientService::cancel(QString request) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Pedido"), request);
    const XmlDocument reply = co_await call(QStringLiteral("Cancel"), parameters);
    // A reply without an error is not enough: the draft counts as cancelled only when the same
    // number comes back.
    if (CustomerSoap::value(reply, QStringLiteral("Pedido")) != request)
        throw FormatError(QStringLiteral("Cancellation not confirmed"));
}

QCoro::Task<std::vector<StringMap>> ClientService::history(QDate start, QDate end) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Data_Inicio"), isoDate(start));
    parameters.set(QStringLiteral("Data_Fim"), isoDate(end));
    co_return co_await rowsOf(QStringLiteral("History"), parameters, QStringLiteral("Agenda"));
}

QCoro::Task<ClientService::Summary> ClientService::summary() const
{
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    // A wrong row count leaves the reader as nullopt and becomes a FormatError only after the
    // await, back in this coroutine.
    auto readSummary = [](const XmlDocument& reply) -> std::optional<Summary> {
        std::vector<StringMap> summaries = CustomerSoap::rows(reply, QStringLiteral("Resumo"));
        if (summaries.size() != 1)
            return std::nullopt;
        return Summary{std::move(summaries.front()), CustomerSoap::rows(reply, QStringLiteral("Grafico"))};
    };
    auto reading = soap->call(QStringLiteral("Trans.Client.Summary"), withLanguage({}), sessionId(), std::move(readSummary));
    std::optional<Summary> read = co_await std::move(reading);
    if (!read)
        throw FormatError(QStringLiteral("Invalid summary"));
    co_return std::move(*read);
}

QCoro::Task<std::vector<StringMap>> ClientService::files(QString transport) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Agenda"), transport);
    // No row count is checked here, unlike in detail, so an empty list goes to the caller as it
    // is.
    co_return co_await rowsOf(QStringLiteral("Files"), parameters, QStringLiteral("Ficheiro"));
}

QCoro::Task<StringMap> ClientService::detail(QString transport) const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Agenda"), transport);
    std::vector<StringMap> rows = co_await rowsOf(QStringLiteral("Detail"), parameters, QStringLiteral("Agenda"));
    // Zero rows and several rows fail alike, so front() below has exactly one row to take.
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
    // Absent text is false, and so is anything but the two accepted words: " TRUE " passes, "yes"
    // and "" do not.
    if (!text)
        return false;
    const QString folded = text->trimmed().toLower();
    return folded == QLatin1String("1") || folded == QLatin1String("true");
}

bool isDraft(const StringMap& row)
{
    // One set flag is enough to rule out a draft, whatever Agenda holds.
    if (flag(row.value(QStringLiteral("Marcado"))) || flag(row.value(QStringLiteral("Validado")))
        || flag(row.value(QStringLiteral("Rejeitado"))))
        return false;
    static const QRegularExpression whole(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    const auto agenda = row.value(QStringLiteral("Agenda"));
    // Absent or "abc" means draft here; "-0" and "000" become drafts through the test below, while
    // "12" and "-5" do not. The digits are never converted, so a long number cannot overflow.
    if (!agenda || !whole.match(*agenda).hasMatch())
        return true;
    // Any number of zeros, signed or not, is the number 0.
    return !agenda->contains(QRegularExpression(QStringLiteral("[1-9]")));
}

QString isoDate(const QDate& date)
{
    // Zeros pad the parts to widths 4, 2 and 2, so year 987, month 3, day 5 gives 0987-03-05. An
    // invalid QDate gives 0000-00-00.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QUrl attachmentUri(const QString& text)
{
    // Anchored at both ends and matched against the encoded path: "/File/0a-1f_12.pdf" passes,
    // while a subfolder or a percent-encoded character fails.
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
