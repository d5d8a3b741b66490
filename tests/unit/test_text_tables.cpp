/*
 * Checks eleven text tables for language choice, complete translation and correct filling of
 * placeholders. The tests that span tables go through allTexts, which turns a table name and a
 * language code into a list of texts, so rows can be compared without knowing the table's class.
 * The remaining tests pin what single tables add: key lookup by name, inserted ids and counts, and
 * the locale that belongs to a code. languageKeys drives both the loops and the data rows, so a
 * new language has to be added there to be covered.
 */
#include "core/client_settings_texts.h"
#include "core/client_texts.h"
#include "core/footer_texts.h"
#include "core/help_texts.h"
#include "core/login_texts.h"
#include "core/qt_texts.h"
#include "core/request_texts.h"
#include "core/update_texts.h"
#include "core/transport_notice_texts.h"
#include "core/widget_texts.h"
#include "transports/status_texts.h"

#include <QCalendarWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace {

// Each code stands for one table row and is also passed as the language code itself. Codes such as
// "US" and "BR" are left out because they read as another row, and the uniqueness checks below
// would reject them as repeats.
const QStringList languageKeys = {"PT", "GB", "ES", "GL", "CA", "EU", "FR", "DE",
                                  "IT", "NL", "GA", "SV", "DA", "FI", "NB"};

// The names select a branch in allTexts. A name added here without a branch gives an empty list
// for every language, and everyLanguageTranslated then stops at its check that Portuguese and
// English differ.
const QStringList tableNames = {"LoginTexts",   "ClientTexts", "ClientSettingsTexts", "RequestTexts",
                                "HelpTexts",    "StatusTexts", "FooterTexts",         "QtTexts",
                                "WidgetTexts",  "UpdateTexts", "TransportNoticeTexts"};

// Every text a table gives for one language, in table order.
QStringList allTexts(const QString& table, const QString& lingua)
{
    // The tables differ in how they are counted and read: some take an int, others a Key or a
    // Position, and two give a single text. Each branch hides that difference, and the same table
    // always gives the same number of texts, so two results can be compared position by position.
    QStringList texts;
    if (table == "LoginTexts") {
        const LoginTexts t(lingua);
        for (std::size_t i = 0; i < LoginTexts::count; ++i)
            texts << t.at(int(i));
    } else if (table == "ClientTexts") {
        const ClientTexts t(lingua);
        for (std::size_t i = 0; i < ClientTexts::count; ++i)
            texts << t[ClientTexts::Key(i)];
    } else if (table == "ClientSettingsTexts") {
        const ClientSettingsTexts t(lingua);
        for (std::size_t i = 0; i < ClientSettingsTexts::count; ++i)
            texts << t.at(int(i));
    } else if (table == "RequestTexts") {
        const RequestTexts t(lingua);
        for (std::size_t i = 0; i < RequestTexts::keyCount; ++i)
            texts << t[RequestTexts::Key(i)];
    } else if (table == "HelpTexts") {
        texts << HelpTexts(lingua).title();
    } else if (table == "StatusTexts") {
        const StatusTexts t(lingua);
        // The bound is inclusive and takes cancelled as the last key. A status key placed after it
        // would not be visited until this bound is moved.
        for (int i = 0; i <= int(StatusTexts::Key::cancelled); ++i)
            texts << t[StatusTexts::Key(i)];
    } else if (table == "FooterTexts") {
        texts << FooterTexts(lingua).privacy();
    } else if (table == "QtTexts") {
        const QtTexts t(lingua);
        for (std::size_t i = 0; i < QtTexts::keyCount; ++i)
            texts << t[QtTexts::Key(i)];
    } else if (table == "WidgetTexts") {
        const WidgetTexts t(lingua);
        for (std::size_t i = 0; i < WidgetTexts::count; ++i)
            texts << t.at(WidgetTexts::Position(i));
    } else if (table == "UpdateTexts") {
        const UpdateTexts t(lingua);
        for (std::size_t i = 0; i < UpdateTexts::count; ++i)
            texts << t.at(UpdateTexts::Position(i));
    } else if (table == "TransportNoticeTexts") {
        const TransportNoticeTexts t(lingua);
        for (std::size_t i = 0; i < TransportNoticeTexts::count; ++i)
            texts << t.at(int(i));
    }
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named like another plus "_data" supplies
// its rows. Several tests reuse placeholdersKept_data, so changing its column or rows changes them
// too.
class TestTextTables : public QObject {
    Q_OBJECT

private slots:
    // English for every code that reads as English, Portuguese for the rest.
    void englishOrPortuguese_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<bool>("english");
        QTest::newRow("GB") << "GB" << true;
        QTest::newRow("en-GB") << "en-GB" << true;
        QTest::newRow("en_US") << "en_US" << true;
        QTest::newRow("US") << "US" << true;
        QTest::newRow("en") << "en" << true;
        // A tag with more than two parts must still be recognised by its language, while the
        // three-part "zz-yy-xx" below must end in the Portuguese fallback.
        QTest::newRow("en-us-posix") << "en-us-posix" << true;
        QTest::newRow("PT") << "PT" << false;
        QTest::newRow("pt-PT") << "pt-PT" << false;
        QTest::newRow("pt_BR") << "pt_BR" << false;
        QTest::newRow("BR") << "BR" << false;
        QTest::newRow("ru") << "ru" << false;
        QTest::newRow("ru_RU") << "ru_RU" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zz-yy-xx") << "zz-yy-xx" << false;
    }
    void englishOrPortuguese()
    {
        QFETCH(QString, lingua);
        QFETCH(bool, english);
        // Picks the expected wording for the current data row. The literals contain accents and
        // dashes, so they are decoded as UTF-8 explicitly.
        const auto pick = [&](const char* gb, const char* pt) { return QString::fromUtf8(english ? gb : pt); };

        // The same code is given to six tables in turn, so a table that reads codes differently
        // from the others fails here even if its texts are right.
        const LoginTexts login(lingua);
        QCOMPARE(login.at(LoginTexts::subtitle),
                 pick("Sign in with your access details", "Entre com os seus dados de acesso"));
        QCOMPARE(login.at(LoginTexts::biometricReason),
                 pick("Verify your identity to sign in", "Identifique-se para entrar nos Transportes"));
        QCOMPARE(login.at(LoginTexts::missingCredentials),
                 pick("Enter your user name and password.", "Indique o utilizador e a senha."));

        const ClientTexts client(lingua);
        QCOMPARE(client[ClientTexts::Key::main], pick("Main", "Principal"));
        QCOMPARE(client[ClientTexts::Key::continue_], pick("Continue", "Continuar"));
        QCOMPARE(client[ClientTexts::Key::chartWeight],
                 pick("Weight by cargo type — last 30 days", "Peso por tipo de carga — últimos 30 dias"));
        QCOMPARE(client[ClientTexts::Key::confirmed], pick("Confirmed requests", "Pedidos confirmados"));

        const ClientSettingsTexts settings(lingua);
        QCOMPARE(settings.at(ClientSettingsTexts::save), pick("Save", "Guardar"));
        QCOMPARE(settings.at(ClientSettingsTexts::updatesSubtitle),
                 pick("Notify when a new version is available", "Avisar quando existir uma nova versão"));

        const RequestTexts request(lingua);
        QCOMPARE(request[RequestTexts::Key::title], pick("New request", "Novo pedido"));
        QCOMPARE(request[RequestTexts::Key::confirmation],
                 pick("The request will be sent to the carrier and can no longer be changed.",
                      "O pedido será enviado ao transportador e deixará de poder ser alterado."));
        QCOMPARE(request[RequestTexts::Key::readError],
                 pick("Unable to retrieve the agreed prices. Please try again.",
                      "Não foi possível consultar os preços combinados. Tente novamente."));

        QCOMPARE(HelpTexts(lingua).title(), pick("How to use", "Como utilizar"));
        QCOMPARE(StatusTexts(lingua)[StatusTexts::Key::planned], pick("In planning", "Em planeamento"));
    }

    // Codes of the other languages reach their own row in every table.
    void ownLanguageRow_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("key");
        // Each pair is a code and the row it must reach. The second part can decide: "es_ES" is
        // Spanish but "es_ca" is Catalan. The same letters can also mean two things: "ga-IE"
        // reaches GA, while "ES-GA" reaches GL. "ek" is accepted as a second spelling of EU.
        const QList<QPair<const char*, const char*>> cases = {
            {"es-ES", "ES"}, {"es_ES", "ES"}, {"es", "ES"},    {"ca", "CA"},       {"es_ca", "CA"},
            {"ca-ES", "CA"}, {"gl_ES", "GL"}, {"ES-GA", "GL"}, {"es-gl", "GL"},    {"eu-ES", "EU"},
            {"ek", "EU"},    {"ES-EK", "EU"}, {"fr-BE", "FR"}, {"de-AT", "DE"},    {"it_IT", "IT"},
            {"nl-BE", "NL"}, {"ga-IE", "GA"}, {"sv_FI", "SV"}, {"da-DK", "DA"},    {"fi", "FI"},
            {"nb-NO", "NB"}, {"NB", "NB"},    {"en-IE", "GB"}, {"pt-BR", "PT"},
        };
        for (const auto& [lingua, key] : cases)
            QTest::newRow(lingua) << QString::fromUtf8(lingua) << QString::fromUtf8(key);
    }
    void ownLanguageRow()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, key);
        for (const QString& table : tableNames) {
            if (table == "FooterTexts")
                continue; // a single text, without the US/BR step; tested below
            // Equality alone would also hold if both codes fell back to Portuguese. The check
            // below closes that gap: for "fr-BE" the row must equal that of "FR" and also differ
            // from that of "PT".
            QCOMPARE(allTexts(table, lingua), allTexts(table, key));
            if (key != "PT")
                QVERIFY2(allTexts(table, lingua) != allTexts(table, "PT"), qPrintable(table));
        }
    }

    // Every language is really written in each table: no row is a copy of the
    // Portuguese one or of the English one, and no two rows are the same.
    void everyLanguageTranslated_data()
    {
        QTest::addColumn<QString>("table");
        for (const QString& table : tableNames)
            QTest::newRow(qPrintable(table)) << table;
    }
    void everyLanguageTranslated()
    {
        QFETCH(QString, table);
        const QStringList portuguese = allTexts(table, "PT");
        const QStringList english = allTexts(table, "GB");
        // Both rows serve as references below, so they must differ before a comparison with them
        // means anything.
        QVERIFY(portuguese != english);
        // Whole rows are compared, so two languages may share single words as long as some text
        // differs. HelpTexts and FooterTexts have rows of one text, which makes that one text
        // unique to its language.
        QSet<QStringList> seen;
        for (const QString& key : languageKeys) {
            const QStringList texts = allTexts(table, key);
            QVERIFY2(!seen.contains(texts), qPrintable(key + " repeats another row"));
            // Inserted after the check above; the other way round, each row would be found as its
            // own repeat.
            seen.insert(texts);
            for (const QString& text : texts)
                QVERIFY2(!text.isEmpty(), qPrintable(key));
            if (key != "PT")
                QVERIFY2(texts != portuguese, qPrintable(key + " is the Portuguese row"));
            if (key != "GB")
                QVERIFY2(texts != english, qPrintable(key + " is the English row"));
        }
    }

    // The placeholders survive translation: each language's text has the same
    // ones as the English text.
    void placeholdersKept_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const QString& key : languageKeys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void placeholdersKept()
    {
        QFETCH(QString, lingua);
        const RequestTexts english("GB");
        const RequestTexts texts(lingua);
        // Static, so the pattern is compiled once for all data rows. It matches a brace pair
        // around lower-case letters, such as {id}; a translated name with an accent or a capital
        // is not matched and shows up as a missing placeholder.
        static const QRegularExpression placeholder(QStringLiteral("\\{[a-z]+\\}"));
        for (std::size_t i = 0; i < RequestTexts::keyCount; ++i) {
            const auto key = RequestTexts::Key(i);
            QStringList want, got;
            // The loop header has no step because it.next() in the body moves the iterator on.
            for (auto it = placeholder.globalMatch(english[key]); it.hasNext();)
                want << it.next().captured();
            for (auto it = placeholder.globalMatch(texts[key]); it.hasNext();)
                got << it.next().captured();
            // Sorting allows a language to put the placeholders in another order. Repeats stay in
            // the lists, so a text that uses {id} twice fails against an English text that uses it
            // once.
            want.sort();
            got.sort();
            QCOMPARE(got, want);
        }
    }

    // The notification of a status change names the transport and both
    // statuses in every language, each once, in that order.
    void statusChangeNamesTransportAndStatuses_data() { placeholdersKept_data(); }
    void statusChangeNamesTransportAndStatuses()
    {
        QFETCH(QString, lingua);
        const TransportNoticeTexts texts(lingua);
        const QString pattern = texts.at(TransportNoticeTexts::statusChangePattern);
        // The raw pattern is checked before filling, since a mark missing or doubled in one
        // translation could be hidden in the finished sentence.
        for (const char* mark : {"%1", "%2", "%3"})
            QCOMPARE(pattern.count(QLatin1String(mark)), 1);
        // The first status contains "%1" itself, to show that inserted text is not filled again.
        // With chained arg() calls, "A %1" would go in second and the third call would then
        // replace its "%1" with "B", leaving "%3" in the sentence. Filling all three at once keeps
        // "A %1" whole.
        const QString shown = texts.statusChange(QStringLiteral("24046"), QStringLiteral("A %1"), QStringLiteral("B"));
        QVERIFY2(shown.contains(QStringLiteral("24046")), qPrintable(shown));
        QVERIFY2(shown.indexOf(QStringLiteral("A %1")) < shown.indexOf(QStringLiteral("B")), qPrintable(shown));
        // "%1" is not looked for here because the status passed in contains it.
        QVERIFY2(!shown.contains(QStringLiteral("%2")) && !shown.contains(QStringLiteral("%3")), qPrintable(shown));
    }

    void keyNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key"); // -1: no such key
        // The enumerator ends in an underscore because continue is a C++ keyword. The lookup name
        // is the plain word, and "continue_" must be refused.
        QTest::newRow("continue") << "continue" << int(ClientTexts::Key::continue_);
        QTest::newRow("main") << "main" << int(ClientTexts::Key::main);
        QTest::newRow("confirmed") << "confirmed" << int(ClientTexts::Key::confirmed);
        QTest::newRow("draftCount") << "draftCount" << int(ClientTexts::Key::draftCount);
        QTest::newRow("continue_") << "continue_" << -1;
        QTest::newRow("wrong case") << "Home" << -1;
        QTest::newRow("help") << "help" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void keyNamed()
    {
        QFETCH(QString, name);
        QFETCH(int, key);
        const auto found = ClientTexts::keyNamed(name);
        // A row with -1 expects no key at all. For the others, value_or turns a missing key into
        // -1, so the comparison fails with both numbers shown instead of reading an empty
        // optional.
        if (key < 0)
            QVERIFY(!found.has_value());
        else
            QCOMPARE(int(found.value_or(ClientTexts::Key(-1))), key);
    }

    // The table's key names, in its order, each name its own position.
    void keyNamesInTableOrder()
    {
        // The position in this list must equal the numeric key: "main" is 0 and "continue" is 29.
        // A key inserted in the middle of the enum moves all later ones, so its name belongs at
        // the same place here.
        const QStringList names = {
            "main", "home", "agenda", "request", "drafts", "history", "ai", "billing", "statement", "debt",
            "configuration", "settings", "logout", "more", "account", "summary", "transports", "upcoming",
            "draftCount", "pending", "accepted", "completed", "unbilled", "debtAmount", "unbilledAmount",
            "chartAll", "chart30", "chartWeight", "empty", "continue", "cancelDraft", "cancelConfirm",
            "cancelled", "registered", "required", "draft", "rejected", "start", "end", "status", "vehicle",
            "trailers", "invoice", "openInvoice", "attachments", "noAttachments", "view", "originWeight",
            "arrivalWeight", "updated", "transport", "confirmed", "backToMain", "backToList", "backToDrafts",
            "keepDraft", "close", "summaryError", "transportsError", "transportError", "openError",
            "requestsError", "cancelError"};
        // Without this, a key appended at the end of the table would pass, as the loop runs over
        // the names listed here.
        QCOMPARE(std::size_t(names.size()), ClientTexts::count);
        for (int i = 0; i < names.size(); ++i) {
            const auto key = ClientTexts::keyNamed(names[i]);
            QVERIFY2(key.has_value(), qPrintable(names[i]));
            QCOMPARE(int(*key), i);
        }
        // Follows one name the whole way, from string to key to shown text, so the names are tied
        // to the wording and not just to the numbers.
        QCOMPARE(ClientTexts("GB")[*ClientTexts::keyNamed("noAttachments")],
                 QString("There are no attachments for this transport."));
    }

    // The client screens once borrowed the request form's texts, which spoke of
    // agreed prices and of saving a request; in every language each of their
    // own texts now differs from the one it replaced.
    void clientScreensNoLongerBorrowTheFormsTexts_data()
    {
        QTest::addColumn<QString>("lingua");
        for (const QString& key : languageKeys)
            QTest::newRow(qPrintable(key)) << key;
    }
    void clientScreensNoLongerBorrowTheFormsTexts()
    {
        QFETCH(QString, lingua);
        using Key = ClientTexts::Key;
        using Form = RequestTexts::Key;
        // Both tables are built for the same language, so each comparison sets a client text
        // against the form's text in that language.
        const ClientTexts client(lingua);
        const RequestTexts form(lingua);
        for (Key key : {Key::backToMain, Key::backToList, Key::backToDrafts, Key::keepDraft, Key::close})
            QVERIFY2(client[key] != form[Form::back], qPrintable(client[key]));
        for (Key key : {Key::summaryError, Key::transportsError, Key::transportError, Key::openError,
                        Key::requestsError})
            QVERIFY2(client[key] != form[Form::readError], qPrintable(client[key]));
        QVERIFY(client[Key::cancelError] != form[Form::error]);
        // Six different failures, six different messages.
        QSet<QString> errors;
        for (Key key : {Key::summaryError, Key::transportsError, Key::transportError, Key::openError,
                        Key::requestsError, Key::cancelError})
            errors.insert(client[key]);
        // Equal messages collapse in the set, so a single pair sharing its wording would leave 5.
        QCOMPARE(errors.size(), 6);
    }

    // Single texts take the language code as it is: "BR" and "US" have their own
    // entries in the footer, other unknown codes get the fallback.
    void footerPrivacy_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("expected"); // "PT", "GB" or "own"
        QTest::newRow("BR") << "BR" << "PT";
        QTest::newRow("pt_BR") << "pt_BR" << "PT";
        QTest::newRow("PT") << "PT" << "PT";
        QTest::newRow("US") << "US" << "GB";
        QTest::newRow("en_US") << "en_US" << "GB";
        QTest::newRow("en-GB") << "en-GB" << "GB";
        QTest::newRow("RU") << "RU" << "PT";
        QTest::newRow("zz") << "zz" << "PT";
        QTest::newRow("empty") << "" << "PT";
        // "own" rows do not pin the wording. They require a text that is neither empty nor one of
        // the two references, which proves that the code did not end in the fallback.
        QTest::newRow("SV") << "SV" << "own";
        QTest::newRow("sv-SE") << "sv-SE" << "own";
        QTest::newRow("es_ca") << "es_ca" << "own";
        QTest::newRow("ga") << "ga" << "own";
    }
    void footerPrivacy()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, expected);
        // The references are written out here instead of being read from FooterTexts, so a wrong
        // Portuguese or English entry cannot confirm itself.
        const QString portuguese = QStringLiteral("Proteção de Dados e Privacidade");
        const QString english = QStringLiteral("Data protection and privacy");
        const QString text = FooterTexts(lingua).privacy();
        if (expected == "PT") {
            QCOMPARE(text, portuguese);
        } else if (expected == "GB") {
            QCOMPARE(text, english);
        } else {
            QVERIFY(!text.isEmpty());
            QVERIFY(text != portuguese);
            QVERIFY(text != english);
        }
    }

    // LoginTexts' single texts have no US/BR step, so those codes get the fallback.
    void loginSingleTexts_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("test");
        // Three outcomes are possible: the English text, the Portuguese text, or a shorter English
        // fallback. "pt_BR" reaches the Portuguese one while "BR" alone does not, and "en_US" gets
        // the fallback although "en-GB" has its own text.
        QTest::newRow("GB") << "en-GB" << "Unable to sign in. Check your credentials and API address." << "Test";
        QTest::newRow("PT") << "pt-PT" << "Não foi possível entrar. Verifique os dados de acesso e a API."
                            << "Teste";
        QTest::newRow("pt_BR") << "pt_BR" << "Não foi possível entrar. Verifique os dados de acesso e a API."
                               << "Teste";
        QTest::newRow("US") << "en_US" << "Unable to sign in." << "Test";
        QTest::newRow("BR") << "BR" << "Unable to sign in." << "Test";
        QTest::newRow("ru") << "ru" << "Unable to sign in." << "Test";
    }
    void loginSingleTexts()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, failed);
        QFETCH(QString, test);
        QCOMPARE(LoginTexts(lingua).failed(), failed);
        QCOMPARE(LoginTexts(lingua).test(), test);
    }

    void loginFailedTranslated()
    {
        // "ru" has no entry, so it stands for the general fallback. Together with the English and
        // Portuguese texts, these are the wordings another language would show if its own were
        // missing.
        const QStringList fallbacks = {LoginTexts("GB").failed(), LoginTexts("PT").failed(),
                                       LoginTexts("ru").failed()};
        QSet<QString> seen;
        for (const QString& key : languageKeys) {
            const QString text = LoginTexts(key).failed();
            QVERIFY2(!seen.contains(text), qPrintable(key));
            seen.insert(text);
            // GB and PT are excused because their texts are in the list by construction; the
            // repeat check above still applies to them.
            if (key != "GB" && key != "PT")
                QVERIFY2(!fallbacks.contains(text), qPrintable(key));
        }
    }

    void withId_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        // Keys travel as int, which needs no meta type for the enum, and are cast back in withId.
        QTest::newRow("GB required") << "GB" << int(RequestTexts::Key::required) << "4711"
                                     << "Request #4711 submitted. Awaiting registration by the carrier.";
        QTest::newRow("PT required") << "PT" << int(RequestTexts::Key::required) << "4711"
                                     << "Pedido #4711 requerido. Aguarda registo pelo transportador.";
        // The id is text, not a number, so its leading zeros must survive.
        QTest::newRow("GB saved") << "en_US" << int(RequestTexts::Key::saved) << "000123" << "Draft #000123 saved.";
        // An id that looks like the placeholder must be inserted as it is and not searched again:
        // "#{id}" filled with "{id}" stays "#{id}".
        QTest::newRow("PT saved, id with braces")
            << "pt_BR" << int(RequestTexts::Key::saved) << "{id}" << "Rascunho #{id} guardado.";
        // An empty id is accepted and leaves the "#" standing alone.
        QTest::newRow("empty id") << "GB" << int(RequestTexts::Key::saved) << "" << "Draft # saved.";
        // A text without a placeholder comes back unchanged and the id is dropped.
        QTest::newRow("no placeholder") << "GB" << int(RequestTexts::Key::retry) << "9" << "Try again";
    }
    void withId()
    {
        QFETCH(QString, lingua);
        QFETCH(int, key);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QCOMPARE(RequestTexts(lingua).withId(RequestTexts::Key(key), id), expected);
    }

    void withIdEveryLanguage_data() { placeholdersKept_data(); }
    void withIdEveryLanguage()
    {
        QFETCH(QString, lingua);
        const RequestTexts texts(lingua);
        for (const auto key : {RequestTexts::Key::required, RequestTexts::Key::saved}) {
            const QString text = texts.withId(key, QStringLiteral("98765"));
            QVERIFY2(text.contains(QStringLiteral("#98765")), qPrintable(text));
            // The id has digits only, so any brace left in the result comes from a placeholder
            // that was not filled.
            QVERIFY2(!text.contains(QLatin1Char('{')), qPrintable(text));
        }
    }

    void count_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("expected");
        QTest::newRow("GB") << "GB" << qint64(3) << qint64(17) << "3 of 17 agreed prices";
        QTest::newRow("PT") << "PT" << qint64(3) << qint64(17) << "3 de 17 preços combinados";
        QTest::newRow("zero") << "en_US" << qint64(0) << qint64(0) << "0 of 0 agreed prices";
        // The total exceeds the 32-bit limit of 2147483647, so narrowing to int anywhere on the
        // way would change the digits. No thousands separators may appear either, whatever the
        // language's own number format.
        QTest::newRow("large, not grouped")
            << "GB" << qint64(1234567) << qint64(9876543210) << "1234567 of 9876543210 agreed prices";
        QTest::newRow("unknown language") << "ru" << qint64(12) << qint64(40) << "12 de 40 preços combinados";
    }
    void count()
    {
        QFETCH(QString, lingua);
        QFETCH(qint64, shown);
        QFETCH(qint64, total);
        QFETCH(QString, expected);
        QCOMPARE(RequestTexts(lingua).count(shown, total), expected);
    }

    void countEveryLanguage_data() { placeholdersKept_data(); }
    void countEveryLanguage()
    {
        QFETCH(QString, lingua);
        // Neither number contains the other, so finding both proves that both were inserted. Their
        // order is left open because languages may arrange the sentence differently.
        const QString text = RequestTexts(lingua).count(271, 828);
        QVERIFY2(text.contains(QStringLiteral("271")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("828")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1Char('{')), qPrintable(text));
    }

    void locale_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("locale");
        QTest::newRow("ES") << "ES" << "ES" << "es_ES";
        QTest::newRow("GL") << "GL" << "GL" << "gl_ES";
        QTest::newRow("CA") << "CA" << "CA" << "ca_ES";
        QTest::newRow("EU") << "EU" << "EU" << "eu_ES";
        QTest::newRow("NL") << "NL" << "NL" << "nl_NL";
        QTest::newRow("GA") << "GA" << "GA" << "ga_IE";
        QTest::newRow("SV") << "SV" << "SV" << "sv_SE";
        QTest::newRow("DA") << "DA" << "DA" << "da_DK";
        QTest::newRow("FI") << "FI" << "FI" << "fi_FI";
        QTest::newRow("NB") << "NB" << "NB" << "nb_NO";
        QTest::newRow("GB") << "GB" << "GB" << "en_GB";
        QTest::newRow("US") << "US" << "US" << "en_US";
        QTest::newRow("FR") << "FR" << "FR" << "fr_FR";
        QTest::newRow("DE") << "DE" << "DE" << "de_DE";
        QTest::newRow("IT") << "IT" << "IT" << "it_IT";
        // "BR" alone keeps its code and gets pt_BR, but the full tag "pt_BR" further down is
        // reduced to PT and pt_PT. English behaves otherwise: "US" and "en_US" both keep US and
        // en_US.
        QTest::newRow("BR") << "BR" << "BR" << "pt_BR";
        QTest::newRow("PT") << "PT" << "PT" << "pt_PT";
        QTest::newRow("en_US") << "en_US" << "US" << "en_US";
        QTest::newRow("en-GB") << "en-GB" << "GB" << "en_GB";
        QTest::newRow("es_ca") << "es_ca" << "CA" << "ca_ES";
        QTest::newRow("de-AT") << "de-AT" << "DE" << "de_DE";
        QTest::newRow("pt_BR") << "pt_BR" << "PT" << "pt_PT";
        // An unknown code is kept in upper case by code(), while locale() falls back to
        // Portuguese. The two can therefore disagree, and code() does not tell which language is
        // shown.
        QTest::newRow("ru") << "ru" << "RU" << "pt_PT";
        QTest::newRow("empty") << "" << "PT" << "pt_PT";
    }
    void locale()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, code);
        QFETCH(QString, locale);
        const RequestTexts texts(lingua);
        QCOMPARE(texts.code(), code);
        QCOMPARE(texts.locale(), QLocale(locale));
        // QLocale quietly replaces a name it cannot use, and the comparison above could then match
        // two wrong locales. Comparing the name with the plain string rules that out.
        QCOMPARE(texts.locale().name(), locale);
        // The static function must agree with an instance built from the same code, so callers may
        // use either.
        QCOMPARE(RequestTexts::localeOf(lingua), QLocale(locale));
    }

    void supportedLocales()
    {
        QStringList names;
        for (const QLocale& locale : RequestTexts::supportedLocales())
            names << locale.name();
        // List comparison pins the order as well as the content. en_US and pt_BR are absent,
        // although locale() returns them for "US" and "BR".
        QCOMPARE(names, QStringList({"pt_PT", "en_GB", "es_ES", "gl_ES", "ca_ES", "eu_ES", "fr_FR", "de_DE",
                                     "it_IT", "nl_NL", "ga_IE", "sv_SE", "da_DK", "fi_FI", "nb_NO"}));
        // Each table language's own locale is one of them.
        for (const QString& key : languageKeys)
            QVERIFY2(RequestTexts::supportedLocales().contains(RequestTexts::localeOf(key)), qPrintable(key));
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("resolved");
        // resolve always has to land on a supported locale, so en_US becomes en_GB here, whereas
        // locale() keeps en_US for the same tag.
        QTest::newRow("en_US") << "en_US" << "en_GB";
        QTest::newRow("pt_BR") << "pt_BR" << "pt_PT";
        QTest::newRow("ru_RU") << "ru_RU" << "pt_PT";
        QTest::newRow("ja_JP") << "ja_JP" << "pt_PT";
        QTest::newRow("de_AT") << "de_AT" << "de_DE";
        QTest::newRow("es_MX") << "es_MX" << "es_ES";
        // The territory CA means Canada here and must not be taken for the language code CA: the
        // result is French, not Catalan.
        QTest::newRow("fr_CA") << "fr_CA" << "fr_FR";
        QTest::newRow("sv_FI") << "sv_FI" << "sv_SE";
        QTest::newRow("nb_NO") << "nb_NO" << "nb_NO";
        QTest::newRow("ga_IE") << "ga_IE" << "ga_IE";
        QTest::newRow("eu_ES") << "eu_ES" << "eu_ES";
        QTest::newRow("gl_ES") << "gl_ES" << "gl_ES";
        QTest::newRow("ca_ES") << "ca_ES" << "ca_ES";
        QTest::newRow("C") << "C" << "pt_PT";
    }
    void resolve()
    {
        QFETCH(QString, locale);
        QFETCH(QString, resolved);
        QCOMPARE(RequestTexts::resolve(QLocale(locale)).name(), resolved);
    }

    // Standard controls inside the localised widget follow its language.
    void localize_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("locale");
        QTest::newRow("DE") << "DE" << "de_DE";
        QTest::newRow("en_US") << "en_US" << "en_US";
        QTest::newRow("ru") << "ru" << "pt_PT";
    }
    void localize()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, locale);
        QWidget page;
        // Starts from a locale that no data row expects, so a localize call that did nothing would
        // fail the checks below.
        page.setLocale(QLocale(QStringLiteral("fi_FI")));
        // The calendar belongs to the page and is deleted with it. It gets no locale of its own,
        // which lets it take over the one set on its parent.
        auto* calendar = new QCalendarWidget(&page);
        // The same pointer comes back, so the call can wrap a widget where it is handed on.
        QCOMPARE(RequestTexts(lingua).localize(&page), &page);
        QCOMPARE(page.locale().name(), locale);
        QCOMPARE(calendar->locale().name(), locale);
        // Goes beyond the locale's name to a word a user would see: for "DE" the first month must
        // read as German.
        QCOMPARE(calendar->locale().monthName(1), QLocale(locale).monthName(1));
    }
};

// The localize test creates widgets, which need a full QApplication; a main without a GUI would
// abort there.
QTEST_MAIN(TestTextTables)
#include "test_text_tables.moc"
