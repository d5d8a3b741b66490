/*
 * Fetches a level-7 customer's finance data over SOAP and turns the replies into rows or a print
 * address. Each request passes an access check, starts from the session's language, adds its own
 * parameters and takes a client from soapFactory. For the debt list, balance rows get their label
 * before the running balances are worked out. Whatever a coroutine needs from the session is
 * copied before it waits, so it does not touch the object afterwards.
 */
#include "finance_service.h"

#include "core/format_error.h"
#include "core/state_error.h"
#include "core/current_account_rows.h"
#include "finance_texts.h"
#include "service/client_service.h"
#include "service/document_print.h"


namespace {

const QString deniedMessage = QStringLiteral("FINANCE_ACCESS_DENIED");

} // namespace

// The comparison is on text, not on a number, so "07" is refused.
bool FinanceService::allowed() const { return session.value(QStringLiteral("Level")) == QStringLiteral("7"); }

QString FinanceService::language() const
{
    return CustomerSoap::languageCode(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT")));
}

// The coroutines call this in their own body, so the StateError reaches the caller when the task
// is awaited, not at the call itself.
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

// A row is relabelled only if Documento parses as an integer below 1 and Sistema is set: -1 gets
// the opening label, 0 the closing one, and 25 keeps its Descricao. Row order does not change.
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

    // Held as a local so that the client stays alive in the coroutine frame until the reply has
    // been awaited.
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    // The rows and their running balances are made on the thread pool with the reply.
    const bool owed = debt;
    auto read = [self, owed](const XmlDocument& reply) {
        std::vector<StringMap> rows = CustomerSoap::rows(reply, QStringLiteral("Empresa"));
        return owed ? debtRunningRows(self.labelBalanceRows(std::move(rows))) : currentAccountRows(rows);
    };
    auto reading = soap->call(owed ? QStringLiteral("Trans.Finance.Debt") : QStringLiteral("Trans.Finance.Statement"),
                              parameters, sessionId, std::move(read));
    co_return co_await std::move(reading);
}

QCoro::Task<std::vector<StringMap>> FinanceService::addresses() const
{
    checkAccess();
    const StringMap parameters = withLanguage();
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());
    std::unique_ptr<CustomerSoap> soap = soapFactory();
    auto read = [](const XmlDocument& reply) { return CustomerSoap::rows(reply, QStringLiteral("Codigo_Morada")); };
    auto reading = soap->call(QStringLiteral("Trans.Finance.Addresses"), parameters, sessionId, std::move(read));
    co_return co_await std::move(reading);
}

// A row that cannot be printed raises the same StateError as a missing access level, so the
// message does not tell the two apart.
QCoro::Task<QUrl> FinanceService::printDocument(StringMap row) const
{
    if (!allowed() || !financeDocumentCanPrint(row))
        throw StateError(deniedMessage);
    StringMap parameters = withLanguage();
    parameters.set(QStringLiteral("Documento"), row.valueOr(QStringLiteral("Documento"), QString()));
    const QString sessionId = session.valueOr(QStringLiteral("Sessao"), QString());
    // Worked out before the wait because language() reads the session, and the object may be gone
    // on resuming.
    const QString printLanguage = financeLocale(language());

    std::unique_ptr<CustomerSoap> soap = soapFactory();
    const XmlDocument reply = co_await soap->call(QStringLiteral("Trans.Finance.Print"), parameters, sessionId);
    co_return documentPrintUri(printReplyOf(reply, printLanguage));
}

// Documento must parse and be above zero, which rules out the balance rows numbered 0 or less
// before the two flags are looked at.
bool financeDocumentCanPrint(const StringMap& row)
{
    const auto number = decimalInteger(row.valueOr(QStringLiteral("Documento"), QString()));
    if (!number || *number <= 0)
        return false;
    if (flag(row.value(QStringLiteral("Sistema"))))
        return false;
    return !flag(row.value(QStringLiteral("Anulado")));
}
