/*
 * Drives the customer's transport requests on the simulated platform through full service calls:
 * listing, saving, updating and cancelling them, and listing the agreed prices they are based on.
 * Answers are flattened into rows of field names and values, and whether a row is a draft is
 * worked out from its flags and transport number. A fixture with a fixed date signs in once and
 * offers helpers that share that session. The usual pattern is to note the list, act, then fetch
 * the list again, so that a refusal is judged by unchanged data as well as by its Error text.
 */
#include "sim_call.h"

#include <QTest>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <thread>

namespace {

using Row = std::map<std::string, std::string>;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// Text made up of blanks has no first position, and substr would throw on it, hence the separate
// case. For " 7 " both positions are 1, which gives a length of 1.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The rows that begin at `name`, read the way the app reads them: each starting
// element and its following siblings up to the next starting element.
std::vector<Row> rows(const std::string& xml, const std::string& name)
{
    pugi::xml_document document;
    // An answer that can't be parsed looks the same to the caller as one without matching
    // elements: no rows.
    if (!document.load_string(xml.c_str()))
        return {};
    std::vector<Row> result;
    for (const auto& found : document.select_nodes(("//*[local-name()='" + name + "']").c_str())) {
        const pugi::xml_node start = found.node();
        // An element of that name with child elements is a container, not the first field of a
        // row.
        if (start.find_child([](pugi::xml_node child) { return child.type() == pugi::node_element; }))
            continue;
        Row row{{name, trim(start.text().get())}};
        for (pugi::xml_node sibling = start.next_sibling(); sibling; sibling = sibling.next_sibling()) {
            if (sibling.type() != pugi::node_element)
                continue;
            // Rows lie flat next to each other, so the next starting element is the sole boundary.
            // Siblings Pedido 5, Agenda 0, Pedido 6, Agenda 24001 give two rows; without the break
            // the first would end up with Agenda 24001.
            if (name == sibling.name())
                break;
            // A field repeated within one row keeps its last value. Values are trimmed, so blank
            // and empty look alike to the tests.
            row[sibling.name()] = trim(sibling.text().get());
        }
        result.push_back(row);
    }
    return result;
}

// A missing field counts as false, as does text other than 1 or true in whatever case.
bool flag(const Row& row, const std::string& key)
{
    const auto found = row.find(key);
    if (found == row.end())
        return false;
    std::string text = trim(found->second);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes of accented letters can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text == "1" || text == "true";
}

// Missing, empty or non-digit text means no transport, so "-1" also gives 0. These checks come
// first because std::stoi throws on text without a number.
int transportOf(const Row& row)
{
    const auto found = row.find("Agenda");
    if (found == row.end() || found->second.empty() || found->second.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(found->second);
}

// The app's draft rule.
bool isDraft(const Row& row)
{
    // One set flag or a transport number is enough to end the draft state.
    return !flag(row, "Marcado") && !flag(row, "Validado") && !flag(row, "Rejeitado") && transportOf(row) == 0;
}

// An amount as the money reader takes it: a comma marks the decimals and points
// are then thousands separators; at most four decimals.
bool readsAsMoney(std::string text)
{
    if (text.find(',') != std::string::npos) {
        // Points go before the comma turns into one; the other way round, the decimal point would
        // be erased too. So "1.234,50" becomes 1234.50, while "1.234" without a comma is read as 1
        // with three decimals.
        text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
        std::replace(text.begin(), text.end(), ',', '.');
    }
    return std::regex_match(text, std::regex(R"(^[+-]?\d+(\.\d{1,4})?$)"));
}

// Pinning the day keeps date checks such as "yesterday" independent of when the tests run.
const std::chrono::sys_days fixedToday = std::chrono::sys_days(std::chrono::year(2026) / std::chrono::March / 10);

struct Fixture {
    // Must stay ahead of session: members are initialised in the order they are declared, and
    // signing in needs a finished platform.
    SimPlatform platform{SimSettings{}, DemoClock(fixedToday)};
    std::string session = SimCall::signIn(platform);

    std::vector<Row> requests(const std::string& language = "PT")
    {
        return rows(SimCall::call(platform, "Trans.Client.Requests", {{"Language", language}}, session).body, "Pedido");
    }
    std::vector<Row> combined(const std::string& language = "PT")
    {
        return rows(SimCall::call(platform, "Trans.Combined", {{"Language", language}}, session).body, "Combinado");
    }
    // Fetches the list anew on each call, so it shows the platform's state at that moment. No
    // value means the number isn't listed for this customer.
    std::optional<Row> request(const std::string& number)
    {
        for (const auto& row : requests()) {
            if (row.at("Pedido") == number)
                return row;
        }
        return std::nullopt;
    }
    // Empty when the list has no draft; a caller that goes on to use the number needs one to
    // exist.
    std::string firstDraft()
    {
        for (const auto& row : requests()) {
            if (isDraft(row))
                return row.at("Pedido");
        }
        return {};
    }
    // Gives the first request that is submitted, registered or rejected, whichever the list shows
    // first.
    std::string firstNotDraft()
    {
        for (const auto& row : requests()) {
            if (!isDraft(row))
                return row.at("Pedido");
        }
        return {};
    }

    // The form's values in the order the app sends them, with some replaced.
    Parameters form(const std::string& submit, const Parameters& changes = {})
    {
        // Uses the third agreed price, and at throws if there are fewer. The destination name
        // holds characters that XML must escape and one phone is empty, so a round trip tests
        // both. Marcar is "0" to keep a draft and "1" to submit.
        Parameters values{{"Combinado", combined().at(2).at("Combinado")},
                          {"Quantidade", "1.5"},
                          {"Quantidade_Fretes", "3"},
                          {"Data_Origem", DemoClock::iso(platform.clock().plusDays(4))},
                          {"Nome_Origem", "Cais 3"},
                          {"Nome_Destino", "Obra & Filhos <Norte>"},
                          {"Telefone_Origem", "+351 912 000 111"},
                          {"Telefone_Destino", ""},
                          {"Guia_Transporte", "GT-77"},
                          {"Marcar", submit}};
        // Replaces values in place, which preserves the order. A name that isn't in the form is
        // ignored, so a misspelt field would leave the valid default standing.
        for (const auto& [name, value] : changes) {
            for (auto& entry : values) {
                if (entry.first == name)
                    entry.second = value;
            }
        }
        return values;
    }
    HttpAnswer save(const Parameters& form) { return SimCall::call(platform, "Trans.CustomerRequest.Save", form, session); }
    HttpAnswer update(const std::string& number, const Parameters& form, const std::string& language = "PT")
    {
        // The request number and language go ahead of the form's own values.
        Parameters parameters{{"Pedido", number}, {"Language", language}};
        parameters.insert(parameters.end(), form.begin(), form.end());
        return SimCall::call(platform, "Trans.Client.Update", parameters, session);
    }
    // Pass another session in the last argument to try cancelling as someone else; empty means the
    // fixture's own.
    HttpAnswer cancel(const std::string& number, const std::string& language = "PT", const std::string& as = {})
    {
        return SimCall::call(platform, "Trans.Client.Cancel", {{"Language", language}, {"Pedido", number}},
                             as.empty() ? session : as);
    }
};

// Digits are checked first so that std::stoll gets nothing it can't read. Signs and blanks fail
// that check, and "0" fails the comparison.
bool positiveNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos && std::stoll(text) >= 1;
}

} // namespace

class TestSimRequests : public QObject {
    Q_OBJECT

private slots:
    void demoRequestsHoldEveryKind()
    {
        Fixture f;
        const auto list = f.requests();
        const std::string today = DemoClock::iso(fixedToday);
        std::set<std::string> agreed;
        for (const auto& price : f.combined())
            agreed.insert(price.at("Combinado"));

        int drafts = 0, requested = 0, registered = 0, rejected = 0;
        std::set<std::string> numbers;
        for (const auto& row : list) {
            // insert reports false for a number already in the set, which catches duplicates.
            QVERIFY(numbers.insert(row.at("Pedido")).second);
            QVERIFY(agreed.count(row.at("Combinado")));
            for (const char* key : {"Pais_Origem", "Pais_Destino"})
                QVERIFY(row.at(key) == "PT" || row.at(key) == "ES");
            // Rejected rows are also Marcado, so this test has to come before the final branch,
            // which would count them as merely requested.
            if (flag(row, "Rejeitado")) {
                ++rejected;
                QVERIFY(flag(row, "Marcado"));
            } else if (flag(row, "Validado") || transportOf(row) >= 1) {
                ++registered;
                // Holds for validated rows as well: one without a transport number would fail
                // here.
                QVERIFY(transportOf(row) >= 24001 && transportOf(row) <= 24060);
            } else if (isDraft(row)) {
                ++drafts;
                QCOMPARE(row.at("Agenda"), std::string("0"));
                // ISO dates sort as text in calendar order, so comparing the strings is enough.
                QVERIFY(row.at("Data_Origem") >= today);
            } else {
                // What reaches this branch has no rejection, validation or transport number and
                // still isn't a draft, which leaves Marcado as the reason.
                ++requested;
                QVERIFY(flag(row, "Marcado"));
            }
        }
        QVERIFY(drafts >= 1);
        QVERIFY(requested >= 1);
        QVERIFY(registered >= 1);
        QVERIFY(rejected >= 1);
        QVERIFY(list.size() >= 8);
    }

    void savedRequestIsListed_data()
    {
        QTest::addColumn<QString>("submit");
        QTest::addColumn<bool>("draft");
        QTest::newRow("draft") << "0" << true;
        QTest::newRow("submitted") << "1" << false;
    }
    void savedRequestIsListed()
    {
        QFETCH(QString, submit);
        QFETCH(bool, draft);
        Fixture f;
        // The same entry that the form picks, so its route and price can be compared with the
        // saved request below.
        const Row price = f.combined().at(2);
        int highest = 0;
        for (const auto& row : f.requests())
            highest = std::max(highest, std::stoi(row.at("Pedido")));

        const auto answer = f.save(f.form(submit.toStdString()));
        const std::string number = SimCall::value(answer.body, "Pedido");
        QVERIFY(positiveNumber(number));
        // A new number must exceed the highest one listed before, not just be unused.
        QVERIFY(std::stoi(number) > highest);
        QCOMPARE(SimCall::count(answer.body, "Error"), 0);

        const auto row = f.request(number);
        QVERIFY(row.has_value());
        QCOMPARE(isDraft(*row), draft);
        QCOMPARE(flag(*row, "Marcado"), !draft);
        // Building the form again gives the same values because the clock is fixed. Marcar is left
        // out since it is an instruction; its effect shows up as Marcado, checked above.
        for (const auto& [name, value] : f.form(submit.toStdString())) {
            if (name != "Marcar")
                QCOMPARE(row->at(name), value);
        }
        // The form doesn't send these fields. They have to come from the agreed price it names.
        for (const char* key : {"Cidade_Origem", "Cidade_Destino", "Pais_Origem", "Pais_Destino", "Tipo_Carga_Descricao", "Preco"})
            QCOMPARE(row->at(key), price.at(key));
    }

    void requestsBelongToTheirCustomer()
    {
        Fixture f;
        const std::string number = SimCall::value(f.save(f.form("0")).body, "Pedido");
        const std::string colleague = SimCall::signIn(f.platform, "rui.costa@granitos-norte.example", "demo-3");
        const std::string other = SimCall::value(
            SimCall::call(f.platform, "Trans.Test.Login", {{"Email", "test"}, {"Password", "test"}}).body, "Session");
        const auto listed = [&](const std::string& session) {
            const auto list = rows(SimCall::call(f.platform, "Trans.Client.Requests", {{"Language", "PT"}}, session).body, "Pedido");
            return std::any_of(list.begin(), list.end(), [&](const Row& row) { return row.at("Pedido") == number; });
        };
        // The colleague signs in with a different account but sees the request, so it belongs to
        // the customer and not to the user who saved it.
        QVERIFY(listed(colleague));
        QVERIFY(!listed(other));
        // A foreign session must be refused, and the request must still be listed afterwards.
        QVERIFY(!SimCall::value(f.cancel(number, "PT", other).body, "Error").empty());
        QVERIFY(f.request(number).has_value());
    }

    void updateChangesADraft_data()
    {
        QTest::addColumn<QString>("submit");
        QTest::addColumn<bool>("draft");
        QTest::newRow("kept as draft") << "0" << true;
        QTest::newRow("submitted") << "1" << false;
    }
    void updateChangesADraft()
    {
        QFETCH(QString, submit);
        QFETCH(bool, draft);
        Fixture f;
        const std::string number = f.firstDraft();
        QVERIFY(!number.empty());
        // Moves the draft to another agreed price and clears the destination name, which shows
        // that an empty value overwrites the stored one instead of being skipped.
        const Parameters changes{{"Combinado", f.combined().at(5).at("Combinado")}, {"Quantidade", "26"},
                                 {"Guia_Transporte", "GT-NEW"}, {"Nome_Destino", ""}};
        const auto answer = f.update(number, f.form(submit.toStdString(), changes));
        QCOMPARE(SimCall::value(answer.body, "Pedido"), number);
        QCOMPARE(SimCall::count(answer.body, "Error"), 0);

        const auto row = f.request(number);
        QVERIFY(row.has_value());
        QCOMPARE(isDraft(*row), draft);
        for (const auto& [name, value] : changes)
            QCOMPARE(row->at(name), value);
        // The city isn't part of the form, so it must follow the newly chosen price.
        QCOMPARE(row->at("Cidade_Origem"), f.combined().at(5).at("Cidade_Origem"));

        // Once submitted, the request can no longer be changed or cancelled.
        const auto again = f.update(number, f.form("0"));
        // For a kept draft both calls succeed, for a submitted one both are refused. The update
        // has to run first, because a successful cancel removes the draft.
        QCOMPARE(SimCall::value(again.body, "Error").empty(), draft);
        QCOMPARE(SimCall::value(f.cancel(number).body, "Error").empty(), draft);
    }

    void cancellingADraftEchoesIt()
    {
        Fixture f;
        const std::size_t before = f.requests().size();
        const std::string number = f.firstDraft();
        const auto answer = f.cancel(number);
        QCOMPARE(SimCall::value(answer.body, "Pedido"), number);
        QCOMPARE(SimCall::count(answer.body, "Error"), 0);
        QVERIFY(!f.request(number).has_value());
        QCOMPARE(f.requests().size(), before - 1);
        // Cancelling twice is an error: the number is no longer listed after the first time.
        QVERIFY(!SimCall::value(f.cancel(number).body, "Error").empty());
    }

    void cancellingOtherThanADraftIsRefused_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("submitted") << "submitted";
        QTest::newRow("unknown") << "unknown";
        QTest::newRow("not a number") << "word";
        QTest::newRow("empty") << "empty";
    }
    void cancellingOtherThanADraftIsRefused()
    {
        QFETCH(QString, which);
        Fixture f;
        const auto before = f.requests();
        // Adding 5000 to a draft's number gives one that is well formed but, with the few demo
        // requests, not in use.
        const std::string number = which == "submitted" ? f.firstNotDraft()
                                   : which == "unknown" ? std::to_string(std::stoi(f.firstDraft()) + 5000)
                                   : which == "word"    ? "abc"
                                                        : "";
        const auto answer = f.cancel(number);
        QVERIFY(!SimCall::value(answer.body, "Error").empty());
        QCOMPARE(SimCall::count(answer.body, "Pedido"), 0);
        // Compares the lists field by field, so a refused cancel may not alter a request either.
        QCOMPARE(f.requests(), before);
    }

    void badFormIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("unknown agreed price") << "Combinado" << "999999";
        QTest::newRow("no agreed price") << "Combinado" << "";
        QTest::newRow("zero quantity") << "Quantidade" << "0";
        QTest::newRow("zero point zero") << "Quantidade" << "0.0";
        QTest::newRow("negative quantity") << "Quantidade" << "-2";
        QTest::newRow("word quantity") << "Quantidade" << "muito";
        QTest::newRow("empty quantity") << "Quantidade" << "";
        // One comma and one point can't both be decimal marks in a quantity, so this is refused
        // even though the point and the comma are each accepted alone.
        QTest::newRow("two separators") << "Quantidade" << "1,2.5";
        QTest::newRow("no shipments") << "Quantidade_Fretes" << "0";
        QTest::newRow("too many shipments") << "Quantidade_Fretes" << "100";
        // Well formed, but February has no such day, so checking the pattern alone wouldn't catch
        // it.
        QTest::newRow("not a date") << "Data_Origem" << "2026-02-30";
        QTest::newRow("yesterday") << "Data_Origem" << "yesterday";
    }
    void badFormIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        Fixture f;
        std::string text = value.toStdString();
        // The word is a placeholder: the real date comes from the platform's clock, which doesn't
        // exist yet when the data rows are built.
        if (text == "yesterday")
            text = DemoClock::iso(f.platform.clock().plusDays(-1));
        const auto before = f.requests();
        // One field is replaced and the others stay valid, so the refusal can be put down to that
        // field.
        const Parameters form = f.form("1", {{field.toStdString(), text}});

        const auto saved = f.save(form);
        QVERIFY(!SimCall::value(saved.body, "Error").empty());
        QCOMPARE(SimCall::count(saved.body, "Pedido"), 0);

        // The same form goes to an existing draft, since saving and updating must apply the same
        // rules. The list comparison below then covers both attempts.
        const auto updated = f.update(f.firstDraft(), form);
        QVERIFY(!SimCall::value(updated.body, "Error").empty());
        QCOMPARE(f.requests(), before);
    }

    void quantityTakesPointOrComma_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::newRow("point") << "1.5";
        QTest::newRow("comma") << "1,5";
        QTest::newRow("whole") << "24";
        QTest::newRow("spaces") << " 7 ";
    }
    void quantityTakesPointOrComma()
    {
        QFETCH(QString, quantity);
        Fixture f;
        const auto answer = f.save(f.form("0", {{"Quantidade", quantity.toStdString()}}));
        QCOMPARE(SimCall::count(answer.body, "Error"), 0);
        const auto row = f.request(SimCall::value(answer.body, "Pedido"));
        QVERIFY(row.has_value());
        // The separator is kept as typed: "1,5" comes back as "1,5", not "1.5". Just the outer
        // blanks are gone, so " 7 " is listed as "7".
        QCOMPARE(row->at("Quantidade"), quantity.trimmed().toStdString());
    }

    void combinedRowsCarryEveryElement()
    {
        Fixture f;
        const auto list = f.combined();
        // Other tests index into this list, up to the sixth entry, so shortening it would affect
        // them too.
        QCOMPARE(list.size(), std::size_t(12));
        std::set<std::string> numbers;
        for (const auto& row : list) {
            QVERIFY(positiveNumber(row.at("Combinado")));
            QVERIFY(numbers.insert(row.at("Combinado")).second);
            for (const char* key : {"Cidade_Origem", "Cidade_Destino", "Tipo_Carga_Descricao", "Preco", "Quantidade",
                                    "Nome_Origem", "Nome_Destino", "Pais_Origem", "Pais_Destino"}) {
                // count guards the lookup, since at would throw on a missing key instead of
                // reporting which one it was.
                QVERIFY2(row.count(key) && !row.at(key).empty(), key);
            }
            QVERIFY2(readsAsMoney(row.at("Preco")), row.at("Preco").c_str());
            QVERIFY(row.at("Pais_Origem") == "PT" || row.at("Pais_Origem") == "ES");
            QVERIFY(row.at("Pais_Destino") == "PT" || row.at("Pais_Destino") == "ES");
        }
        // The list needs routes that start in Spain, routes that end there and purely domestic
        // ones, so that screens get each kind to show.
        QVERIFY(std::any_of(list.begin(), list.end(), [](const Row& row) { return row.at("Pais_Origem") == "ES"; }));
        QVERIFY(std::any_of(list.begin(), list.end(), [](const Row& row) { return row.at("Pais_Destino") == "ES"; }));
        QVERIFY(std::any_of(list.begin(), list.end(), [](const Row& row) {
            return row.at("Pais_Origem") == "PT" && row.at("Pais_Destino") == "PT";
        }));
    }

    void replyLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("english");
        QTest::newRow("GB") << "GB" << true;
        QTest::newRow("US") << "US" << true;
        QTest::newRow("PT") << "PT" << false;
        QTest::newRow("ES falls back") << "ES" << false;
        QTest::newRow("FR falls back") << "FR" << false;
    }
    void replyLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, english);
        Fixture f;
        const std::string code = language.toStdString();
        const auto gb = f.combined("GB");
        const auto pt = f.combined("PT");
        const auto asked = f.combined(code);
        QCOMPARE(asked.size(), gb.size());
        for (std::size_t i = 0; i < asked.size(); ++i) {
            // If both languages gave the same description, the comparison below would pass
            // whichever one was returned.
            QVERIFY(gb[i].at("Tipo_Carga_Descricao") != pt[i].at("Tipo_Carga_Descricao"));
            // Rows are matched by position, so the order of the list must not depend on the
            // language.
            QCOMPARE(asked[i].at("Tipo_Carga_Descricao"), (english ? gb : pt)[i].at("Tipo_Carga_Descricao"));
            QCOMPARE(asked[i].at("Preco"), (english ? gb : pt)[i].at("Preco"));
        }
        const auto requestsAsked = f.requests(code);
        const auto requestsEnglish = f.requests("GB");
        QCOMPARE(requestsAsked.front().at("Tipo_Carga_Descricao"),
                 (english ? requestsEnglish : f.requests("PT")).front().at("Tipo_Carga_Descricao"));

        // A number that can't be valid gives a refusal text without altering data, so the three
        // languages can be asked in turn.
        const std::string refusal = SimCall::value(f.cancel("abc", code).body, "Error");
        const std::string refusalEnglish = SimCall::value(f.cancel("abc", "GB").body, "Error");
        const std::string refusalPortuguese = SimCall::value(f.cancel("abc", "PT").body, "Error");
        QVERIFY(refusalEnglish != refusalPortuguese);
        QCOMPARE(refusal, english ? refusalEnglish : refusalPortuguese);
        const std::string badDraft = SimCall::value(f.update(f.firstDraft(), f.form("0", {{"Quantidade", "0"}}), code).body, "Error");
        // The zero quantity is refused, which leaves the draft as it was, and firstDraft finds the
        // same one for each of these calls.
        QCOMPARE(badDraft, SimCall::value(f.update(f.firstDraft(), f.form("0", {{"Quantidade", "0"}}), english ? "GB" : "PT").body, "Error"));
    }

    void everyActionNeedsASession_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("requests") << "Trans.Client.Requests";
        QTest::newRow("cancel") << "Trans.Client.Cancel";
        QTest::newRow("save") << "Trans.CustomerRequest.Save";
        QTest::newRow("update") << "Trans.Client.Update";
        QTest::newRow("combined") << "Trans.Combined";
    }
    void everyActionNeedsASession()
    {
        QFETCH(QString, action);
        Fixture f;
        const std::string draft = f.firstDraft();
        const std::size_t before = f.requests().size();
        // A complete, valid form with a real draft number is sent to each action, so the unknown
        // session is what remains to be refused.
        Parameters parameters = f.form("1");
        parameters.insert(parameters.begin(), {{"Pedido", draft}, {"Language", "PT"}});
        const auto answer = SimCall::call(f.platform, action.toStdString(), parameters, "11111111-2222-4333-8444-555555555555");
        // The refusal travels in the body; the HTTP status stays 200.
        QCOMPARE(answer.status, 200);
        QCOMPARE(SimCall::value(answer.body, "Error"), std::string("Sessão inválida ou expirada. Entre novamente."));
        QCOMPARE(SimCall::count(answer.body, "Pedido"), 0);
        QCOMPARE(SimCall::count(answer.body, "Combinado"), 0);
        QCOMPARE(f.requests().size(), before);
        // Update and cancel are among the actions tried, so the draft must still be there and
        // still be a draft.
        QVERIFY(f.request(draft).has_value() && isDraft(*f.request(draft)));
    }

    void concurrentSavesGetDistinctNumbers()
    {
        Fixture f;
        // Built before the threads start, because form itself calls the platform for the agreed
        // prices. The workers then just read it.
        const Parameters form = f.form("0");
        const std::size_t before = f.requests().size();
        constexpr int threads = 6;
        constexpr int each = 8;
        // Sized up front, with one inner list per worker. No thread touches another's list and the
        // outer one doesn't grow, so no lock is needed here.
        std::vector<std::vector<std::string>> numbers(threads);
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < each; ++i)
                    numbers[std::size_t(t)].push_back(SimCall::value(f.save(form).body, "Pedido"));
            });
        }
        // Joining comes before the lists are read, and before the vector is destroyed: destroying
        // a thread that is still joinable ends the program.
        for (auto& worker : workers)
            worker.join();

        std::set<std::string> distinct;
        for (const auto& list : numbers) {
            for (const auto& number : list) {
                // Checked here and not in the workers, because a failing QVERIFY returns from the
                // function it stands in and wouldn't stop the test from a lambda.
                QVERIFY(positiveNumber(number));
                distinct.insert(number);
            }
        }
        // 6 threads with 8 saves each must give 48 numbers; a number handed out twice would
        // collapse in the set and lower the count.
        QCOMPARE(distinct.size(), std::size_t(threads * each));
        const auto after = f.requests();
        QCOMPARE(after.size(), before + distinct.size());
        // Striking out each listed number must empty the set, which shows that no confirmed save
        // is missing from the list.
        for (const auto& row : after)
            distinct.erase(row.at("Pedido"));
        QVERIFY(distinct.empty());
    }
};

// As in the profile tests, no application object is created, and the moc output must follow the
// class it describes.
QTEST_APPLESS_MAIN(TestSimRequests)
#include "test_sim_requests.moc"
