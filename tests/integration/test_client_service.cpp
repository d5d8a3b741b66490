/*
 * Runs ClientService against a local scripted HTTP server and checks both sides of a call: the job
 * written into the request and what is made of the reply. A test queues its reply, waits for the
 * call, then reads the last recorded request. The server and the process-wide endpoint are shared
 * state, set up anew around each test. The tests from the drafts on call plain functions on rows,
 * dates and addresses and send nothing.
 */
#include "core/format_error.h"
#include "scripted_http_server.h"
#include "service/api_endpoint.h"
#include "service/client_service.h"
#include "wait_for.h"

#include <QTest>

using Test::errorOf;

namespace {

StringMap session(const QString& lingua = QStringLiteral("en-GB"))
{
    return StringMap{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", "7"}, {"Lingua", lingua}};
}

} // namespace

class TestClientService : public QObject {
    Q_OBJECT

    ScriptedHttpServer* server = nullptr;

    // Cuts the last request from Action up to the closing xml tag. The part before it holds the
    // ComId, which differs from call to call, so only this slice can be compared whole.
    QByteArray sentJob() const
    {
        const QByteArray body = server->requests().last().body;
        const auto start = body.indexOf("<Action>");
        return body.mid(start, body.indexOf("</xml>") - start);
    }

private slots:
    // Qt Test runs this before each test function and each data row, so queued replies and
    // recorded requests do not carry over.
    void init()
    {
        server = new ScriptedHttpServer(this);
        ApiEndpoint::current().set(server->url());
    }
    // Also runs after a failed test, which is why the variable is cleared here: left set, it would
    // change the host that later attachment checks accept.
    void cleanup()
    {
        delete server;
        qunsetenv("VARDENO_FILE_HOST");
    }

    void sendsLanguageFirstAndNormalised()
    {
        // A repeated Agenda starts a new row: 24001 with Estado F is the first, 24002 alone the
        // second.
        server->enqueueXml(soapReply("<Agenda>24001</Agenda><Estado>F</Estado><Agenda>24002</Agenda>"));
        const auto rows = Test::waitFor(ClientService(session()).history(QDate(2024, 3, 5), QDate(2024, 4, 30)));
        QCOMPARE(sentJob(), QByteArray("<Action>Trans.Client.History</Action><Language>GB</Language>"
                                       "<Data_Inicio>2024-03-05</Data_Inicio><Data_Fim>2024-04-30</Data_Fim>"));
        QVERIFY(server->requests().last().body.contains("<Session>11111111-2222-3333-4444-555555555555</Session>"));
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].value("Estado"), std::optional<QString>("F"));
    }

    void withoutLinguaOrSessionSendsPortugueseAndAnEmptySession()
    {
        server->enqueueXml(soapReply("<Pedido>7301</Pedido>"));
        Test::waitFor(ClientService(StringMap{{"Level", "3"}}).requests());
        // Without Lingua the language falls back to PT. The missing Sessao goes out as an empty
        // element, not as the all-zero id CustomerSoap sends when given no session.
        QCOMPARE(sentJob(), QByteArray("<Action>Trans.Client.Requests</Action><Language>PT</Language>"));
        QVERIFY(server->requests().last().body.contains("<Session></Session>"));
    }

    // A cancellation counts only if the reply repeats the request number as the same text, so
    // 07301 does not confirm 7301. An Error element takes precedence, and its own text reaches the
    // caller.
    void cancelMustBeEchoed_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("echoed") << soapReply("<Pedido>7301</Pedido>") << "<success>";
        QTest::newRow("another number") << soapReply("<Pedido>7302</Pedido>") << "Cancellation not confirmed";
        QTest::newRow("leading zero is not the same text") << soapReply("<Pedido>07301</Pedido>") << "Cancellation not confirmed";
        QTest::newRow("nothing") << soapReply("<Ok/>") << "Cancellation not confirmed";
        QTest::newRow("service message") << soapReply("<Error>Pedido já registado.</Error>") << "Pedido já registado.";
    }
    void cancelMustBeEchoed()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        server->enqueueXml(reply);
        QCOMPARE(errorOf(ClientService(session()).cancel(QStringLiteral("7301"))), expected);
        // Holds for the refused rows too: the request has gone out before the reply is judged, so
        // an error does not mean that nothing was sent.
        QCOMPARE(sentJob(), QByteArray("<Action>Trans.Client.Cancel</Action><Language>GB</Language><Pedido>7301</Pedido>"));
    }

    // Summary rows start at Resumo and chart rows at Grafico, so the first reply gives one summary
    // and two chart rows. With two Resumo elements, or none, the whole reply is refused.
    void summaryNeedsExactlyOneRow_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one") << soapReply("<S><Resumo>1</Resumo><Transportes>12</Transportes></S>"
                                          "<G><Grafico>Todos</Grafico><Carga>Areia</Carga><Valor>3</Valor>"
                                          "<Grafico>Todos</Grafico><Carga>Cortiça</Carga><Valor>2</Valor></G>")
                             << "<success>";
        QTest::newRow("two") << soapReply("<Resumo>1</Resumo><Resumo>2</Resumo>") << "Invalid summary";
        QTest::newRow("none") << soapReply("<Grafico>x</Grafico>") << "Invalid summary";
    }
    void summaryNeedsExactlyOneRow()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        server->enqueueXml(reply);
        QCOMPARE(errorOf(ClientService(session()).summary()), expected);
        // errorOf used up the first reply and dropped its result, so the same reply is queued
        // again to look at the values.
        if (expected == QLatin1String("<success>")) {
            server->enqueueXml(reply);
            const auto summary = Test::waitFor(ClientService(session()).summary());
            QCOMPARE(summary.summary.value("Transportes"), std::optional<QString>("12"));
            QCOMPARE(summary.chart.size(), std::size_t(2));
            QCOMPARE(summary.chart[1].value("Carga"), std::optional<QString>("Cortiça"));
        }
    }

    void detailNeedsExactlyOneRow()
    {
        server->enqueueXml(soapReply("<Agenda>24001</Agenda><Estado>F</Estado>"));
        const StringMap row = Test::waitFor(ClientService(session()).detail(QStringLiteral("24001")));
        QCOMPARE(sentJob(), QByteArray("<Action>Trans.Client.Detail</Action><Language>GB</Language><Agenda>24001</Agenda>"));
        QCOMPARE(row.value("Estado"), std::optional<QString>("F"));
        // Without an Agenda element there is no row, which is reported as an error and not
        // returned as an empty map.
        server->enqueueXml(soapReply("<Ok/>"));
        QCOMPARE(errorOf(ClientService(session()).detail(QStringLiteral("1"))), QStringLiteral("Transport not found"));
    }

    void filesAreRowsOfFicheiro()
    {
        // The second Ficheiro has no URL and still counts as a row, so users of the list must
        // allow for that.
        server->enqueueXml(soapReply("<Ficheiro>1</Ficheiro><URL>https://files.vardeno.example/File/ab-1_2.pdf</URL>"
                                     "<Ficheiro>2</Ficheiro>"));
        const auto rows = Test::waitFor(ClientService(session("FR")).files(QStringLiteral("24001")));
        QCOMPARE(sentJob(), QByteArray("<Action>Trans.Client.Files</Action><Language>FR</Language><Agenda>24001</Agenda>"));
        QCOMPARE(rows.size(), std::size_t(2));
    }

    void invoiceUsesTheReplysSession()
    {
        server->enqueueXml(soapReply("<Servidor>print.example</Servidor><Relatorio>R</Relatorio><Empresa>E</Empresa>"
                                     "<Documento>1480</Documento><Tipo_Documento>FT</Tipo_Documento><Pais>PT</Pais>"
                                     "<Sessao>reply-session</Sessao>"));
        // The address takes its session from the reply, not from the caller. The reply names no
        // language, so c carries the caller's Lingua in full, as de-DE.
        const QUrl url = Test::waitFor(ClientService(session("de-DE")).invoice(QStringLiteral("24001")));
        QCOMPARE(url.toString(QUrl::FullyEncoded),
                 QStringLiteral("https://print.example?s=reply-session&e=E&t=FT&d=1480&p=PT&c=de-DE&r=R"));
        // A Servidor without a scheme was given https above; one that names http is refused, not
        // upgraded.
        server->enqueueXml(soapReply("<Servidor>http://print.example</Servidor><Relatorio>R</Relatorio><Empresa>E</Empresa>"
                                     "<Documento>1480</Documento><Tipo_Documento>FT</Tipo_Documento><Pais>PT</Pais>"
                                     "<Sessao>s</Sessao>"));
        QCOMPARE(errorOf(ClientService(session()).invoice(QStringLiteral("24001"))), QStringLiteral("Invalid HTTPS print server"));
    }

    // A row is a draft when none of the three flags is set and Agenda holds no number other than
    // zero. Absent, n/a, 0 and 000 all count as no agenda; 17 ends the draft state without a flag,
    // and a flag ends it even with agenda 0.
    void drafts_data()
    {
        QTest::addColumn<QString>("marcado");
        QTest::addColumn<QString>("validado");
        QTest::addColumn<QString>("rejeitado");
        QTest::addColumn<QString>("agenda"); // "<absent>" for none
        QTest::addColumn<bool>("draft");
        QTest::newRow("no flags, agenda 0") << "" << "" << "" << "0" << true;
        QTest::newRow("no flags, no agenda") << "" << "" << "" << "<absent>" << true;
        QTest::newRow("agenda not a number") << "" << "" << "" << "n/a" << true;
        QTest::newRow("agenda 000") << "" << "" << "" << "000" << true;
        QTest::newRow("agenda 17") << "" << "" << "" << "17" << false;
        QTest::newRow("validated with spaces") << "" << " TRUE " << "" << "0" << false;
        QTest::newRow("sent") << "1" << "" << "" << "<absent>" << false;
        QTest::newRow("rejected") << "" << "" << "true" << "0" << false;
        QTest::newRow("yes is not a flag") << "yes" << "" << "" << "0" << true;
    }
    void drafts()
    {
        QFETCH(QString, marcado);
        QFETCH(QString, validado);
        QFETCH(QString, rejeitado);
        QFETCH(QString, agenda);
        QFETCH(bool, draft);
        StringMap row{{"Pedido", "1"}};
        // An empty cell leaves the member out of the row, so these cases test an absent flag, not
        // an empty one.
        if (!marcado.isEmpty())
            row.set("Marcado", marcado);
        if (!validado.isEmpty())
            row.set("Validado", validado);
        if (!rejeitado.isEmpty())
            row.set("Rejeitado", rejeitado);
        if (agenda != QLatin1String("<absent>"))
            row.set("Agenda", agenda);
        QCOMPARE(isDraft(row), draft);
    }

    void flags()
    {
        // Spaces around the text and letter case are ignored; yes, 0 and an absent value all read
        // as not set.
        QVERIFY(flag(QStringLiteral(" 1 ")));
        QVERIFY(flag(QStringLiteral("True")));
        QVERIFY(!flag(QStringLiteral("yes")));
        QVERIFY(!flag(QStringLiteral("0")));
        QVERIFY(!flag(std::nullopt));
    }

    void isoDates()
    {
        QCOMPARE(isoDate(QDate(2024, 3, 5)), QStringLiteral("2024-03-05"));
        // The year is padded to four digits, so 987 becomes 0987.
        QCOMPARE(isoDate(QDate(987, 12, 31)), QStringLiteral("0987-12-31"));
    }

    // An accepted address is https on the expected host, with the path File, then hex digits and
    // hyphens, an underscore, a number and a lower-case pdf extension. The refused rows change one
    // part at a time, except the last.
    void attachments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("good") << "https://files.vardeno.example/File/0a1B-ff_42.pdf" << true;
        QTest::newRow("upper-case extension") << "https://files.vardeno.example/File/0a1B-ff_42.PDF" << false;
        QTest::newRow("http") << "http://files.vardeno.example/File/ab_1.pdf" << false;
        QTest::newRow("query") << "https://files.vardeno.example/File/ab_1.pdf?x=1" << false;
        // The question mark alone makes a query present, so testing the query text for emptiness
        // would miss this; the empty user info below is the same case.
        QTest::newRow("empty query") << "https://files.vardeno.example/File/ab_1.pdf?" << false;
        QTest::newRow("fragment") << "https://files.vardeno.example/File/ab_1.pdf#p" << false;
        QTest::newRow("other host") << "https://evil.example/File/ab_1.pdf" << false;
        // The host must match whole; comparing only how it begins would let this through.
        QTest::newRow("host as a suffix") << "https://files.vardeno.example.evil.example/File/ab_1.pdf" << false;
        QTest::newRow("user info") << "https://u@files.vardeno.example/File/ab_1.pdf" << false;
        QTest::newRow("empty user info") << "https://@files.vardeno.example/File/ab_1.pdf" << false;
        QTest::newRow("other port") << "https://files.vardeno.example:8443/File/ab_1.pdf" << false;
        QTest::newRow("port 80") << "https://files.vardeno.example:80/File/ab_1.pdf" << false;
        // 443 is the default port of https, so this names the same server. The text is compared
        // whole, so the result must keep the port.
        QTest::newRow("https port written") << "https://files.vardeno.example:443/File/ab_1.pdf" << true;
        QTest::newRow("no number") << "https://files.vardeno.example/File/ab_.pdf" << false;
        QTest::newRow("not hex") << "https://files.vardeno.example/File/xyz_1.pdf" << false;
        QTest::newRow("deeper path") << "https://files.vardeno.example/File/a/ab_1.pdf" << false;
        QTest::newRow("not a URI") << "not an address" << false;
    }
    void attachments()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        try {
            QCOMPARE(attachmentUri(text).toString(), text);
            QVERIFY(accepted);
        } catch (const FormatError& error) {
            QVERIFY2(!accepted, qPrintable(text));
            QCOMPARE(error.message(), QStringLiteral("Invalid freight attachment"));
        }
    }

    void attachmentHostIsTheBuildSetting()
    {
        // The variable replaces the usual host and does not add a second one: the address accepted
        // above is refused while it is set.
        qputenv("VARDENO_FILE_HOST", "docs.other.example");
        QCOMPARE(attachmentUri(QStringLiteral("https://docs.other.example/File/ab_1.pdf")).host(), QStringLiteral("docs.other.example"));
        QVERIFY_THROWS_EXCEPTION(FormatError, attachmentUri(QStringLiteral("https://files.vardeno.example/File/ab_1.pdf")));
    }
};

QTEST_GUILESS_MAIN(TestClientService)
#include "test_client_service.moc"
