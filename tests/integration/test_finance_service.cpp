/*
 * Checks who the finance service serves, what its requests carry, how balances and labels are
 * worked out, and which documents can be printed. Before each test or data row, init makes a new
 * ScriptedHttpServer and points the shared ApiEndpoint at it. A test of an exchange queues its
 * reply, waits for the call and then looks at the recorded request; a test of a refusal queues
 * nothing and checks that no request was recorded. The print rules, print address and language
 * tags are tested as plain functions from data tables, with no reply involved.
 */
#include "core/format_error.h"
#include "core/state_error.h"
#include "finance/finance_service.h"
#include "service/document_print.h"
#include "core/money_format_error.h"
#include "scripted_http_server.h"
#include "service/api_endpoint.h"
#include "wait_for.h"

#include <QTest>

namespace {

StringMap session(const QString& level, const QString& lingua = QStringLiteral("GB"))
{
    return StringMap{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", level}, {"Lingua", lingua}};
}

// Four debt rows: an opening balance (document -1), an ordinary document, and two rows with
// document 0 that differ in the spelling of the Sistema flag. The amounts mix "20", "1.000,50" and
// "1020,5", so dots must be read as thousands and commas as decimals.
QByteArray debtReply()
{
    return soapReply("<Documento_Divida><Empresa>A</Empresa><Documento>-1</Documento><Sistema>1</Sistema>"
                     "<Descricao>x</Descricao><Valor_Divida>20</Valor_Divida></Documento_Divida>"
                     "<Documento_Divida><Empresa>A</Empresa><Documento>4711</Documento><Descricao>Fatura</Descricao>"
                     "<Valor_Divida>1.000,50</Valor_Divida><Valor_Total>1.000,50</Valor_Total></Documento_Divida>"
                     "<Documento_Divida><Empresa>A</Empresa><Documento>0</Documento><Sistema>True</Sistema>"
                     "<Descricao>own text</Descricao><Valor_Divida>0</Valor_Divida></Documento_Divida>"
                     "<Documento_Divida><Empresa>A</Empresa><Documento>0</Documento><Sistema>true</Sistema>"
                     "<Descricao>y</Descricao><Valor_Divida>1020,5</Valor_Divida></Documento_Divida>");
}

using Test::errorOf;

} // namespace

class TestFinanceService : public QObject {
    Q_OBJECT

    ScriptedHttpServer* server = nullptr;

private slots:
    void init()
    {
        // A new server per test keeps the recorded requests of one test out of the counts of the
        // next. It is a child of the test object, but cleanup deletes it earlier, which also takes
        // it off the parent's list.
        server = new ScriptedHttpServer(this);
        ApiEndpoint::current().set(server->url());
    }
    void cleanup() { delete server; }

    void onlyLevelSevenIsServed_data()
    {
        QTest::addColumn<QString>("level");
        QTest::newRow("six") << "6";
        // The level is compared as it stands: it is not trimmed, so a space on either side is
        // enough to be refused.
        QTest::newRow("space before seven") << " 7";
        QTest::newRow("seven and a space") << "7 ";
        QTest::newRow("eight") << "8";
    }
    void onlyLevelSevenIsServed()
    {
        QFETCH(QString, level);
        const FinanceService service(session(level));
        QVERIFY(!service.allowed());
        // Each of the three calls has to refuse by itself; a caller need not ask allowed() first.
        QCOMPARE(errorOf(service.read("%", false, "2026-01-01", "2026-01-31")), QStringLiteral("FINANCE_ACCESS_DENIED"));
        QCOMPARE(errorOf(service.addresses()), QStringLiteral("FINANCE_ACCESS_DENIED"));
        // Document 5 would be printable at level 7, so the refusal comes from the level and not
        // from the row.
        QVERIFY_THROWS_EXCEPTION(StateError, Test::waitFor(service.printDocument(StringMap{{"Documento", "5"}})));
        QCOMPARE(server->requests().size(), 0);
    }

    void statementSendsItsParametersAndComputesBalances()
    {
        // A debit raises the running balance and a credit lowers it: 0 + 100,00 gives 100.0000,
        // then 100 - 30 gives 70.0000, with four decimals. The first row has the marks of an
        // opening balance, so it also shows that its text stays as sent.
        server->enqueueXml(soapReply("<Movimento><Empresa>A</Empresa><Documento>-1</Documento><Sistema>1</Sistema>"
                                     "<Descricao>kept</Descricao><Valor_Debito>100,00</Valor_Debito></Movimento>"
                                     "<Movimento><Empresa>A</Empresa><Documento>12</Documento><Valor_Credito>30</Valor_Credito></Movimento>"));
        const FinanceService service(session("7", "en-GB"));
        const auto rows = Test::waitFor(service.read("2", false, "2026-01-01", "2026-01-31"));
        const QByteArray body = server->requests().first().body;
        // Matched as one run of text, so the order of the elements is fixed too. The session's
        // "en-GB" goes out as plain GB.
        QVERIFY(body.contains("<Action>Trans.Finance.Statement</Action><Language>GB</Language><Data_Inicio>2026-01-01</Data_Inicio>"
                              "<Data_Fim>2026-01-31</Data_Fim><Morada>2</Morada>"));
        QVERIFY(body.contains("<Session>11111111-2222-3333-4444-555555555555</Session>"));
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].value("Descricao"), std::optional<QString>("kept")); // statements are never relabelled
        QCOMPARE(rows[0].value("Subtotal"), std::optional<QString>("100.0000"));
        QCOMPARE(rows[1].value("Subtotal"), std::optional<QString>("70.0000"));
    }

    void debtLabelsBalanceRowsInTheServiceLanguage_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::newRow("GB") << "GB" << "Previous balance" << "Closing balance";
        QTest::newRow("US") << "en_US" << "Previous balance" << "Closing balance";
        QTest::newRow("PT") << "pt-PT" << "Saldo anterior" << "Saldo posterior";
        // The empty string is a marker for a session without Lingua, where the labels are
        // Portuguese.
        QTest::newRow("absent") << "" << "Saldo anterior" << "Saldo posterior";
    }
    void debtLabelsBalanceRowsInTheServiceLanguage()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        server->enqueueXml(debtReply());
        StringMap record = session("7");
        // session() sets Lingua by default, so the absent case needs a map of its own.
        if (lingua.isEmpty())
            record = StringMap{{"Sessao", "s"}, {"Level", "7"}};
        else
            record.set("Lingua", lingua);
        // The temporary service lives until the end of the full expression, and waitFor has
        // finished the coroutine by then.
        const auto rows = Test::waitFor(FinanceService(record).read("%", true, "2026-01-01", "2026-01-31"));
        QVERIFY(server->requests().first().body.contains("<Action>Trans.Finance.Debt</Action>"));
        QCOMPARE(rows.size(), std::size_t(4));
        // The reply's "x" is replaced because the row has document -1 and the flag "1". In the
        // last row, document 0 with the flag "true" turns "y" into the closing label.
        QCOMPARE(rows[0].value("Descricao"), std::optional<QString>(opening));
        QCOMPARE(rows[1].value("Descricao"), std::optional<QString>("Fatura"));
        QCOMPARE(rows[2].value("Descricao"), std::optional<QString>("own text")); // "True" is not the flag
        QCOMPARE(rows[3].value("Descricao"), std::optional<QString>(closing));
        // 20 + 1000.50, then "True" adds its 0, and the closing row adds nothing.
        QCOMPARE(rows[1].value("Subtotal"), std::optional<QString>("1020.5000"));
        // Adding the closing row's own 1020,5 as well would give 2041.0000.
        QCOMPARE(rows[3].value("Subtotal"), std::optional<QString>("1020.5000"));
    }

    void malformedAmountFailsTheWholeList()
    {
        // "1,234.56" has its separators the wrong way round. The whole call fails although the
        // first amount is good, so no balance is returned that leaves a row out.
        server->enqueueXml(soapReply("<r><Empresa>A</Empresa><Valor_Debito>10</Valor_Debito>"
                                     "<Empresa>A</Empresa><Valor_Debito>1,234.56</Valor_Debito></r>"));
        QCOMPARE(errorOf(FinanceService(session("7")).read("%", false, "2026-01-01", "2026-01-31")),
                 QStringLiteral("Valor monetário inválido na conta corrente"));
    }

    void addressesAreRowsOfCodes()
    {
        // The rows come flat, with no element around each: a repeated Codigo_Morada starts a new
        // row, so four elements make two rows.
        server->enqueueXml(soapReply("<Codigo_Morada>1</Codigo_Morada><Morada>Sede</Morada>"
                                     "<Codigo_Morada>2</Codigo_Morada><Morada>Armazém</Morada>"));
        const auto rows = Test::waitFor(FinanceService(session("7")).addresses());
        QVERIFY(server->requests().first().body.contains("<Action>Trans.Finance.Addresses</Action><Language>GB</Language></xml>"));
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[1].value("Morada"), std::optional<QString>("Armazém"));
    }

    void printBuildsTheCopyAddress()
    {
        // The server name comes with spaces around it and no scheme, so it has to be trimmed and
        // given https. The session in the address is the reply's, not the one the request was sent
        // with.
        server->enqueueXml(soapReply("<Servidor> print.example/reports </Servidor><Relatorio>FT A</Relatorio><Empresa>GRN</Empresa>"
                                     "<Documento>4711</Documento><Tipo_Documento>FT</Tipo_Documento><Pais>PT</Pais>"
                                     "<Sessao>reply-session</Sessao>"));
        const QUrl url = Test::waitFor(FinanceService(session("7", "FR")).printDocument(StringMap{{"Documento", "4711"}}));
        QVERIFY(server->requests().first().body.contains("<Action>Trans.Finance.Print</Action><Language>FR</Language><Documento>4711</Documento>"));
        // The reply names no language, so fr-FR comes from the session's FR. The space in the
        // report name becomes a plus sign.
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://print.example/reports?s=reply-session&e=GRN&t=FT&d=4711&p=PT&c=fr-FR&r=FT+A"));
    }

    void unprintableRowSendsNothing()
    {
        // The level is right and the document number is good, so the cancelled flag alone causes
        // the refusal.
        QVERIFY_THROWS_EXCEPTION(StateError, Test::waitFor(FinanceService(session("7")).printDocument(
                                                 StringMap{{"Documento", "5"}, {"Anulado", "true"}})));
        QCOMPARE(server->requests().size(), 0);
    }

    void canPrint_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("sistema");
        QTest::addColumn<QString>("anulado");
        QTest::addColumn<bool>("printable");
        QTest::newRow("document") << "12" << "" << "" << true;
        QTest::newRow("leading zeros") << "0089" << "" << "" << true;
        // Too long for a 64-bit integer, yet printable: the number must not be refused for
        // overflowing.
        QTest::newRow("25 digits") << "1234567890123456789012345" << "" << "" << true;
        QTest::newRow("zero") << "0" << "" << "" << false;
        QTest::newRow("negative") << "-5" << "" << "" << false;
        QTest::newRow("not a number") << "ABC" << "" << "" << false;
        // A marker that makes the test leave the key out.
        QTest::newRow("absent") << "<absent>" << "" << "" << false;
        // The flag is read more loosely here than in the debt list: " TRUE " counts despite its
        // spaces and capitals, while "True" does not count there.
        QTest::newRow("generated, spaced capitals") << "12" << " TRUE " << "" << false;
        QTest::newRow("cancelled") << "12" << "" << "1" << false;
        // A flag that is present but says "0" or "false" does not stop printing.
        QTest::newRow("flags that say no") << "12" << "0" << "false" << true;
    }
    void canPrint()
    {
        QFETCH(QString, documento);
        QFETCH(QString, sistema);
        QFETCH(QString, anulado);
        QFETCH(bool, printable);
        StringMap row;
        if (documento != QLatin1String("<absent>"))
            row.set("Documento", documento);
        // An empty column means that the row lacks the key, not that it holds an empty value.
        if (!sistema.isEmpty())
            row.set("Sistema", sistema);
        if (!anulado.isEmpty())
            row.set("Anulado", anulado);
        QCOMPARE(financeDocumentCanPrint(row), printable);
    }

    void printUri_data()
    {
        QTest::addColumn<QString>("servidor");
        QTest::addColumn<QString>("blank"); // a key left blank, or ""
        QTest::addColumn<QString>("expected"); // the URI, or the error message
        const QString invalid = QStringLiteral("Invalid HTTPS print server");
        // The session "S x&y" must come out as S+x%26y; a bare & would split it into two
        // parameters.
        QTest::newRow("scheme added, path kept") << "h.example/p/q" << "" << "https://h.example/p/q?s=S+x%26y&e=E&t=T&d=D&p=P&c=pt-PT&r=R";
        QTest::newRow("port kept") << "https://h.example:8443" << "" << "https://h.example:8443?s=S+x%26y&e=E&t=T&d=D&p=P&c=pt-PT&r=R";
        QTest::newRow("http refused") << "http://h.example" << "" << invalid;
        // Even a lone ? or # is refused, although nothing follows it.
        QTest::newRow("empty query refused") << "https://h.example/p?" << "" << invalid;
        QTest::newRow("empty fragment refused") << "https://h.example/p#" << "" << invalid;
        QTest::newRow("user refused") << "https://u@h.example" << "" << invalid;
        QTest::newRow("empty server refused") << "" << "" << invalid;
        QTest::newRow("blank Pais named") << "h.example" << "Pais" << "Incomplete print response: Pais";
        QTest::newRow("first blank named") << "h.example" << "Relatorio,Pais" << "Incomplete print response: Relatorio";
        // Both the server and the session are bad here, and the missing session is reported:
        // blanks are looked for before the address is judged.
        QTest::newRow("completeness before server") << "http://h.example" << "Sessao" << "Incomplete print response: Sessao";
    }
    void printUri()
    {
        QFETCH(QString, servidor);
        QFETCH(QString, blank);
        QFETCH(QString, expected);
        StringMap reply{{"Servidor", servidor}, {"Relatorio", "R"}, {"Empresa", "E"}, {"Documento", "D"},
                        {"Tipo_Documento", "T"}, {"Pais", "P"}, {"Sessao", "S x&y"}, {"Codigo_Lingua", "pt-PT"}};
        // A complete reply is spoiled key by key. SkipEmptyParts makes an empty column give no
        // keys instead of one empty key, and the two spaces show that blank text counts as
        // missing.
        for (const QString& key : blank.split(QLatin1Char(','), Qt::SkipEmptyParts))
            reply.set(key, QStringLiteral("  "));
        // The expected column holds either an address or a message, and both paths compare with
        // it. An unexpected error fails against the address, and an unexpected address fails
        // against the message.
        try {
            QCOMPARE(documentPrintUri(reply).toString(QUrl::FullyEncoded), expected);
        } catch (const FormatError& error) {
            QCOMPARE(error.message(), expected);
        }
    }

    void printLanguageTags_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tag");
        // The codes are matched exactly: RU is not known and lower-case gb is not GB, so both fall
        // back to pt-PT.
        const QList<QPair<const char*, const char*>> table = {
            {"NL", "nl-NL"}, {"GA", "ga-IE"}, {"SV", "sv-SE"}, {"DA", "da-DK"}, {"FI", "fi-FI"}, {"NB", "nb-NO"},
            {"GB", "en-GB"}, {"US", "en-US"}, {"CA", "ca-ES"}, {"EU", "eu-ES"}, {"ES", "es-ES"}, {"FR", "fr-FR"},
            {"DE", "de-DE"}, {"IT", "it-IT"}, {"BR", "pt-BR"}, {"GL", "gl-ES"}, {"PT", "pt-PT"}, {"RU", "pt-PT"},
            {"gb", "pt-PT"},
        };
        // The code is both the row's name and its first value; Qt Test turns the C strings into
        // QString for these columns.
        for (const auto& [code, tag] : table)
            QTest::newRow(code) << code << tag;
    }
    void printLanguageTags()
    {
        QFETCH(QString, code);
        QFETCH(QString, tag);
        QCOMPARE(financeLocale(code), tag);
    }
};

// No widgets are used, so a core application is enough to run the event loop.
QTEST_GUILESS_MAIN(TestFinanceService)
#include "test_finance_service.moc"
