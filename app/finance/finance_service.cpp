#include "finance_service.h"

#include "core/format_error.h"
#include "core/state_error.h"
#include "current_account_rows.h"
#include "finance_texts.h"
#include "service/client_service.h"


namespace {

const QString deniedMessage = QStringLiteral("FINANCE_ACCESS_DENIED");

// Form encoding of a query value: percent-encoding, a space as "+".
QByteArray formEncoded(const QString& value)
{
    return QUrl::toPercentEncoding(value, QByteArrayLiteral(" ")).replace(' ', '+');
}

} // namespace

bool FinanceService::allowed() const { return session.value(QStringLiteral("Level")) == QStringLiteral("7"); }

QString FinanceService::language() const
{
    return CustomerSoap::languageCode(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT")));
}

void FinanceService::checkAccess() const
{
    if (!allowed())
        throw StateError(deniedMessage);
}

StringMap FinanceService::withLanguage() const
{
    StringMap parameters;
    parameters.set(QStringLiteral("Language"), language());
    return parameters;
}

std::vector<StringMap> FinanceService::labelBalanceRows(std::vector<StringMap> rows) const
{
    const FinanceTexts::BalanceLabels labels = FinanceTexts(language()).balance();
    for (StringMap& row : rows) {
        const auto number = decimalInteger(row.valueOr(QStringLiteral("Documento"), QString()));
        if (!number || *number >= 1 || !exactFlag(row.value(QStringLiteral("Sistema"))))
            continue;
        row.set(QStringLiteral("Descricao"), *number < 0 ? labels.opening : labels.closing);
    }
    return rows;
}

QCoro::Task<std::vector<StringMap>> FinanceService::read(QString address, bool debt, QString start, QString end) const
{
    checkAccess();
    StringMap parameters = withLanguage();
    parameters.set(QStringLiteral("Data_Inicio"), start);
    parameters.set(QStringLiteral("Data_Fim"), end);
    parameters.set(QStringLiteral("Morada"), address);
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());
    const FinanceService self = *this; // the caller's object may go away while we wait

    std::unique_ptr<CustomerSoap> soap = soapFactory();
    const XmlDocument reply = co_await soap->call(
        debt ? QStringLiteral("Trans.Finance.Debt") : QStringLiteral("Trans.Finance.Statement"), parameters, sessionId);
    const std::vector<StringMap> rows = CustomerSoap::rows(reply, QStringLiteral("Empresa"));
    co_return debt ? debtRunningRows(self.labelBalanceRows(rows)) : currentAccountRows(rows);
}

QCoro::Task<std::vector<StringMap>> FinanceService::addresses() const
{
    checkAccess();
    const StringMap parameters = withLanguage();
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    const XmlDocument reply = co_await soap->call(QStringLiteral("Trans.Finance.Addresses"), parameters, sessionId);
    co_return CustomerSoap::rows(reply, QStringLiteral("Codigo_Morada"));
}

QCoro::Task<QUrl> FinanceService::printDocument(StringMap row) const
{
    if (!allowed() || !financeDocumentCanPrint(row))
        throw StateError(deniedMessage);
    StringMap parameters = withLanguage();
    parameters.set(QStringLiteral("Documento"), row.valueOr(QStringLiteral("Documento"), QString()));
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());
    const QString printLanguage = financeLocale(language());

    std::unique_ptr<CustomerSoap> soap = soapFactory();
    const XmlDocument reply = co_await soap->call(QStringLiteral("Trans.Finance.Print"), parameters, sessionId);
    co_return documentPrintUri(printReplyOf(reply, printLanguage));
}

bool financeDocumentCanPrint(const StringMap& row)
{
    const auto number = decimalInteger(row.valueOr(QStringLiteral("Documento"), QString()));
    if (!number || *number <= 0)
        return false;
    if (flag(row.value(QStringLiteral("Sistema"))))
        return false;
    return !flag(row.value(QStringLiteral("Anulado")));
}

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
    for (const char* key : {"Relatorio", "Empresa", "Documento", "Tipo_Documento", "Pais", "Sessao"}) {
        if (printReply.valueOr(QString::fromLatin1(key), QString()).trimmed().isEmpty())
            throw FormatError(QStringLiteral("Incomplete print response: ") + QString::fromLatin1(key));
    }

    QString server = printReply.valueOr(QStringLiteral("Servidor"), QString()).trimmed();
    if (!server.contains(QLatin1String("://")))
        server.prepend(QStringLiteral("https://"));
    const QUrl url(server, QUrl::StrictMode);
    // "?" or "#" alone still make a query or fragment.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !url.userInfo().isEmpty()
        || server.section(QLatin1String("://"), 1).section(QLatin1Char('/'), 0, 0).contains(QLatin1Char('@'))
        || url.hasQuery() || url.hasFragment())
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
