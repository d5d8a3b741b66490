/*
 * Signs in to a simulated transport platform whose clock is set to a chosen day, calls its
 * Trans.Client actions and checks the XML that comes back. Portal holds one platform and its
 * session, and rows() turns an answer into maps from element name to text. Most checks set one
 * action against another: the listing from history is the reference for detail, summary and
 * invoice. Every test builds its own platform, so the tests share no state and can run in any
 * order, but a status moved on within a test stays moved for the rest of that test.
 */
#include "demo_transports.h"
#include "sim_call.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <map>
#include <set>

using namespace std::chrono;

namespace {

using Row = std::map<std::string, std::string>;

// Reads rows the way the app does: each leaf element of that name starts a row
// that collects the leaf siblings after it, up to the next one of that name.
std::vector<Row> rows(const std::string& xml, const std::string& name)
{
    std::vector<Row> result;
    pugi::xml_document document;
    // Text that does not parse gives no rows rather than a failure, so callers check for a row
    // before they use front() or an iterator.
    if (!document.load_string(xml.c_str()))
        return result;
    // The name is pasted between single quotes into the XPath, so it must not contain one itself.
    for (auto found : document.select_nodes(("//*[local-name()='" + name + "']").c_str())) {
        const pugi::xml_node start = found.node();
        // An element with child elements is a container, not a value. Skipping it keeps a wrapper
        // that has the same name as its rows' first field from starting a row of its own.
        if (start.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
            continue;
        Row row{{name, start.text().get()}};
        for (auto sibling = start.next_sibling(); sibling; sibling = sibling.next_sibling()) {
            if (sibling.type() != pugi::node_element)
                continue;
            // For the siblings Agenda=1, Estado=F, Agenda=2, Estado=N this gives two rows, {1, F}
            // and {2, N}. Without the break the first row would run on and end up with Estado=N.
            if (std::string(sibling.name()) == name)
                break;
            if (sibling.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
                continue;
            // A name that occurs twice within a row keeps its last text, and an empty element is
            // stored as an empty string. That is how a field that is present but blank differs
            // from a missing one.
            row[sibling.name()] = sibling.text().get();
        }
        result.push_back(row);
    }
    return result;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

// Money in cents from the decimal text the platform sends ("1234.50").
long long cents(const std::string& text)
{
    // "1234.50" splits into 1234 and 50 and gives 123450. The padding makes "7.5" count as 7 and
    // 50, so 750, and "12" has no second part and gives 1200. It holds for amounts from zero up
    // with at most two decimals: a third digit would be added as whole cents.
    const QStringList parts = q(text).split('.');
    return parts.value(0).toLongLong() * 100 + parts.value(1, "0").leftJustified(2, '0').toLongLong();
}

// Compares with the Portuguese text; the rows passed in here were all fetched with the default
// language. A row without the field makes at() throw.
bool cancelled(const Row& row) { return row.at("Estado_Descricao") == "Anulado"; }

const std::string manager = "ana.lopes@granitos-norte.example";

// A signed-in client of a platform of its own. Two portals for the same day differ only in what
// signing in gives them, and settings left out mean the defaults.
struct Portal {
    explicit Portal(sys_days today, SimSettings settings = {}) : platform(settings, DemoClock(today)), session(SimCall::signIn(platform)) {}

    std::string call(const std::string& action, std::vector<std::pair<std::string, std::string>> parameters,
                     const std::string& language = "PT")
    {
        // The parameters are a copy, so adding the language does not touch the caller's list.
        // Callers must not pass Language themselves, or it would be sent twice.
        parameters.insert(parameters.begin(), {"Language", language});
        return SimCall::call(platform, action, parameters, session).body;
    }
    std::vector<Row> history(sys_days start, sys_days end, const std::string& language = "PT")
    {
        return rows(call("Trans.Client.History", {{"Data_Inicio", DemoClock::iso(start)}, {"Data_Fim", DemoClock::iso(end)}}, language),
                    "Agenda");
    }
    std::vector<Row> everything(const std::string& language = "PT")
    {
        // The window follows the platform's clock, not the machine's, and is 801 days wide with
        // both ends counted. Tests take it as the whole data set, so demo data loading more than
        // 400 days from today would drop out of every comparison built on it.
        const sys_days today = platform.clock().today();
        return history(today - days(400), today + days(400), language);
    }

    // Must stay declared before session: members are initialised in this order, and signIn needs a
    // platform that is already built.
    SimPlatform platform;
    std::string session;
};

const sys_days endOfMay2024 = sys_days(year(2024) / May / 31);
// A first of January makes the ranges around today cross a year boundary, for example 20 days back
// to 2026-12-12.
const sys_days newYear2027 = sys_days(year(2027) / January / 1);

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name without the suffix, which then runs once per table row and reads its columns by
// name with QFETCH, so names and types must match.
class TestSimTransports : public QObject {
    Q_OBJECT

private slots:
    void theDataSetIsTheNumberedTransports()
    {
        Portal portal(endOfMay2024);
        const auto all = portal.everything();
        QCOMPARE(int(all.size()), lastDemoTransport - firstDemoTransport + 1);
        // The row count, the lowest and highest number and the size of this set together show that
        // each number occurs exactly once. For a range of 1 to 3, the rows 1, 1, 3 would pass the
        // first three checks and fail the last, with 2 numbers against 3 rows.
        std::set<int> numbers;
        for (const auto& row : all)
            numbers.insert(q(row.at("Agenda")).toInt());
        QCOMPARE(*numbers.begin(), firstDemoTransport);
        QCOMPARE(*numbers.rbegin(), lastDemoTransport);
        QCOMPARE(int(numbers.size()), int(all.size()));

        // Same day, same data.
        Portal again(endOfMay2024);
        // Compares the complete answers as text, so the order of the rows counts too, and nothing
        // that differs between two sessions may appear in them.
        QCOMPARE(again.call("Trans.Client.History", {{"Data_Inicio", "2000-01-01"}, {"Data_Fim", "2100-01-01"}}),
                 portal.call("Trans.Client.History", {{"Data_Inicio", "2000-01-01"}, {"Data_Fim", "2100-01-01"}}));
    }

    void historyKeepsTheRangeInclusive_data()
    {
        QTest::addColumn<int>("from"); // days from the loading date of the transport loading today
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("includesIt");
        QTest::newRow("that day only") << 0 << 0 << true;
        QTest::newRow("ending that day") << -20 << 0 << true;
        QTest::newRow("starting that day") << 0 << 20 << true;
        QTest::newRow("the day after") << 1 << 10 << false;
        QTest::newRow("before it") << -10 << -1 << false;
        QTest::newRow("end before start") << 5 << -5 << false;
    }
    // Filters the full listing by date here and expects the platform to pick the same transports.
    // For "the day after" the range is 2027-01-02 to 2027-01-11, which must leave out the
    // transport loading on 2027-01-01.
    void historyKeepsTheRangeInclusive()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, includesIt);
        Portal portal(newYear2027);
        const auto all = portal.everything();
        const sys_days today = newYear2027;
        // The includesIt column speaks about this transport, so the data must have one that loads
        // today. The check below also keeps the iterator from being used when there is none.
        const auto todays = std::find_if(all.begin(), all.end(), [&](const Row& r) { return r.at("Data_Origem") == DemoClock::iso(today); });
        QVERIFY(todays != all.end());

        const std::string first = DemoClock::iso(today + days(from));
        const std::string last = DemoClock::iso(today + days(to));
        std::vector<std::string> expected;
        for (const auto& row : all) {
            // ISO dates have a fixed width with the year first, so comparing them as text orders
            // them as dates: "2026-12-12" comes before "2027-01-01".
            if (row.at("Data_Origem") >= first && row.at("Data_Origem") <= last)
                expected.push_back(row.at("Agenda"));
        }
        std::vector<std::string> got;
        for (const auto& row : portal.history(today + days(from), today + days(to)))
            got.push_back(row.at("Agenda"));
        // These are vectors, so a narrower range must also keep the order of the full listing.
        QCOMPARE(got, expected);
        QCOMPARE(std::find(got.begin(), got.end(), todays->at("Agenda")) != got.end(), includesIt);
        if (to < from)
            QVERIFY(got.empty());
    }

    void historyRefusesADateThatIsNotOne()
    {
        Portal portal(endOfMay2024);
        // The end date is well formed, so the refusal can only come from the day-first start date.
        // The error must come with no rows at all, not with a listing for some guessed range.
        const std::string body = portal.call("Trans.Client.History", {{"Data_Inicio", "31/05/2024"}, {"Data_Fim", "2024-06-30"}});
        QVERIFY(!SimCall::value(body, "Error").empty());
        QCOMPARE(SimCall::count(body, "Agenda"), 0);
    }

    void rowsHoldWhatTheAppReads_data()
    {
        QTest::addColumn<bool>("detail");
        QTest::newRow("history") << false;
        QTest::newRow("detail") << true;
    }
    // Runs the same checks on each row of the listing and, in the detail run, on the answer for
    // that single number, which must equal the listed row field by field.
    void rowsHoldWhatTheAppReads()
    {
        QFETCH(bool, detail);
        Portal portal(endOfMay2024);
        const QRegularExpression isoDate("^\\d{4}-\\d{2}-\\d{2}$");
        const QRegularExpression amount("^\\d+\\.\\d{2}$");
        // These fields must have text. Those in the next list only have to be there and may be
        // empty.
        const std::vector<std::string> filled = {"Agenda", "Estado", "Estado_Descricao", "Tipo_Carga_Descricao", "Quantidade",
                                                 "Nome_Origem", "Nome_Destino", "Pais_Origem", "Pais_Destino", "Cidade_Origem",
                                                 "Cidade_Destino", "Morada_Origem", "Morada_Destino", "Documento_Cliente"};
        const std::vector<std::string> present = {"Telefone_Origem", "Telemovel_Origem", "Telefone_Destino", "Telemovel_Destino",
                                                  "Quantidade_Origem", "Quantidade_Destino", "Chave", "Reboque", "Reboque2",
                                                  "Guia_Remessa", "Guia_Transporte"};
        std::set<std::string> descriptions;
        std::set<std::string> countries;
        for (const auto& listed : portal.everything()) {
            Row row = listed;
            if (detail) {
                const auto one = rows(portal.call("Trans.Client.Detail", {{"Agenda", listed.at("Agenda")}}), "Agenda");
                QCOMPARE(int(one.size()), 1);
                row = one.front();
                QCOMPARE(row, listed);
            }
            for (const auto& name : filled)
                QVERIFY2(!row[name].empty(), (row["Agenda"] + " lacks " + name).c_str());
            // Uses count() because row[name] would add a missing field as empty and hide its
            // absence. The lookups in the loop above do add names, which does no harm as long as
            // the two lists have no name in common.
            for (const auto& name : present)
                QVERIFY2(row.count(name), (row["Agenda"] + " lacks " + name).c_str());
            QVERIFY(isoDate.match(q(row["Data_Origem"])).hasMatch());
            QVERIFY(isoDate.match(q(row["Data_Destino"])).hasMatch());
            // Delivery on the loading day is allowed, so this is not a strict comparison. A
            // finished transport, below, must have loaded strictly before today.
            QVERIFY(row["Data_Destino"] >= row["Data_Origem"]);
            QVERIFY(amount.match(q(row["Preco"])).hasMatch());
            if (row["Estado"] == "F") {
                QCOMPARE(row["Estado_Descricao"], std::string("Finalizado"));
                QVERIFY(row["Data_Origem"] < DemoClock::iso(endOfMay2024));
                QVERIFY(!row["Quantidade_Destino"].empty());
            }
            // A positive number here means the transport is invoiced, and only a finished one may
            // be. The reverse does not hold: the summary test needs finished transports that have
            // no invoice yet.
            if (q(row["Documento_Cliente"]).toInt() > 0)
                QCOMPARE(row["Estado"], std::string("F"));
            descriptions.insert(row["Estado_Descricao"]);
            countries.insert(row["Pais_Origem"]);
            countries.insert(row["Pais_Destino"]);
        }
        // The demo data must show each of these statuses on this day, whereas the countries below
        // must be exactly the three named.
        for (const char* status : {"Finalizado", "Em curso", "Confirmado", "Em planeamento", "Pendente", "Anulado", "Em trânsito"})
            QVERIFY2(descriptions.count(status), status);
        QCOMPARE(countries, (std::set<std::string>{"ES", "FR", "PT"}));
    }

    void textsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("english");
        QTest::newRow("Portuguese") << "PT" << false;
        QTest::newRow("British English") << "GB" << true;
        QTest::newRow("American English") << "US" << true;
        QTest::newRow("Spanish falls back") << "ES" << false;
        QTest::newRow("German falls back") << "DE" << false;
    }
    void textsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, english);
        Portal portal(endOfMay2024);
        const std::string lang = language.toStdString();
        std::set<std::string> expected;
        std::set<std::string> other;
        // Each cargo type has a text in both languages, and the flag decides which of the two goes
        // into the expected set.
        for (const auto& cargo : demoCargoTypes()) {
            (english ? expected : other).insert(cargo.english);
            (english ? other : expected).insert(cargo.portuguese);
        }
        std::set<std::string> cargoNames;
        for (const auto& row : portal.everything(lang))
            cargoNames.insert(row.at("Tipo_Carga_Descricao"));
        // Equal sets mean two things: each cargo type occurs in at least one transport, and no
        // name appears that is not in the requested language's list.
        QCOMPARE(cargoNames, expected);

        std::set<std::string> chartNames;
        for (const auto& row : rows(portal.call("Trans.Client.Summary", {}, lang), "Grafico"))
            chartNames.insert(row.at("Carga"));
        QCOMPARE(chartNames, expected);

        // Transport 24003 must have at least one file on this day, and the first one must be the
        // signed document, since the checks below read its name.
        const std::string files = portal.call("Trans.Client.Files", {{"Agenda", "24003"}}, lang);
        const auto named = rows(files, "Ficheiro");
        QVERIFY(!named.empty());
        // Both prefixes are compared with the flag, so a name in the wrong language fails twice
        // over: it has the prefix it must not have and lacks the one it needs.
        QCOMPARE(q(named.front().at("Nome_Ficheiro")).startsWith("Signed"), english);
        QCOMPARE(q(named.front().at("Nome_Ficheiro")).startsWith("CMR assinado"), !english);

        const std::string wrong = portal.call("Trans.Client.Invoice", {{"Agenda", "99999"}}, lang);
        QCOMPARE(q(SimCall::value(wrong, "Error")).contains("not found"), english);
    }

    void summaryAgreesWithTheTransports_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::newRow("end of May 2024") << 2024 << 5 << 31;
        QTest::newRow("new year 2027") << 2027 << 1 << 1;
        QTest::newRow("leap day") << 2028 << 2 << 29;
    }
    // Recomputes the dashboard figures from the history rows and compares them with the summary,
    // so a change to how either one counts must be made in both.
    void summaryAgreesWithTheTransports()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        // The fetched int called year hides std::chrono::year, hence the full name here.
        const sys_days today = sys_days(std::chrono::year(year) / unsigned(month) / unsigned(day));
        Portal portal(today);
        const std::string body = portal.call("Trans.Client.Summary", {});
        const auto summaries = rows(body, "Resumo");
        QCOMPARE(int(summaries.size()), 1);
        Row summary = summaries.front();
        // Chart elements must not leak into the summary row.
        QCOMPARE(summary.count("Valor"), std::size_t(0));

        int recent = 0;
        int completed = 0;
        int notInvoiced = 0;
        long long notInvoicedCents = 0;
        long long recentKg = 0;
        // Both ends count, so for 2024-05-31 the range runs from 2024-05-01 to 2024-05-31.
        // Cancelled transports are left out of every figure.
        for (const auto& row : portal.history(today - days(30), today)) {
            if (cancelled(row))
                continue;
            ++recent;
            // Takes the text before the first space, so "24000 kg" would give 24000. The number
            // must be plain digits: a thousands separator would make the conversion return 0.
            recentKg += q(row.at("Quantidade_Origem")).section(' ', 0, 0).toLongLong();
            if (row.at("Estado") != "F")
                continue;
            ++completed;
            // Finished but without a positive document number means still to be invoiced. The
            // prices are added up as whole cents, so no rounding can creep into the comparison.
            if (q(row.at("Documento_Cliente")).toInt() <= 0) {
                ++notInvoiced;
                notInvoicedCents += cents(row.at("Preco"));
            }
        }
        int upcoming = 0;
        // Starts tomorrow because today already belongs to the recent range; otherwise a transport
        // loading today would be counted in both. For 2028-02-29 this covers 2028-03-01 to
        // 2028-03-30.
        for (const auto& row : portal.history(today + days(1), today + days(30)))
            upcoming += cancelled(row) ? 0 : 1;
        int all = 0;
        for (const auto& row : portal.everything())
            all += cancelled(row) ? 0 : 1;

        // Without this the comparisons below could pass with zero on both sides and prove nothing.
        QVERIFY(completed > 0 && notInvoiced > 0 && upcoming > 0);
        QCOMPARE(summary["Transportes"], std::to_string(recent));
        QCOMPARE(summary["Realizados"], std::to_string(completed));
        QCOMPARE(summary["NaoFacturados"], std::to_string(notInvoiced));
        QCOMPARE(cents(summary["PorFacturar"]), notInvoicedCents);
        QCOMPARE(summary["Proximos"], std::to_string(upcoming));
        // The transports offer nothing to compare these three figures with, so only their form is
        // checked. The same goes for the balance below, which may be negative.
        for (const char* figure : {"Rascunhos", "Pendentes", "Aceites"})
            QVERIFY2(QRegularExpression("^\\d+$").match(q(summary[figure])).hasMatch(), figure);
        QVERIFY(QRegularExpression("^-?\\d+\\.\\d{2}$").match(q(summary["Divida"])).hasMatch());
        QVERIFY(QRegularExpression("^" + q(DemoClock::iso(today)) + "T\\d{2}:\\d{2}:\\d{2}$").match(q(summary["Actualizado"])).hasMatch());

        std::map<std::string, double> totals;
        std::map<std::string, std::vector<std::string>> legends;
        for (const auto& row : rows(body, "Grafico")) {
            // Each row is one slice of the chart named in its Grafico field, so the values are
            // added up per chart. The slices must sum to the counts and the weight worked out
            // above, which shows that no cargo type is left out.
            totals[row.at("Grafico")] += q(row.at("Valor")).toDouble();
            legends[row.at("Grafico")].push_back(row.at("Carga"));
        }
        QCOMPARE(int(totals.size()), 3);
        QCOMPARE(totals["Todos"], double(all));
        QCOMPARE(totals["Dias30"], double(recent));
        QCOMPARE(totals["Peso30"], double(recentKg));
        // The same cargo types in the same order, so colours match across charts.
        QCOMPARE(legends["Dias30"], legends["Todos"]);
        QCOMPARE(legends["Peso30"], legends["Todos"]);
    }

    void filesLiveOnTheFileServer()
    {
        SimSettings settings;
        // A host that is set only here shows that the addresses are built from the settings.
        settings.fileHost = "docs.carrier.test";
        Portal portal(endOfMay2024, settings);
        const QRegularExpression path("^/File/[0-9a-fA-F-]+_[0-9]+\\.pdf$");
        std::set<int> counts;
        std::set<std::string> addresses;
        for (int number = firstDemoTransport; number <= lastDemoTransport; ++number) {
            const auto files = rows(portal.call("Trans.Client.Files", {{"Agenda", std::to_string(number)}}), "Ficheiro");
            QVERIFY(files.size() <= 3);
            counts.insert(int(files.size()));
            for (const auto& file : files) {
                QVERIFY(!file.at("Nome_Ficheiro").empty());
                // Strict mode rejects characters that are not allowed in an address, where the
                // default mode would quietly correct them.
                const QUrl url(q(file.at("URL")), QUrl::StrictMode);
                QVERIFY2(url.isValid(), file.at("URL").c_str());
                QCOMPARE(url.scheme(), QString("https"));
                QCOMPARE(url.host(), QString("docs.carrier.test"));
                QVERIFY(url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment());
                QVERIFY2(path.match(url.path()).hasMatch(), file.at("URL").c_str());
                // The set lives outside both loops, so an address may not be repeated within a
                // transport or between two of them.
                QVERIFY2(addresses.insert(file.at("URL")).second, "addresses are unique");
            }
        }
        // The data must include transports with no file, one, two and three, so that each length
        // of list can be tried out in the app.
        QCOMPARE(counts, (std::set<int>{0, 1, 2, 3}));
        QCOMPARE(SimCall::count(portal.call("Trans.Client.Files", {{"Agenda", "123"}}), "Ficheiro"), 0);
    }

    void detailOfAnUnknownNumberHasNoRow_data()
    {
        QTest::addColumn<QString>("number");
        // These limits are written out by hand, so they have to move along with firstDemoTransport
        // and lastDemoTransport.
        QTest::newRow("before the first") << "24000";
        QTest::newRow("after the last") << "24061";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("empty") << "";
    }
    // An unknown number is an answer without rows and without an error, unlike the invoice call,
    // which reports an error for a number it does not know.
    void detailOfAnUnknownNumberHasNoRow()
    {
        QFETCH(QString, number);
        Portal portal(endOfMay2024);
        const std::string body = portal.call("Trans.Client.Detail", {{"Agenda", number.toStdString()}});
        QCOMPARE(SimCall::count(body, "Agenda"), 0);
        QVERIFY(SimCall::value(body, "Error").empty());
    }

    void invoiceOnlyForInvoicedTransports()
    {
        SimSettings settings;
        settings.printServer = "https://print.carrier.test/reports/";
        Portal portal(endOfMay2024, settings);
        int invoiced = 0;
        int without = 0;
        for (const auto& row : portal.everything()) {
            const std::string body = portal.call("Trans.Client.Invoice", {{"Agenda", row.at("Agenda")}});
            // An invoiced transport gets what is needed to open its report: the configured print
            // server, the document number from the listing and the caller's own session. Any other
            // gets an error and no server.
            if (q(row.at("Documento_Cliente")).toInt() > 0) {
                ++invoiced;
                QVERIFY(SimCall::value(body, "Error").empty());
                QCOMPARE(SimCall::value(body, "Servidor"), settings.printServer);
                QCOMPARE(SimCall::value(body, "Documento"), row.at("Documento_Cliente"));
                QCOMPARE(SimCall::value(body, "Sessao"), portal.session);
                for (const char* name : {"Relatorio", "Empresa", "Tipo_Documento", "Pais"})
                    QVERIFY2(!SimCall::value(body, name).empty(), name);
            } else {
                ++without;
                QVERIFY(!SimCall::value(body, "Error").empty());
                QCOMPARE(SimCall::count(body, "Servidor"), 0);
            }
        }
        // Makes sure that both branches above were really taken.
        QVERIFY(invoiced > 0 && without > 0);
    }

    void callsWithoutASessionAreRefused_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("data");
        QTest::newRow("history") << "Trans.Client.History" << "Agenda";
        QTest::newRow("summary") << "Trans.Client.Summary" << "Resumo";
        QTest::newRow("files") << "Trans.Client.Files" << "Ficheiro";
        QTest::newRow("detail") << "Trans.Client.Detail" << "Agenda";
        QTest::newRow("invoice") << "Trans.Client.Invoice" << "Servidor";
    }
    void callsWithoutASessionAreRefused()
    {
        QFETCH(QString, action);
        QFETCH(QString, data);
        SimPlatform platform{SimSettings{}, DemoClock(endOfMay2024)};
        // One list serves all five actions, with valid dates and a number, so the missing session
        // is the only reason to refuse. Language GB matters because the check below looks for an
        // English word.
        const std::vector<std::pair<std::string, std::string>> parameters = {
            {"Language", "GB"}, {"Data_Inicio", "2024-01-01"}, {"Data_Fim", "2024-12-31"}, {"Agenda", "24001"}};
        const HttpAnswer answer = SimCall::call(platform, action.toStdString(), parameters);
        // The refusal travels in the body while the HTTP status stays 200, so a client has to look
        // at the Error element.
        QCOMPARE(answer.status, 200);
        QVERIFY(q(SimCall::value(answer.body, "Error")).contains("session", Qt::CaseInsensitive));
        QCOMPARE(SimCall::count(answer.body, data.toStdString()), 0);
    }

    void advancingWalksATransportToCompletion()
    {
        Portal portal(newYear2027);
        const auto all = portal.everything();
        const auto pending = std::find_if(all.begin(), all.end(), [](const Row& r) { return r.at("Estado") == "N"; });
        QVERIFY(pending != all.end());
        const std::string number = pending->at("Agenda");
        // Fetches the listing anew on each call, so it sees what the platform holds now and not
        // the copy taken at the start.
        const auto statusNow = [&] {
            for (const auto& row : portal.everything())
                if (row.at("Agenda") == number)
                    return row.at("Estado") + " " + row.at("Estado_Descricao");
            return std::string("<gone>");
        };
        using Outcome = SimPlatform::StatusChange::Outcome;
        // The status after each step. The transport starts at N, so four steps take it through P,
        // C and E to F.
        const std::vector<std::string> walk = {"P Em planeamento", "C Confirmado", "E Em curso", "F Finalizado"};
        for (const std::string& next : walk) {
            const SimPlatform::StatusChange change = portal.platform.advanceTransport(number);
            QCOMPARE(change.outcome, Outcome::moved);
            QCOMPARE(change.status + " " + change.description, next);
            QCOMPARE(statusNow(), next); // the agenda and history read the new status
        }
        // A step past the end is answered with final and leaves the status as it was.
        QCOMPARE(portal.platform.advanceTransport(number).outcome, Outcome::final);
        QCOMPARE(statusNow(), std::string("F Finalizado"));
    }

    void onlyKnownOpenTransportsMoveOn()
    {
        Portal portal(newYear2027);
        const auto all = portal.everything();
        const auto cancelledOne = std::find_if(all.begin(), all.end(), cancelled);
        QVERIFY(cancelledOne != all.end());
        using Outcome = SimPlatform::StatusChange::Outcome;
        // Cancelled counts as an end state just like finished, while a number that does not exist,
        // or an empty one, is unknown.
        QCOMPARE(portal.platform.advanceTransport(cancelledOne->at("Agenda")).outcome, Outcome::final);
        QCOMPARE(portal.platform.advanceTransport("99999").outcome, Outcome::unknown);
        QCOMPARE(portal.platform.advanceTransport("").outcome, Outcome::unknown);
        // Compares every field of every transport, so a refused step may not change anything, not
        // even another transport.
        QVERIFY(portal.everything() == all);
    }
};

// Runs the tests without creating a QCoreApplication, so nothing in them may depend on an event
// loop.
QTEST_APPLESS_MAIN(TestSimTransports)
#include "test_sim_transports.moc"
