/*
 * Checks the simulated platform's finance actions from request to reply: each test signs in, sends
 * a call through SimCall, flattens the XML answer into rows and compares amounts as exact
 * integers. The Finance fixture holds one platform and one session, and its list() feeds the
 * helpers that set documents apart from balance rows and read the two balances. Platforms are
 * built on the same fixed clock that iso() counts from, so day offsets meet the same ledger on
 * each run. Many tests state relations between replies, such as chained ranges or address parts
 * adding up to the whole, beside some fixed facts of the demo data.
 */
#include "sim_call.h"

#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <map>
#include <set>

using namespace std::chrono;

namespace {

using Row = std::map<std::string, std::string>;

// Sign-in names of two demo accounts: the access test expects the first to be served at level 7
// and the second to be refused at level 3.
const std::string manager = "ana.lopes@granitos-norte.example";
const std::string clerk = "rui.costa@granitos-norte.example";

// A fixed "today", so the ranges below always cut the ledger the same way.
DemoClock fixedClock() { return DemoClock(sys_days{2026y / March / 15}); }

// Turns a day offset into the date text that requests take. Negative offsets lie in the past: with
// today at 2026-03-15, iso(-90) is 2025-12-15.
std::string iso(int daysFromToday) { return DemoClock::iso(fixedClock().plusDays(daysFromToday)); }

// Rows the way the app reads them: each starts at a leaf element of that name
// and collects the leaf siblings after it, up to the next one.
std::vector<Row> rows(const std::string& xml, const std::string& start)
{
    // The document lives only for this call, so the rows hold copied strings and no nodes.
    pugi::xml_document document;
    // A reply that does not parse gives an empty list, the same as a reply without rows.
    if (!document.load_string(xml.c_str()))
        return {};
    std::vector<Row> result;
    // local-name() matches the element whatever its namespace prefix, at any depth in the reply.
    for (auto hit : document.select_nodes(("//*[local-name()='" + start + "']").c_str())) {
        const pugi::xml_node first = hit.node();
        // An element of that name with element children is a container, not the start of a row, so
        // it is passed over.
        if (first.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
            continue;
        Row row{{start, first.text().get()}};
        for (pugi::xml_node next = first.next_sibling(); next; next = next.next_sibling()) {
            if (next.type() != pugi::node_element)
                continue;
            // The next start element opens a row of its own, which the outer loop reaches by
            // itself. Here the full name is compared, prefix included, while the query above
            // ignores prefixes.
            if (std::string(next.name()) == start)
                break;
            // A row holds flat text only, so nested siblings are left out. If a name comes twice
            // within one row, the last value wins.
            if (!next.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
                row[next.name()] = next.text().get();
        }
        result.push_back(row);
    }
    return result;
}

// Exact ten-thousandths of an amount text, by the app's reading rule; fails the
// test when the text is not readable.
qint64 money(std::string text)
{
    // A comma means that dots are thousands separators: 1.234,50 becomes 1234.50. The dots have to
    // go before the comma turns into one. Without a comma the dot is the decimal point, so 1234.5
    // stays as it is.
    if (text.find(',') != std::string::npos) {
        std::erase(text, '.');
        std::replace(text.begin(), text.end(), ',', '.');
    }
    // An optional sign, at least one digit, then at most four decimals. A fifth decimal, a second
    // comma or an empty text does not match.
    static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d+)(?:\\.(\\d{1,4}))?$"));
    const auto match = form.match(QString::fromStdString(text));
    if (!match.hasMatch()) {
        // qFail records the failure but does not leave the function, so a zero is returned and the
        // caller carries on in a test that has already failed.
        QTest::qFail(("unreadable amount: " + text).c_str(), __FILE__, __LINE__);
        return 0;
    }
    // Padding the decimals on the right gives them their place value: 1234.5 is 1234 * 10000 +
    // 5000 = 12345000. A missing fraction pads to 0000.
    const qint64 value = match.captured(2).toLongLong() * 10000 + match.captured(3).leftJustified(4, '0').toLongLong();
    // The sign is applied to the whole sum, so that -0,50 gives -5000 although its integer part is
    // zero and carries no sign.
    return match.captured(1) == "-" ? -value : value;
}

// A missing key counts as false, as does any text other than 1 or true.
bool flag(const Row& row, const std::string& key)
{
    const auto found = row.find(key);
    return found != row.end() && (found->second == "1" || found->second == "true");
}

// A missing key and an empty element both give an empty string. Passed on to money(), that string
// fails the test as unreadable.
std::string field(const Row& row, const std::string& key)
{
    const auto found = row.find(key);
    return found == row.end() ? std::string() : found->second;
}

// A signed-in platform for a single test. The platform has to stay declared before the session,
// because members are initialised in declaration order and signing in uses the platform.
struct Finance {
    SimPlatform platform{SimSettings{}, fixedClock()};
    std::string session = SimCall::signIn(platform);

    HttpAnswer call(const std::string& action, const std::vector<std::pair<std::string, std::string>>& parameters)
    {
        return SimCall::call(platform, action, parameters, session);
    }
    // Fetches one of the two lists for a date range. The default address, a percent sign, asks for
    // all addresses. An Error element fails the test whatever its value, but the rows are still
    // read and returned.
    std::vector<Row> list(bool debt, const std::string& start, const std::string& end, const std::string& address = "%",
                          const std::string& language = "PT")
    {
        const HttpAnswer answer = call(debt ? "Trans.Finance.Debt" : "Trans.Finance.Statement",
                                       {{"Language", language}, {"Data_Inicio", start}, {"Data_Fim", end}, {"Morada", address}});
        if (SimCall::count(answer.body, "Error") != 0)
            QTest::qFail(("unexpected Error: " + SimCall::value(answer.body, "Error")).c_str(), __FILE__, __LINE__);
        // Both lists open each row with Empresa, so one splitter serves them.
        return rows(answer.body, "Empresa");
    }
};

// Drops the rows flagged Sistema, which are the balance rows that balances() expects at both ends
// of the list.
std::vector<Row> documents(const std::vector<Row>& list)
{
    std::vector<Row> result;
    for (const auto& row : list) {
        if (!flag(row, "Sistema"))
            result.push_back(row);
    }
    return result;
}

// The change a row makes to the balance, in ten-thousandths: debits raise it and credits lower it,
// so 100.00 in debit and 0 in credit give 1000000. Both fields must be present and readable.
qint64 statementMove(const Row& row) { return money(field(row, "Valor_Debito")) - money(field(row, "Valor_Credito")); }

// Opening and closing balance of a list, checked to sit first and last.
std::pair<qint64, qint64> balances(const std::vector<Row>& list, bool debt)
{
    // A shorter list has no pair of balances. Zeros come back without a failure, so a test that
    // relies on real balances has to check the size or the values itself.
    if (list.size() < 2)
        return {0, 0};
    const Row& first = list.front();
    const Row& last = list.back();
    // The opening row is known by a Documento that starts with a minus, the closing row by a
    // Documento of exactly 0.
    if (!flag(first, "Sistema") || field(first, "Documento").front() != '-' || !flag(last, "Sistema")
        || field(last, "Documento") != "0")
        QTest::qFail("balance rows are not first and last", __FILE__, __LINE__);
    // The lists keep their balance in different fields: Valor_Divida in the debt list, Saldo in
    // the statement.
    if (debt)
        return {money(field(first, "Valor_Divida")), money(field(last, "Valor_Divida"))};
    return {money(field(first, "Saldo")), money(field(last, "Saldo"))};
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name then runs once for each row. QFETCH finds a column by its name and type,
// so both must agree with addColumn.
class TestSimFinance : public QObject {
    Q_OBJECT

private slots:
    // Makes twelve rows: four actions, each tried by the manager in PT and by the clerk in PT and
    // in GB. Only the manager's rows expect to be served.
    void accessNeedsLevelSeven_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("rowElement");
        QTest::addColumn<bool>("served");
        const QString actions[] = {"Trans.Finance.Statement", "Trans.Finance.Debt", "Trans.Finance.Addresses",
                                   "Trans.Finance.Print"};
        // Elements that show an action was served, matched by index with the actions above; both
        // arrays must keep the same order.
        const QString elements[] = {"Empresa", "Empresa", "Codigo_Morada", "Servidor"};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s level 7", qPrintable(actions[i]))
                << actions[i] << QString::fromStdString(manager) << "demo-7" << "PT" << elements[i] << true;
            QTest::addRow("%s level 3 PT", qPrintable(actions[i]))
                << actions[i] << QString::fromStdString(clerk) << "demo-3" << "PT" << elements[i] << false;
            QTest::addRow("%s level 3 GB", qPrintable(actions[i]))
                << actions[i] << QString::fromStdString(clerk) << "demo-3" << "GB" << elements[i] << false;
        }
    }
    void accessNeedsLevelSeven()
    {
        QFETCH(QString, action);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, language);
        QFETCH(QString, rowElement);
        QFETCH(bool, served);
        SimPlatform platform{SimSettings{}, fixedClock()};
        const std::string session = SimCall::signIn(platform, email.toStdString(), password.toStdString());
        // The clerk has to get a session too, so that the refusal below comes from the level and
        // not from a failed sign-in.
        QVERIFY(!session.empty());
        // One set of parameters goes to all four actions, so it carries the dates and address for
        // the lists as well as a document for Print.
        const HttpAnswer answer = SimCall::call(platform, action.toStdString(),
                                                {{"Language", language.toStdString()}, {"Data_Inicio", iso(-90)},
                                                 {"Data_Fim", iso(0)}, {"Morada", "%"}, {"Documento", "250912"}},
                                                session);
        // A refusal still comes with status 200; what marks it is the Error element and the
        // absence of the action's own elements.
        QCOMPARE(answer.status, 200);
        const std::string error = SimCall::value(answer.body, "Error");
        QCOMPARE(error.empty(), served);
        QCOMPARE(SimCall::count(answer.body, rowElement.toStdString()) > 0, served);
        // The refusal follows the language of the request: the GB text has to contain "level 7"
        // and the PT text must not.
        if (!served)
            QCOMPARE(error.find("level 7") != std::string::npos, language == "GB");
    }

    // Offsets are days from the fixed today, with both ends included: the range from -12 to -12
    // can show its movement only if the first and the last day both count.
    void listsKeepToTheDateRange_data()
    {
        QTest::addColumn<bool>("debt");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("statement, three months") << false << -90 << 0;
        QTest::newRow("statement, one month long ago") << false << -150 << -120;
        QTest::newRow("statement, single day with a movement") << false << -12 << -12;
        QTest::newRow("debt, two years") << true << -730 << 0;
        QTest::newRow("debt, last month") << true << -30 << 0;
        QTest::newRow("debt, older year") << true << -800 << -365;
    }
    void listsKeepToTheDateRange()
    {
        QFETCH(bool, debt);
        QFETCH(int, from);
        QFETCH(int, to);
        Finance finance;
        const auto list = finance.list(debt, iso(from), iso(to));
        const auto shown = documents(list);
        QVERIFY(!shown.empty());
        for (const auto& row : shown) {
            // The debt list is dated by document and the statement by movement. The first ten
            // characters are the date part, and year-month-day text sorts in date order, so plain
            // string comparison is enough.
            const std::string date = field(row, debt ? "Data_Documento" : "Data_Movimento").substr(0, 10);
            QVERIFY2(date >= iso(from) && date <= iso(to), date.c_str());
        }
        // Every document of the whole history that falls in the range is there.
        const auto everything = documents(finance.list(debt, iso(-2000), iso(0)));
        // Comparing counts is enough here: the loop above has shown that no listed row lies
        // outside the range, so an equal count leaves none missing.
        const auto inRange = std::count_if(everything.begin(), everything.end(), [&](const Row& row) {
            const std::string date = field(row, debt ? "Data_Documento" : "Data_Movimento").substr(0, 10);
            return date >= iso(from) && date <= iso(to);
        });
        QCOMPARE(qsizetype(shown.size()), qsizetype(inRange));
    }

    // Pins the size of the demo ledger without its balance rows, so a movement added or lost in
    // the demo data shows up here.
    void statementHoldsFortyMovements()
    {
        Finance finance;
        QCOMPARE(documents(finance.list(false, iso(-2000), iso(0))).size(), std::size_t(40));
    }

    void periodWithNothingIsEmptyOrBalancesOnly()
    {
        Finance finance;
        // Before anything happened: no rows at all.
        QVERIFY(finance.list(false, iso(-3000), iso(-2500)).empty());
        // Two quiet days between movements: only the two balance rows.
        const auto quiet = finance.list(false, iso(-11), iso(-8));
        QCOMPARE(quiet.size(), std::size_t(2));
        const auto [opening, closing] = balances(quiet, false);
        // Nothing moved, so both balances must match. The check for a non-zero opening proves that
        // earlier movements were brought forward, as two zeros would match as well.
        QCOMPARE(closing, opening);
        QVERIFY(opening != 0);
    }

    // Sixteen cases: two lists, four address filters and two ranges. The middle range stops 40
    // days before today, so a closing balance that took in later rows would not add up.
    void closingIsOpeningPlusMovements_data()
    {
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        for (const bool debt : {false, true}) {
            for (const char* address : {"%", "1", "2", "3"}) {
                const char* list = debt ? "debt" : "statement";
                QTest::addRow("%s %s default", list, address) << debt << address << (debt ? -730 : -90) << 0;
                QTest::addRow("%s %s middle", list, address) << debt << address << -120 << -40;
            }
        }
    }
    void closingIsOpeningPlusMovements()
    {
        QFETCH(bool, debt);
        QFETCH(QString, address);
        QFETCH(int, from);
        QFETCH(int, to);
        Finance finance;
        const auto list = finance.list(debt, iso(from), iso(to), address.toStdString());
        // balances() answers a shorter list with zeros, and the sum below could then hold without
        // having tested anything.
        QVERIFY(list.size() >= 2);
        const auto [opening, closing] = balances(list, debt);
        // Adds up what the documents change: the open amount in the debt list, debit less credit
        // in the statement. Whole ten-thousandths keep the comparison exact.
        qint64 moved = 0;
        for (const auto& row : documents(list))
            moved += debt ? money(field(row, "Valor_Divida")) : statementMove(row);
        QCOMPARE(closing, opening + moved);
        if (!debt) {
            // The opening row brings the balance forward in its amounts, the
            // closing row moves nothing: a running balance ends on the closing.
            QCOMPARE(statementMove(list.front()), opening);
            QCOMPARE(statementMove(list.back()), qint64(0));
        }
    }

    void consecutiveRangesChain_data()
    {
        QTest::addColumn<bool>("debt");
        QTest::newRow("statement") << false;
        QTest::newRow("debt") << true;
    }
    void consecutiveRangesChain()
    {
        QFETCH(bool, debt);
        Finance finance;
        // The first range ends at -61 and the second starts at -60, the very next day, so no
        // movement falls between them or is counted twice.
        const auto earlier = balances(finance.list(debt, iso(-170), iso(-61)), debt);
        const auto later = balances(finance.list(debt, iso(-60), iso(0)), debt);
        QCOMPARE(later.first, earlier.second);
        // If the balance had not moved in the first range, its opening and closing would be equal
        // and the check above could not tell which one was carried over.
        QVERIFY(earlier.first != earlier.second);
    }

    void statementBalanceIsWhatTheDocumentsOwe_data()
    {
        QTest::addColumn<QString>("address");
        for (const char* address : {"%", "1", "2", "3"})
            QTest::newRow(address) << address;
    }
    // Two separate lists have to agree on what is owed today. The statement looks back 90 days and
    // the debt list 730, but each opening row brings the earlier balance forward, so the closing
    // balances are comparable.
    void statementBalanceIsWhatTheDocumentsOwe()
    {
        QFETCH(QString, address);
        Finance finance;
        const auto statement = balances(finance.list(false, iso(-90), iso(0), address.toStdString()), false);
        const auto debt = balances(finance.list(true, iso(-730), iso(0), address.toStdString()), true);
        QCOMPARE(statement.second, debt.second);
    }

    void addressFilterSplitsTheLists_data()
    {
        QTest::addColumn<bool>("debt");
        QTest::newRow("statement") << false;
        QTest::newRow("debt") << true;
    }
    void addressFilterSplitsTheLists()
    {
        QFETCH(bool, debt);
        Finance finance;
        // The codes to filter by come from the platform's own address reply, so the sums below
        // cover the addresses it reports.
        const auto addressRows = rows(finance.call("Trans.Finance.Addresses", {{"Language", "PT"}}).body, "Codigo_Morada");
        QCOMPARE(addressRows.size(), std::size_t(3));
        const std::string from = iso(debt ? -730 : -120);
        const auto all = finance.list(debt, from, iso(0), "%");
        std::size_t documentCount = 0;
        qint64 openings = 0;
        qint64 closings = 0;
        for (const auto& address : addressRows) {
            const std::string code = field(address, "Codigo_Morada");
            QVERIFY(!field(address, "Morada").empty());
            const auto list = finance.list(debt, from, iso(0), code);
            const auto shown = documents(list);
            QVERIFY(!shown.empty());
            // Without this check, rows listed under the wrong address would go unnoticed as long
            // as the totals stayed right.
            for (const auto& row : shown)
                QCOMPARE(field(row, "Codigo_Morada"), code);
            documentCount += shown.size();
            openings += balances(list, debt).first;
            closings += balances(list, debt).second;
        }
        QCOMPARE(documentCount, documents(all).size());
        QCOMPARE(openings, balances(all, debt).first);
        QCOMPARE(closings, balances(all, debt).second);
        // The empty filter means no filter too; an unknown address has nothing.
        QCOMPARE(finance.list(debt, from, iso(0), "").size(), all.size());
        QVERIFY(finance.list(debt, from, iso(0), "99").empty());
    }

    // Fails when the demo data loses one of its harder cases: cancelled documents, a twenty-digit
    // number, amounts in mixed notations and a movement of 0.0001.
    void debtListHasTheAwkwardCases()
    {
        Finance finance;
        const auto list = finance.list(true, iso(-730), iso(0));
        int cancelled = 0;
        bool longNumber = false;
        std::set<std::string> amounts;
        for (const auto& row : documents(list)) {
            if (flag(row, "Anulado")) {
                // A cancelled document keeps its total but owes nothing, so it is listed without
                // moving the balance.
                ++cancelled;
                QCOMPARE(money(field(row, "Valor_Divida")), qint64(0));
                QVERIFY(money(field(row, "Valor_Total")) != 0);
            }
            const std::string number = field(row, "Documento");
            // Document numbers are digits throughout but have to stay text: 20260000000000004711,
            // used in the print test, is above the unsigned 64-bit limit of 18446744073709551615.
            QVERIFY(!number.empty() && number.find_first_not_of("0123456789") == std::string::npos);
            longNumber = longNumber || number.size() == 20;
            // The raw texts are kept because the notation itself is checked below; money() would
            // turn 1234.5 and 1.234,50 into the same number.
            amounts.insert(field(row, "Valor_Total"));
            amounts.insert(field(row, "Valor_Divida"));
        }
        QVERIFY(cancelled >= 2);
        QVERIFY(longNumber);
        QVERIFY(amounts.contains("1234.5"));
        QVERIFY(amounts.contains("-980,10"));
        const bool thousands = std::any_of(amounts.begin(), amounts.end(), [](const std::string& amount) {
            return amount.find('.') != std::string::npos && amount.find(',') != std::string::npos;
        });
        QVERIFY(thousands);
        // 0.0001 is the smallest amount that money() can tell from zero, a single ten-thousandth.
        const auto statement = documents(finance.list(false, iso(-200), iso(0)));
        QVERIFY(std::any_of(statement.begin(), statement.end(),
                            [](const Row& row) { return field(row, "Valor_Debito") == "0.0001"; }));
    }

    void printValues_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("known");
        QTest::newRow("recent invoice") << "250912" << true;
        QTest::newRow("twenty digits") << "20260000000000004711" << true;
        QTest::newRow("receipt") << "250196" << true;
        QTest::newRow("unknown") << "999999" << false;
        // The closing balance row carries 0 as its Documento, yet it is no document and must be
        // refused like an unknown number.
        QTest::newRow("closing balance row") << "0" << false;
        QTest::newRow("empty") << "" << false;
    }
    void printValues()
    {
        QFETCH(QString, document);
        QFETCH(bool, known);
        SimSettings settings;
        // Has a port, a path and a trailing slash, all of which must come back in the reply
        // unchanged.
        settings.printServer = "https://copies.example.test:8443/docs/";
        SimPlatform platform{settings, fixedClock()};
        const std::string session = SimCall::signIn(platform);
        const HttpAnswer answer = SimCall::call(platform, "Trans.Finance.Print",
                                                {{"Language", "PT"}, {"Documento", document.toStdString()}}, session);
        QCOMPARE(SimCall::value(answer.body, "Error").empty(), known);
        // A refused print names no server, and there are no further values to compare.
        if (!known) {
            QCOMPARE(SimCall::count(answer.body, "Servidor"), 0);
            return;
        }
        QCOMPARE(SimCall::value(answer.body, "Servidor"), settings.printServer);
        QCOMPARE(SimCall::value(answer.body, "Documento"), document.toStdString());
        QCOMPARE(SimCall::value(answer.body, "Sessao"), session);
        QCOMPARE(SimCall::value(answer.body, "Empresa"), std::string("GRN"));
        QCOMPARE(SimCall::value(answer.body, "Pais"), std::string("PT"));
        // Only their presence is checked here; everyListedDocumentPrints() compares the type with
        // the one in the debt list.
        QVERIFY(!SimCall::value(answer.body, "Relatorio").empty());
        QVERIFY(!SimCall::value(answer.body, "Tipo_Documento").empty());
    }

    // Ties Print to the debt list: both must give a document the same type. The list is read in PT
    // and the print asked for in GB, so the type code must not change with the language.
    void everyListedDocumentPrints()
    {
        Finance finance;
        for (const auto& row : documents(finance.list(true, iso(-730), iso(0)))) {
            const auto answer = finance.call("Trans.Finance.Print", {{"Language", "GB"}, {"Documento", field(row, "Documento")}});
            QCOMPARE(SimCall::value(answer.body, "Tipo_Documento"), field(row, "Tipo_Documento"));
        }
    }

    // US is expected to read like GB and BR like PT, while FR gets the Portuguese texts.
    void repliesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("english");
        QTest::newRow("GB") << "GB" << true;
        QTest::newRow("US") << "US" << true;
        QTest::newRow("PT") << "PT" << false;
        QTest::newRow("BR") << "BR" << false;
        QTest::newRow("FR falls back") << "FR" << false;
    }
    void repliesFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, english);
        Finance finance;
        const std::string code = language.toStdString();
        const auto statement = finance.list(false, iso(-90), iso(0), "%", code);
        // The first and last rows are the balance rows, whose texts come from the platform and not
        // from a document.
        QCOMPARE(field(statement.front(), "Descricao"), std::string(english ? "Previous balance" : "Saldo anterior"));
        QCOMPARE(field(statement.back(), "Descricao"), std::string(english ? "Closing balance" : "Saldo posterior"));
        const auto debt = documents(finance.list(true, iso(-730), iso(0), "%", code));
        // The type is a code and not a translated word, so FT finds an invoice in either language.
        const auto invoice = std::find_if(debt.begin(), debt.end(), [](const Row& row) { return field(row, "Tipo_Documento") == "FT"; });
        QVERIFY(invoice != debt.end());
        QCOMPARE(field(*invoice, "Nome_Documento"), std::string(english ? "Invoice" : "Fatura"));
        // rfind() with position 0 can match only at the very start, so a result of 0 means that
        // the text begins with the word. The trailing space makes sure that something follows it.
        QCOMPARE(field(*invoice, "Descricao").rfind(english ? "Invoice " : "Fatura ", 0), std::size_t(0));
        const auto addresses = rows(finance.call("Trans.Finance.Addresses", {{"Language", code}}).body, "Codigo_Morada");
        QCOMPARE(field(addresses.front(), "Morada").rfind(english ? "Head office" : "Sede", 0), std::size_t(0));
    }

    void malformedDatesAreRefused_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // The rows cover a text that is no date, a well-formed date that does not exist, as
        // February 2026 has 28 days, and an empty end.
        QTest::newRow("not a date") << "ontem" << QString::fromStdString(iso(0));
        QTest::newRow("no such day") << "2026-02-30" << QString::fromStdString(iso(0));
        QTest::newRow("missing end") << QString::fromStdString(iso(-30)) << "";
    }
    void malformedDatesAreRefused()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        Finance finance;
        for (const char* action : {"Trans.Finance.Statement", "Trans.Finance.Debt"}) {
            const auto answer = finance.call(action, {{"Language", "PT"}, {"Data_Inicio", start.toStdString()},
                                                      {"Data_Fim", end.toStdString()}, {"Morada", "%"}});
            // A bad date has to give an Error and no rows, which keeps it apart from a valid
            // period without movements, where the list is empty but no Error is sent.
            QVERIFY(!SimCall::value(answer.body, "Error").empty());
            QCOMPARE(SimCall::count(answer.body, "Empresa"), 0);
        }
    }
};

QTEST_APPLESS_MAIN(TestSimFinance)
#include "test_sim_finance.moc"
