/*
 * Answers the statement, debt, addresses and print requests from one ledger that the constructor
 * builds and sorts by date. Amounts stay in the ledger as they were written, in mixed formats;
 * money() turns them into whole ten-thousandths whenever they are summed, so document rows repeat
 * the original text while balances are exact. The handlers first check the customer's level, then
 * their parameters, and then select entries by address and date. The statement's opening balance
 * is derived from what the documents still owe, which makes its balance today agree with the debt
 * list.
 */
#include "finance_domain.h"

#include "action_table.h"
#include "sim_platform.h"
#include "soap_reply.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace {

using Kind = FinanceDomain::Kind;
using Money = FinanceDomain::Money;

// The ledger: days before today, kind, number, address, amount, still owed
// ("" = settled), cancelled, in the statement, description topic.
struct Seed {
    // Turned into a date when the domain is constructed, so the ledger moves with the clock's
    // today.
    int daysAgo;
    Kind kind;
    // Kept as text: one of the numbers below has twenty digits and would not fit a 64-bit integer.
    const char* number;
    const char* address;
    const char* amount;
    // An empty text keeps the entry out of the debt list, while "0" keeps it listed, as with the
    // cancelled documents. A negative value, such as "-980,10", is credit in the customer's
    // favour.
    const char* outstanding;
    bool cancelled;
    // When false the entry is no statement row, but what it still owes enters the opening balance
    // through carried(), unless it is cancelled.
    bool inStatement;
    // Chooses between two wordings in description() for receipts and notes; invoices are worded by
    // address instead.
    int topic;
};

// Amounts may use a comma or a point for the decimals, with or without grouping, as long as
// money() can read them. A point with no comma is a decimal point, so "1.480" would mean 1.48 and
// not 1480. Each address must also occur in addressSeeds.
constexpr Seed seeds[] = {
    // Older documents, still partly owed: before the statement's history.
    {800, Kind::invoice, "230517", "1", "1.140,00", "440,00", false, false, 0},
    {745, Kind::debitNote, "230044", "3", "58,20", "58,20", false, false, 0},
    {400, Kind::invoice, "240623", "2", "2.310,45", "310,45", false, false, 0},
    {300, Kind::invoice, "240701", "3", "95.5", "95.5", false, false, 0},
    // Cancelled documents: listed with the documents, never a movement.
    {240, Kind::invoice, "240755", "1", "1.480,00", "0", true, false, 0},
    {50, Kind::invoice, "250866", "2", "2.015,30", "0", true, false, 0},
    // The statement's forty movements.
    {176, Kind::invoice, "250731", "1", "2.480,00", "", false, true, 0},
    {172, Kind::invoice, "250738", "2", "1234.5", "", false, true, 0},
    {168, Kind::receipt, "250102", "1", "2.480,00", "", false, true, 0},
    {165, Kind::invoice, "250745", "3", "615,75", "", false, true, 0},
    {160, Kind::debitNote, "250021", "1", "0.0001", "0.0001", false, true, 1},
    {157, Kind::receipt, "250109", "2", "1234.5", "", false, true, 0},
    {152, Kind::invoice, "250760", "1", "3.912,40", "", false, true, 0},
    {148, Kind::creditNote, "250011", "3", "615,75", "", false, true, 1},
    {143, Kind::invoice, "250771", "2", "870.25", "", false, true, 0},
    {139, Kind::receipt, "250117", "1", "3912.40", "", false, true, 0},
    {134, Kind::invoice, "250783", "3", "1.050,00", "", false, true, 0},
    {130, Kind::invoice, "250790", "1", "2.205,60", "", false, true, 0},
    {126, Kind::receipt, "250125", "2", "870,25", "", false, true, 0},
    {121, Kind::receipt, "250131", "3", "1050", "", false, true, 1},
    {117, Kind::invoice, "250802", "2", "4.318,90", "", false, true, 0},
    {112, Kind::receipt, "250140", "1", "2205.6", "", false, true, 0},
    {108, Kind::invoice, "250815", "1", "1.799,99", "299,99", false, true, 0},
    {103, Kind::receipt, "250147", "2", "4318.90", "", false, true, 0},
    {99, Kind::receipt, "250152", "1", "1500,00", "", false, true, 1},
    {95, Kind::invoice, "250829", "3", "712.5", "", false, true, 0},
    {90, Kind::creditNote, "250019", "2", "980,10", "-980,10", false, true, 0},
    {86, Kind::invoice, "250836", "2", "2.640,00", "", false, true, 0},
    {82, Kind::receipt, "250160", "3", "712,50", "", false, true, 0},
    {77, Kind::invoice, "250844", "1", "5.120,35", "", false, true, 0},
    {73, Kind::receipt, "250168", "2", "2640", "", false, true, 0},
    {69, Kind::debitNote, "250027", "3", "35,80", "35,80", false, true, 0},
    {64, Kind::invoice, "250851", "1", "1.387,20", "", false, true, 0},
    {60, Kind::receipt, "250175", "1", "5.120,35", "", false, true, 1},
    {56, Kind::invoice, "250863", "2", "3.054,75", "1.054,75", false, true, 0},
    {52, Kind::receipt, "250181", "2", "2000", "", false, true, 0},
    {48, Kind::invoice, "250870", "3", "948,60", "948,60", false, true, 0},
    {44, Kind::receipt, "250188", "1", "1387.20", "", false, true, 0},
    {40, Kind::invoice, "250878", "1", "2.765,40", "2.645,40", false, true, 0},
    {35, Kind::creditNote, "250024", "1", "120,00", "", false, true, 1},
    {30, Kind::invoice, "250885", "2", "1.912,00", "1.912,00", false, true, 0},
    {25, Kind::invoice, "250891", "3", "12.480,00", "7.480,00", false, true, 0},
    {20, Kind::receipt, "250196", "3", "5000", "", false, true, 0},
    {12, Kind::invoice, "20260000000000004711", "1", "1234.5", "1234.5", false, true, 0},
    {7, Kind::invoice, "250904", "2", "3.310,15", "3.310,15", false, true, 0},
    {3, Kind::invoice, "250912", "1", "860,00", "860,00", false, true, 0},
};

struct AddressSeed {
    const char* code;
    const char* portuguese;
    const char* english;
    const char* street;
    const char* postcode;
    const char* town;
};

// These codes are what the `Morada` filter is compared with and what the ledger's addresses refer
// to.
constexpr AddressSeed addressSeeds[] = {
    {"1", "Sede", "Head office", "Rua do Granito, 125", "4470-123", "Maia"},
    {"2", "Pedreira de Alpendorada", "Alpendorada quarry", "Lugar da Pedreira, s/n", "4575-038", "Marco de Canaveses"},
    {"3", "Armazém de Leixões", "Leixões warehouse", "Av. da Liberdade, 1450", "4450-718", "Matosinhos"},
};

std::string trimmed(const std::string& text)
{
    // Text of nothing but blanks gives an empty string. Once a first character is found, the
    // search for the last one cannot fail.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

const char* typeCode(Kind kind)
{
    // The code also completes the report name that print() returns, so changing one changes both
    // the rows and the report asked for.
    switch (kind) {
    case Kind::invoice: return "FT";
    case Kind::receipt: return "RE";
    case Kind::creditNote: return "NC";
    case Kind::debitNote: return "ND";
    }
    return "";
}

std::string typeName(const CallContext& context, Kind kind)
{
    switch (kind) {
    case Kind::invoice: return context.text("Fatura", "Invoice");
    case Kind::receipt: return context.text("Recibo", "Receipt");
    case Kind::creditNote: return context.text("Nota de crédito", "Credit note");
    case Kind::debitNote: return context.text("Nota de débito", "Debit note");
    }
    return {};
}

std::string description(const CallContext& context, const FinanceDomain::Entry& entry)
{
    // Gives, for example, "Invoice 250731 · Granite haulage — Maia". Invoices for an address other
    // than "1" or "2" get the Leixões wording.
    std::string subject;
    switch (entry.kind) {
    case Kind::invoice:
        if (entry.address == "1")
            subject = context.text("Transporte de granito — Maia", "Granite haulage — Maia");
        else if (entry.address == "2")
            subject = context.text("Transporte de blocos — Alpendorada", "Block haulage — Alpendorada");
        else
            subject = context.text("Transporte para o porto de Leixões", "Haulage to the port of Leixões");
        break;
    case Kind::receipt:
        subject = entry.topic == 1 ? context.text("pagamento por cheque", "payment by cheque")
                                   : context.text("transferência bancária", "bank transfer");
        break;
    case Kind::creditNote:
        subject = entry.topic == 1 ? context.text("devolução de fatura", "invoice returned")
                                   : context.text("acerto de preço", "price adjustment");
        break;
    case Kind::debitNote:
        subject = entry.topic == 1 ? context.text("acerto de arredondamento", "rounding adjustment")
                                   : context.text("juros de mora", "late-payment interest");
        break;
    }
    return typeName(context, entry.kind) + " " + entry.number + " · " + subject;
}

int dueDays(const FinanceDomain::Entry& entry)
{
    // Receipts and notes are due on their own date. Invoices get 30, 60 or 45 days by address, so
    // one issued 3 days ago to address "1" falls due 27 days from now.
    if (entry.kind != Kind::invoice)
        return 0;
    return entry.address == "1" ? 30 : entry.address == "2" ? 60 : 45;
}

// An empty filter and "%" both mean every address; the balance rows write "%" back in either case.
bool allAddresses(const std::string& filter) { return filter.empty() || filter == "%"; }

HttpAnswer errorAnswer(const std::string& text) { return xmlAnswer(SoapReply().element("Error", text).envelope()); }

// An empty result means the handler may go on. A missing account is refused as well, so code after
// this check can use context.account without testing it again.
std::optional<HttpAnswer> refused(const CallContext& context)
{
    if (context.account && context.account->level == "7")
        return std::nullopt;
    return errorAnswer(context.text("Acesso reservado a clientes de nível 7.",
                                    "Access is reserved to level 7 customers."));
}

// The date range of a list request, or an Error answer when it is not one.
std::optional<HttpAnswer> readRange(const CallContext& context, std::chrono::sys_days& start, std::chrono::sys_days& end)
{
    // The order of the two dates is not checked here; callers answer a reversed range with an
    // empty result rather than an error. When the second date fails, `start` has already been set.
    if (!DemoClock::parse(trimmed(context.request.param("Data_Inicio")), start)
        || !DemoClock::parse(trimmed(context.request.param("Data_Fim")), end))
        return errorAnswer(context.text("Intervalo de datas inválido.", "Invalid date range."));
    return std::nullopt;
}

std::string digitsWithDecimals(Money magnitude, char decimalPoint, char thousands)
{
    // Expects a magnitude that is not negative; the callers write the sign. 124800000 gives the
    // whole part "12480", which becomes "12.480" when a thousands mark is given. Zero for that
    // mark turns grouping off.
    std::string whole = std::to_string(magnitude / 10000);
    if (thousands) {
        for (int at = int(whole.size()) - 3; at > 0; at -= 3)
            whole.insert(std::size_t(at), 1, thousands);
    }
    // Adding 10000 and dropping the first digit keeps leading zeros: 1 becomes "10001" and then
    // "0001". Trailing zeros are removed only down to two decimals, so 5000 becomes "50" while
    // "0001" stays whole.
    std::string fraction = std::to_string(10000 + magnitude % 10000).substr(1);
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.pop_back();
    return whole + decimalPoint + fraction;
}

} // namespace

// Returns ten-thousandths, which is fine enough to hold the ledger's 0.0001 exactly. "2.480,00"
// becomes "2480.00" and then 24800000; "1234.5" becomes 12345000. std::stoll throws when the whole
// part or the decimals do not start with a number, so the text must be an amount.
FinanceDomain::Money FinanceDomain::money(const std::string& written)
{
    std::string text;
    for (char c : written) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            text += c;
    }
    // A comma means that the points only group thousands, so they must go before the comma becomes
    // the decimal point; the other way round, the decimal point would be erased too.
    if (text.find(',') != std::string::npos) {
        text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
        std::replace(text.begin(), text.end(), ',', '.');
    }
    // The sign is taken off first because the whole part of "-0,50" reads as 0 and would lose it.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.erase(0, 1);
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Pads or cuts the decimals to four digits, so "5" counts as 5000 ten-thousandths, a missing
    // fraction counts as zero, and digits after the fourth are dropped without rounding.
    fraction.resize(4, '0');
    const Money value = (whole.empty() ? 0 : std::stoll(whole)) * 10000 + std::stoll(fraction);
    return negative ? -value : value;
}

std::string FinanceDomain::pointText(Money value)
{
    // The sign is written here and the digits come from the magnitude, so values between -1 and 0
    // keep their minus. The statement's balances use this form; the debt list uses commaText().
    return (value < 0 ? "-" : "") + digitsWithDecimals(std::llabs(value), '.', 0);
}

std::string FinanceDomain::commaText(Money value)
{
    return (value < 0 ? "-" : "") + digitsWithDecimals(std::llabs(value), ',', '.');
}

FinanceDomain::FinanceDomain(SimPlatform& platform) : platform(platform)
{
    for (const auto& seed : seeds) {
        ledger.push_back(Entry{platform.clock().plusDays(-seed.daysAgo), seed.kind, seed.number, seed.address,
                               seed.amount, seed.outstanding, seed.cancelled, seed.inStatement, seed.topic});
    }
    // statement() takes the first entry as the oldest, and both lists show rows in ledger order,
    // so the sort is required. Being stable, it leaves entries of the same day in seed order.
    std::stable_sort(ledger.begin(), ledger.end(), [](const Entry& a, const Entry& b) { return a.date < b.date; });
    // statement() sums its opening balance over these codes, so a ledger address absent from
    // addressSeeds would be missing from the balance of all addresses.
    for (const auto& seed : addressSeeds)
        addressCodes.push_back(seed.code);
}

void FinanceDomain::install(ActionTable& actions)
{
    // The handlers capture `this`, so the domain must outlive their use by the action table.
    actions.add("Trans.Finance.Statement", [this](const CallContext& context) { return statement(context); });
    actions.add("Trans.Finance.Debt", [this](const CallContext& context) { return debt(context); });
    actions.add("Trans.Finance.Addresses", [this](const CallContext& context) { return addresses(context); });
    actions.add("Trans.Finance.Print", [this](const CallContext& context) { return print(context); });
}

FinanceDomain::Money FinanceDomain::signedAmount(const Entry& entry)
{
    // Positive raises what the customer owes. The ledger writes amounts without a sign, so the
    // direction comes from the kind alone: invoices and debit notes add, receipts and credit notes
    // subtract.
    const Money amount = money(entry.amount);
    return entry.kind == Kind::invoice || entry.kind == Kind::debitNote ? amount : -amount;
}

FinanceDomain::Money FinanceDomain::carried(const std::string& address) const
{
    // What was owed before the statement's first movement: whatever makes the
    // account's balance today equal to what the documents still owe.
    Money balance = 0;
    // For address "3" the documents still owe 8618.10 and the statement's movements add up to
    // 8464.40. The difference, 153.70, is the 58.20 and 95.50 of the two older documents that the
    // statement does not list.
    for (const auto& entry : ledger) {
        if (entry.address != address || entry.cancelled)
            continue;
        // What is still owed counts whether or not the entry is in the statement, while only
        // statement entries are taken off again below. Cancelled entries count in neither sum.
        if (!entry.outstanding.empty())
            balance += money(entry.outstanding);
        if (entry.inStatement)
            balance -= signedAmount(entry);
    }
    return balance;
}

HttpAnswer FinanceDomain::statement(const CallContext& context) const
{
    if (auto answer = refused(context))
        return *answer;
    std::chrono::sys_days start;
    std::chrono::sys_days end;
    if (auto answer = readRange(context, start, end))
        return *answer;
    const std::string filter = trimmed(context.request.param("Morada"));
    const std::string company = context.account->enterprise;

    Money opening = 0;
    // An unknown address code matches nothing here or in the loop below, so it ends in an empty
    // result and not in an error.
    for (const auto& code : addressCodes) {
        if (allAddresses(filter) || filter == code)
            opening += carried(code);
    }
    std::vector<const Entry*> shown;
    // Movements before the range go into the opening balance and later ones are ignored. For
    // address "3" and a range starting 50 days ago, the 153.70 carried plus a net 35.80 of earlier
    // movements opens at 189.50.
    for (const auto& entry : ledger) {
        if (!entry.inStatement || (!allAddresses(filter) && entry.address != filter))
            continue;
        if (entry.date < start)
            opening += signedAmount(entry);
        else if (entry.date <= end)
            shown.push_back(&entry);
    }

    // Nothing at all before the account's oldest document.
    SoapReply reply;
    // The oldest document is older than the first movement, so a range between the two still gets
    // its balance rows when the opening is not zero. The test on the first entry looks at the
    // whole ledger, whatever the address filter.
    if (start > end || end < ledger.front().date || (shown.empty() && opening == 0))
        return xmlAnswer(reply.envelope());

    // Balance rows differ from movements: they have no document type, carry a plain date without a
    // time, set `Sistema` to "1" and are the only rows with a `Saldo`. They use the numbers "-1"
    // for opening and "0" for closing.
    auto balanceRow = [&](const std::string& number, std::chrono::sys_days date, const std::string& text,
                          Money debit, Money credit, Money balance) {
        SoapReply row;
        row.row({{"Empresa", company},
                  {"Documento", number},
                  {"Tipo_Documento", ""},
                  {"Nome_Documento", ""},
                  {"Data_Movimento", DemoClock::iso(date)},
                  {"Descricao", text},
                  {"Valor_Debito", pointText(debit)},
                  {"Valor_Credito", pointText(credit)},
                  {"Saldo", pointText(balance)},
                  {"Codigo_Morada", allAddresses(filter) ? "%" : filter},
                  {"Sistema", "1"},
                  {"Anulado", "0"}});
        reply.raw("<Movimento>" + row.inner() + "</Movimento>");
    };

    // The opening row carries the balance brought forward as its debit or
    // credit, so a running balance over the rows starts from it; the closing row
    // moves nothing and states the balance.
    balanceRow("-1", start, context.text("Saldo anterior", "Previous balance"), std::max<Money>(opening, 0),
               std::max<Money>(-opening, 0), opening);
    // With a range that ends today, this reaches the sum still owed by the chosen addresses,
    // because carried() was derived from that sum.
    Money closing = opening;
    for (const Entry* entry : shown) {
        // The amount goes into one column as it was written, so "2.480,00" and "1234.5" can both
        // occur next to balance rows that use a decimal point. The side depends on the sign of
        // signedAmount().
        const bool debit = signedAmount(*entry) > 0;
        closing += signedAmount(*entry);
        SoapReply row;
        row.row({{"Empresa", company},
                 {"Documento", entry->number},
                 {"Tipo_Documento", typeCode(entry->kind)},
                 {"Nome_Documento", typeName(context, entry->kind)},
                 {"Data_Movimento", DemoClock::isoDateTime(entry->date, 0, 0)},
                 {"Descricao", description(context, *entry)},
                 {"Valor_Debito", debit ? entry->amount : "0"},
                 {"Valor_Credito", debit ? "0" : entry->amount},
                 {"Codigo_Morada", entry->address},
                 {"Sistema", "0"},
                 {"Anulado", "0"}});
        reply.raw("<Movimento>" + row.inner() + "</Movimento>");
    }
    balanceRow("0", end, context.text("Saldo posterior", "Closing balance"), 0, 0, closing);
    return xmlAnswer(reply.envelope());
}

HttpAnswer FinanceDomain::debt(const CallContext& context) const
{
    if (auto answer = refused(context))
        return *answer;
    std::chrono::sys_days start;
    std::chrono::sys_days end;
    if (auto answer = readRange(context, start, end))
        return *answer;
    const std::string filter = trimmed(context.request.param("Morada"));
    const std::string company = context.account->enterprise;

    Money opening = 0;
    std::vector<const Entry*> shown;
    // Opens with what earlier documents still owe today, not with past movements. For address "3"
    // and a range starting 22 days ago this gives 8618.10, while the statement opens at 13618.10,
    // because the receipt of 5000 from 20 days ago is already taken off the outstanding amount
    // here.
    for (const auto& entry : ledger) {
        // Settled entries are skipped by their empty text. Cancelled ones pass because theirs is
        // "0"; they are listed but add nothing to a balance.
        if (entry.outstanding.empty() || (!allAddresses(filter) && entry.address != filter))
            continue;
        if (entry.date < start)
            opening += entry.cancelled ? 0 : money(entry.outstanding);
        else if (entry.date <= end)
            shown.push_back(&entry);
    }

    SoapReply reply;
    if (start > end || (shown.empty() && opening == 0))
        return xmlAnswer(reply.envelope());

    // This list writes decimal commas and "true" or "false" for its balance rows, where the
    // statement writes decimal points and "1" or "0". Total and debt show the same balance.
    auto balanceRow = [&](const std::string& number, std::chrono::sys_days date, const std::string& text, Money balance) {
        SoapReply row;
        row.row({{"Empresa", company},
                 {"Documento", number},
                 {"Tipo_Documento", ""},
                 {"Nome_Documento", ""},
                 {"Data_Documento", DemoClock::iso(date)},
                 {"Data_Vencimento", DemoClock::iso(date)},
                 {"Descricao", text},
                 {"Valor_Total", commaText(balance)},
                 {"Valor_Divida", commaText(balance)},
                 {"Codigo_Morada", allAddresses(filter) ? "%" : filter},
                 {"Sistema", "true"},
                 {"Anulado", "false"}});
        reply.raw("<Documento_Divida>" + row.inner() + "</Documento_Divida>");
    };

    // Both balance rows state what is owed: before the range, and at its end.
    balanceRow("-1", start, context.text("Saldo anterior", "Previous balance"), opening);
    Money closing = opening;
    int cancelledSeen = 0;
    // Over the full range the cancelled document of 240 days ago comes first and gets "1", and the
    // one of 50 days ago gets "true". The count restarts with each request, so a shorter range can
    // change which form a document gets.
    for (const Entry* entry : shown) {
        // Only the total gets a minus added, since ledger amounts have no sign. The outstanding
        // amount of a credit note already carries its own, so credit note 250019 shows "-980,10"
        // in both fields.
        const bool credit = entry->kind == Kind::creditNote || entry->kind == Kind::receipt;
        if (!entry->cancelled)
            closing += money(entry->outstanding);
        // Cancelled documents owe nothing; the platform writes the flag both ways.
        const std::string cancelledFlag = entry->cancelled ? (cancelledSeen++ % 2 == 0 ? "1" : "true") : "0";
        SoapReply row;
        row.row({{"Empresa", company},
                 {"Documento", entry->number},
                 {"Tipo_Documento", typeCode(entry->kind)},
                 {"Nome_Documento", typeName(context, entry->kind)},
                 {"Data_Documento", DemoClock::iso(entry->date)},
                 {"Data_Vencimento", DemoClock::iso(entry->date + std::chrono::days(dueDays(*entry)))},
                 {"Descricao", description(context, *entry)},
                 {"Valor_Total", credit ? "-" + entry->amount : entry->amount},
                 {"Valor_Divida", entry->cancelled ? "0" : entry->outstanding},
                 {"Codigo_Morada", entry->address},
                 {"Sistema", "false"},
                 {"Anulado", cancelledFlag}});
        reply.raw("<Documento_Divida>" + row.inner() + "</Documento_Divida>");
    }
    balanceRow("0", end, context.text("Saldo posterior", "Closing balance"), closing);
    return xmlAnswer(reply.envelope());
}

HttpAnswer FinanceDomain::addresses(const CallContext& context) const
{
    if (auto answer = refused(context))
        return *answer;
    SoapReply reply;
    // Reads the seed table directly, so the codes listed are the ones the `Morada` filter accepts.
    // Only the place name follows the reply language.
    for (const auto& seed : addressSeeds) {
        SoapReply row;
        row.row({{"Codigo_Morada", seed.code},
                 {"Morada", context.text(seed.portuguese, seed.english) + " — " + seed.street + ", " + seed.postcode
                                + " " + seed.town},
                 {"Codigo_Postal", seed.postcode},
                 {"Localidade", seed.town}});
        reply.raw("<Morada_Cliente>" + row.inner() + "</Morada_Cliente>");
    }
    return xmlAnswer(reply.envelope());
}

HttpAnswer FinanceDomain::print(const CallContext& context) const
{
    if (auto answer = refused(context))
        return *answer;
    const std::string number = trimmed(context.request.param("Documento"));
    // The number must match as text, and cancelled documents are found too.
    const auto found = std::find_if(ledger.begin(), ledger.end(), [&](const Entry& entry) { return entry.number == number; });
    if (number.empty() || found == ledger.end())
        return errorAnswer(context.text("Documento inexistente: ", "No such document: ") + number);
    // An account without a country gets the Portuguese report.
    const std::string country = context.account->country.empty() ? "PT" : context.account->country;
    // The reply holds no document, only what is needed to ask the print server for it; an invoice
    // gets the report "DOC_CLIENTE_FT".
    return xmlAnswer(SoapReply()
                         .element("Servidor", platform.settings().printServer)
                         .element("Relatorio", std::string("DOC_CLIENTE_") + typeCode(found->kind))
                         .element("Empresa", context.account->enterprise)
                         .element("Documento", found->number)
                         .element("Tipo_Documento", typeCode(found->kind))
                         .element("Pais", country)
                         .element("Sessao", context.request.session)
                         .envelope());
}

std::string FinanceDomain::debtTotal() const
{
    // The total covers all addresses and takes no account, so it is the same for every customer.
    // The ledger's open amounts add up to 19705.2401, which is 197052401 ten-thousandths; adding
    // 50 and dividing by 100 gives 1970524 cents, shown as "19705.24".
    Money total = 0;
    for (const auto& entry : ledger) {
        if (!entry.outstanding.empty() && !entry.cancelled && entry.date <= platform.clock().today())
            total += money(entry.outstanding);
    }
    // The summary shows whole cents: ten-thousandths rounded half away from zero.
    const Money cents = (total >= 0 ? total + 50 : total - 50) / 100;
    // Whole part and cents are taken from the magnitude, and cents below ten get a leading zero,
    // so 5 cents reads "0.05".
    const Money magnitude = cents < 0 ? -cents : cents;
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + (magnitude % 100 < 10 ? "0" : "")
        + std::to_string(magnitude % 100);
}
