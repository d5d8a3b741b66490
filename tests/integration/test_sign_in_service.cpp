/*
 * Drives the ordinary sign-in and the test-enterprise sign-in against a local scripted HTTP
 * server, checking the request text and the record or error that comes back. A case queues a
 * reply, runs the call to its end and then reads the requests the server recorded.
 * AppState::testApiSelected and the current ApiEndpoint are shared by the whole process, so init
 * resets both. The test sign-in goes out when the flag is set and the current endpoint is the test
 * one, which its cases arrange through VARDENO_TEST_HOST.
 */
#include "core/app_state.h"
#include "core/format_error.h"
#include "core/service_error.h"
#include "soap_fixtures.h"
#include "wait_for.h"
#include "service/api_endpoint.h"
#include "service/test_session.h"
#include "service/transport_service.h"

#include <QTest>

namespace {

const QByteArray goodSession = SoapFixtures::session;
using SoapFixtures::loginReply;

using Test::errorOf;

} // namespace

class TestSignInService : public QObject {
    Q_OBJECT

    ScriptedHttpServer* server = nullptr;

private slots:
    void init()
    {
        server = new ScriptedHttpServer(this);
        // Static state outlives a case: the test sign-in cases leave this true, which would
        // otherwise carry over to whatever runs next.
        AppState::testApiSelected = false;
        ApiEndpoint::current().set(server->url());
    }
    void cleanup()
    {
        delete server;
        // The environment belongs to the process, so a later case would inherit the address of a
        // server that has just been deleted.
        qunsetenv("VARDENO_TEST_HOST");
    }

    void normalSignInBuildsTheRecord()
    {
        // The spaces around the address and the password are deliberate: the request must carry
        // them as typed, with the ampersand escaped, while the record holds the address without
        // them.
        server->enqueueXml(loginReply(goodSession, "42", "ACME"));
        const StringMap record = Test::waitFor(TransportService::login(QStringLiteral(" ana@acme.example "), QStringLiteral(" p&ss ")));

        const QByteArray body = server->requests().first().body;
        QVERIFY(body.contains("<Action>Entity.User.Login</Action><Services>VardenoApp</Services>"
                              "<Email> ana@acme.example </Email><Password> p&amp;ss </Password><CelularId>Mobile</CelularId>"));
        QVERIFY(body.contains("<Session>00000000-0000-0000-0000-000000000000</Session>"));

        // keys() is compared as an ordered list, so a moved, missing or additional key fails.
        const std::vector<QString> keys{"Sessao", "Entity", "User", "Email", "Empresa", "Server", "Name", "Level", "Country", "VatNumber", "Lingua"};
        QCOMPARE(record.keys(), keys);
        QCOMPARE(record.value("Sessao"), std::optional<QString>(QString::fromLatin1(goodSession)));
        QCOMPARE(record.value("Email"), std::optional<QString>("ana@acme.example"));
        QCOMPARE(record.value("Empresa"), std::optional<QString>("ACME"));
        QCOMPARE(record.value("Level"), std::optional<QString>("7"));
        QCOMPARE(record.value("Lingua"), std::optional<QString>("GB"));
    }

    void normalSignInRefusesBadSessions_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        const QString refused = QStringLiteral("O login não devolveu uma sessão válida da entidade.");
        QTest::newRow("nil guid") << loginReply("00000000-0000-0000-0000-000000000000", "42", "ACME") << refused;
        // The last group has 10 digits where a GUID has 12.
        QTest::newRow("not a guid") << loginReply("A1B2C3D4-0000-4abc-8def-0123456789", "42", "ACME") << refused;
        QTest::newRow("guid with braces") << loginReply("{" + goodSession + "}", "42", "ACME") << refused;
        QTest::newRow("entity zero") << loginReply(goodSession, "0", "ACME") << refused;
        QTest::newRow("entity not a number") << loginReply(goodSession, "4x", "ACME") << refused;
        QTest::newRow("enterprise unknown") << loginReply(goodSession, "42", "?") << refused;
        QTest::newRow("enterprise empty") << loginReply(goodSession, "42", "") << refused;
        // Error 1 next to a valid session must be read as a wrong password, so the error is judged
        // before the session.
        QTest::newRow("wrong password wins") << soapReply("<Error>1</Error><Session>" + goodSession + "</Session>")
                                             << QStringLiteral("Utilizador ou senha inválidos.");
        // The success marker is what errorOf gives for a call that ends without an exception; the
        // GUID's letters may come in either case.
        QTest::newRow("lower-case guid accepted") << loginReply(goodSession.toLower(), "42", "ACME") << QStringLiteral("<success>");
    }
    void normalSignInRefusesBadSessions()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        server->enqueueXml(reply);
        QCOMPARE(errorOf(TransportService::login(QStringLiteral("a"), QStringLiteral("b"))), expected);
    }

    void testSignInNeedsTheTestEndpoint()
    {
        AppState::testApiSelected = false;
        QCOMPARE(errorOf(TestAccess::open(QStringLiteral("pt-PT"), QStringLiteral("test"), QStringLiteral("test"))),
                 QStringLiteral("Test API not selected"));
        AppState::testApiSelected = true; // selected, but the endpoint is not the test one
        QCOMPARE(errorOf(TestAccess::open(QStringLiteral("pt-PT"), QStringLiteral("test"), QStringLiteral("test"))),
                 QStringLiteral("Test API not selected"));
        // Both refusals come before anything is sent.
        QCOMPARE(server->requests().size(), 0);
    }

    void testSignIn_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("expected");
        const QString refused = QStringLiteral("Test entity session not confirmed");
        // The enterprise name is matched whatever its case, so X passes where ACME is refused.
        QTest::newRow("upper-case X accepted") << loginReply(goodSession, "9", "X") << QStringLiteral("<success>");
        QTest::newRow("not the test enterprise") << loginReply(goodSession, "9", "ACME") << refused;
        QTest::newRow("level 8") << loginReply(goodSession, "9", "x", "8") << refused;
        QTest::newRow("nil session") << loginReply("00000000-0000-0000-0000-000000000000", "9", "x") << refused;
        QTest::newRow("entity negative") << loginReply(goodSession, "-9", "x") << refused;
    }
    void testSignIn()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, expected);
        // Has to be set before ApiEndpoint::test() is called two lines down, so that the test
        // endpoint leads to the local server.
        qputenv("VARDENO_TEST_HOST", server->url().toString().toUtf8());
        AppState::testApiSelected = true;
        ApiEndpoint::current().set(ApiEndpoint::test());
        server->enqueueXml(reply);
        // The padded address must reach the server as given, and the request is checked in the
        // refused rows too.
        QCOMPARE(errorOf(TestAccess::open(QStringLiteral("pt-PT"), QStringLiteral(" test "), QStringLiteral("test"))), expected);
        QVERIFY(server->requests().first().body.contains(
            "<Action>Trans.Test.Login</Action><Profile>Client</Profile><Email> test </Email><Password>test</Password>"));
    }

    void testRecordKeepsTheStoredLanguage()
    {
        qputenv("VARDENO_TEST_HOST", server->url().toString().toUtf8());
        AppState::testApiSelected = true;
        ApiEndpoint::current().set(ApiEndpoint::test());
        server->enqueueXml(loginReply(goodSession, "9", "X"));
        const StringMap record = Test::waitFor(TestAccess::open(QStringLiteral("pt-PT"), QStringLiteral("test"), QStringLiteral("test")));
        const std::vector<QString> keys{"Sessao", "User", "Email", "Name", "Empresa", "Entity", "Server", "Level", "Country", "Lingua", "Test", "Partner"};
        QCOMPARE(record.keys(), keys);
        // The reply says X and the record stores x; the language is the one passed to open.
        QCOMPARE(record.value("Empresa"), std::optional<QString>("x"));
        QCOMPARE(record.value("Lingua"), std::optional<QString>("pt-PT"));
        QCOMPARE(record.value("Test"), std::optional<QString>("1"));
        QCOMPARE(record.value("Partner"), std::optional<QString>("0"));
    }
};

QTEST_GUILESS_MAIN(TestSignInService)
#include "test_sign_in_service.moc"
