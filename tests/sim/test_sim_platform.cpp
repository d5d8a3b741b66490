/*
 * Checks the simulated platform's sign-in, SOAP faults, injected faults, request parsing, summary
 * tiles and HTTP server. Most tests build a SimPlatform of their own and read its replies through
 * SimCall with no network in between; the last one binds a loopback port and talks to it with an
 * HTTP client. Injected faults are tested in two halves: withFault() reworks a finished answer,
 * while FaultPlan decides which fault is due next. No platform is shared, so a request cancelled
 * or a transport completed in one test does not reach another.
 */
#include "sim_call.h"
#include "soap_request.h"
#include "sim_server.h"

#include <QTest>

#include <httplib.h>
#include <thread>

class TestSimPlatform : public QObject {
    Q_OBJECT

private slots:
    void signInOpensASession()
    {
        SimPlatform platform{SimSettings{}};
        // The address is sent partly in capitals, so the account has to be found regardless of
        // case.
        const HttpAnswer answer = SimCall::call(platform, "Entity.User.Login",
                                                {{"Services", "VardenoApp"}, {"Email", "ANA.LOPES@granitos-norte.example"},
                                                 {"Password", "demo-7"}, {"CelularId", "Mobile"}});
        QCOMPARE(answer.status, 200);
        // A good sign-in carries an Error element too, with the value 0; the finance actions
        // instead leave it out when they succeed.
        QCOMPARE(SimCall::value(answer.body, "Error"), std::string("0"));
        QCOMPARE(SimCall::value(answer.body, "level"), std::string("7"));
        QCOMPARE(SimCall::value(answer.body, "Enterprise"), std::string("GRN"));
        QCOMPARE(SimCall::value(answer.body, "Session").size(), std::size_t(36));
        // The session in the reply must also lead back to an account on the platform, or later
        // calls could not use it.
        QVERIFY(platform.accounts().bySession(SimCall::value(answer.body, "Session")).has_value());
    }

    void wrongPasswordIsErrorOne()
    {
        SimPlatform platform{SimSettings{}};
        const HttpAnswer answer = SimCall::call(platform, "Entity.User.Login",
                                                {{"Email", "ana.lopes@granitos-norte.example"}, {"Password", "nope"}});
        QCOMPARE(SimCall::value(answer.body, "Error"), std::string("1"));
        // A refused sign-in leaves the Session element out altogether; an empty one would be
        // counted and fail here.
        QCOMPARE(SimCall::count(answer.body, "Session"), 0);
    }

    // The configured test word serves as both name and password, but only for Trans.Test.Login.
    // The ordinary sign-in has to refuse the same pair.
    void testAccountOnlyOnTheTestAction()
    {
        SimSettings settings;
        settings.testWord = "abcd";
        SimPlatform platform{settings};
        const auto normal = SimCall::call(platform, "Entity.User.Login", {{"Email", "abcd"}, {"Password", "abcd"}});
        QCOMPARE(SimCall::value(normal.body, "Error"), std::string("1"));
        const auto test = SimCall::call(platform, "Trans.Test.Login", {{"Profile", "Client"}, {"Email", "abcd"}, {"Password", "abcd"}});
        QCOMPARE(SimCall::value(test.body, "Enterprise"), std::string("X"));
        QCOMPARE(SimCall::value(test.body, "level"), std::string("7"));
    }

    void unknownActionIsASoapFault()
    {
        SimPlatform platform{SimSettings{}};
        const auto answer = SimCall::call(platform, "Trans.Nothing", {});
        // A wrong password gets an Error value in a normal reply, but an action that does not
        // exist is a SOAP fault, which SOAP 1.1 sends with status 500.
        QCOMPARE(answer.status, 500);
        QVERIFY(!SimCall::value(answer.body, "faultstring").empty());
    }

    void wrongSoapActionIsASoapFault()
    {
        SimPlatform platform{SimSettings{}};
        // Goes to answerSoap() directly, because SimCall::call() has no parameter for the
        // SOAPAction. The envelope names a real action, so the header alone causes the fault, and
        // the text must say so.
        const auto answer = platform.answerSoap("urn:other", SimCall::envelope("Entity.User.Login", {}));
        QCOMPARE(answer.status, 500);
        QVERIFY(SimCall::value(answer.body, "faultstring").find("SOAPAction") != std::string::npos);
    }

    void malformedBodyIsASoapFault()
    {
        SimPlatform platform{SimSettings{}};
        // The body stops in the middle of a tag, so there is no action to read from it, yet the
        // reply must still hold one faultstring.
        const auto answer = platform.answerSoap("http://platform.vardeno.example/Mob", "<soap:Envelope><soap:Bo");
        QCOMPARE(answer.status, 500);
        QCOMPARE(SimCall::count(answer.body, "faultstring"), 1);
    }

    // Two kinds change the status to 500. The other three keep 200, so a client can notice them
    // only by the content type or the body.
    void faultsChangeTheAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("contentType");
        QTest::newRow("soap fault") << "soap-fault" << 500 << "text/xml; charset=utf-8";
        QTest::newRow("html") << "html-500" << 500 << "text/html";
        QTest::newRow("truncated") << "truncated" << 200 << "text/xml; charset=utf-8";
        QTest::newRow("latin1") << "latin1" << 200 << "text/xml";
        QTest::newRow("error text") << "error-text" << 200 << "text/xml; charset=utf-8";
    }
    void faultsChangeTheAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, contentType);
        SimPlatform platform{SimSettings{}};
        Fault fault;
        // The result is dereferenced at once, so the table may hold only names that kindNamed()
        // knows.
        fault.kind = *Fault::kindNamed(kind.toStdString());
        fault.text = "Serviço em manutenção";
        // A good sign-in reply is the starting point. withFault() takes the answer as an argument,
        // so no fault plan is involved.
        const HttpAnswer normal = SimCall::call(platform, "Entity.User.Login", {{"Email", "ana.lopes@granitos-norte.example"}, {"Password", "demo-7"}});
        const HttpAnswer faulty = SimPlatform::withFault(normal, fault);
        QCOMPARE(faulty.status, status);
        QCOMPARE(QString::fromStdString(faulty.contentType), contentType);
        // SimCall::value() gives this marker for a body that does not parse, which is what cutting
        // the reply short must lead to.
        if (kind == "truncated")
            QCOMPARE(SimCall::value(faulty.body, "Session"), std::string("<not xml>"));
        // In UTF-8 the byte C3 opens the two-byte letters from À to ÿ: ç is C3 A7 there but the
        // single byte E7 in Latin-1. None may be left after the conversion.
        if (kind == "latin1")
            QCOMPARE(faulty.body.find("\xC3"), std::string::npos);
        // These two kinds carry the fault's own text to the client, accents included.
        if (kind == "error-text" || kind == "soap-fault")
            QVERIFY(faulty.body.find("Serviço em manutenção") != std::string::npos);
    }

    // Names and descriptions grow to 66 characters; everything else, empty
    // names among it, stays as it was, and the reply is still one XML document.
    void longNamesStretchOnlyNames()
    {
        SimPlatform platform{SimSettings{}};
        const HttpAnswer login = SimCall::call(platform, "Entity.User.Login", {{"Email", "ana.lopes@granitos-norte.example"}, {"Password", "demo-7"}});
        const std::string session = SimCall::value(login.body, "Session");
        // This action is sent its language as Lingua, where the other calls here use Language.
        const HttpAnswer normal = SimCall::call(platform, "Trans.Client.History", {{"Data_Inicio", "2026-09-01"}, {"Data_Fim", "2026-12-31"}, {"Lingua", "PT"}}, session);
        Fault fault;
        fault.kind = *Fault::kindNamed("long-names");
        const HttpAnswer faulty = SimPlatform::withFault(normal, fault);
        const std::string longName = "Sociedade Transformadora de Granitos e Mármores do Alto Minho, Lda";
        // QString counts the á as one character; the std::string holds it in two bytes and would
        // report 67.
        QCOMPARE(QString::fromStdString(longName).size(), 66);
        // Empty names stay empty, so there must be a filled one to stretch or the next check would
        // prove nothing.
        QVERIFY(!SimCall::value(normal.body, "Nome_Origem").empty());
        QCOMPARE(SimCall::value(faulty.body, "Nome_Origem"), longName);
        QCOMPARE(SimCall::value(faulty.body, "Cidade_Destino"), longName);
        QCOMPARE(SimCall::value(faulty.body, "Agenda"), SimCall::value(normal.body, "Agenda"));
        QCOMPARE(SimCall::count(faulty.body, "Agenda"), SimCall::count(normal.body, "Agenda"));
    }

    void nextFaultsRunOutAndTheStandingOneReturns()
    {
        FaultPlan plan;
        Fault slow;
        slow.delayMs = 5;
        plan.setStanding(slow);
        Fault html;
        html.kind = Fault::Kind::html500;
        // The queued fault goes before the standing one for exactly two calls of take(); the third
        // call falls back to the standing fault.
        plan.setNext(html, 2);
        QCOMPARE(int(plan.take().kind), int(Fault::Kind::html500));
        QCOMPARE(int(plan.take().kind), int(Fault::Kind::html500));
        const Fault after = plan.take();
        // The standing fault sets only a delay, so its kind is none, and the 5 ms are what tell it
        // apart from no fault at all.
        QCOMPARE(int(after.kind), int(Fault::Kind::none));
        QCOMPARE(after.delayMs, 5);
    }

    void parsesParametersInOrderAndKeepsNestedMarkup()
    {
        const std::string body = "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                 "<soap:Body><Mob xmlns=\"urn:x\"><Session>s-1</Session><job><xml xmlns=\"\" ComId=\"profile-9\">"
                                 "<Action>Trans.Profile.Save</Action><Language>GB</Language>"
                                 "<Profile><Address><Id>18</Id><Morada1>Rua &amp; Largo &#231;</Morada1></Address></Profile>"
                                 "</xml></job></Mob></soap:Body></soap:Envelope>";
        std::string error;
        const auto request = SoapRequest::parse(body, error);
        QVERIFY2(request.has_value(), error.c_str());
        QCOMPARE(request->session, std::string("s-1"));
        QCOMPARE(request->comId, std::string("profile-9"));
        QCOMPARE(request->action, std::string("Trans.Profile.Save"));
        // Only Language and Profile count as parameters: Action goes into a field of its own, and
        // Address with its children stays inside Profile.
        QCOMPARE(request->parameters.size(), std::size_t(2));
        QCOMPARE(request->parameters[0].first, std::string("Language"));
        // Nested markup comes back as XML text, so the ampersand stays escaped, while the numeric
        // reference 231 turns into the UTF-8 bytes of ç.
        QCOMPARE(request->param("Profile"), std::string("<Address><Id>18</Id><Morada1>Rua &amp; Largo \xC3\xA7</Morada1></Address>"));
    }

    void summaryTilesFollowTheRequestsAndTheDebt()
    {
        SimPlatform platform{SimSettings{}};
        const std::string session = SimCall::signIn(platform);
        // Sends a new Summary request on each use, so the tiles read after the cancel show the new
        // state.
        auto tile = [&](const char* name) {
            return SimCall::value(SimCall::call(platform, "Trans.Client.Summary", {{"Language", "PT"}}, session).body, name);
        };
        // A draft: no flags and no transport yet.
        pugi::xml_document list;
        QVERIFY(list.load_string(SimCall::call(platform, "Trans.Client.Requests", {{"Language", "PT"}}, session).body.c_str()));
        std::string draft;
        int drafts = 0;
        // Replies are flat: a request starts at its Pedido element, and its fields are the
        // siblings up to the next Pedido.
        for (auto node : list.select_nodes("//*[local-name()='Pedido']")) {
            std::string agenda, marcado, validado, rejeitado;
            for (auto sibling = node.node().next_sibling(); sibling && std::string(sibling.name()) != "Pedido"; sibling = sibling.next_sibling()) {
                const std::string name = sibling.name();
                if (name == "Agenda") agenda = sibling.text().get();
                if (name == "Marcado") marcado = sibling.text().get();
                if (name == "Validado") validado = sibling.text().get();
                if (name == "Rejeitado") rejeitado = sibling.text().get();
            }
            // An Agenda that is empty or 0 means that no transport is planned. The last draft
            // found is kept as the one to cancel.
            if (marcado != "true" && validado != "true" && rejeitado != "true" && (agenda.empty() || agenda == "0")) {
                ++drafts;
                draft = node.node().text().get();
            }
        }
        // Without a draft there would be nothing to cancel below.
        QVERIFY(drafts > 0);
        QCOMPARE(tile("Rascunhos"), std::to_string(drafts));
        const HttpAnswer cancelled = SimCall::call(platform, "Trans.Client.Cancel", {{"Language", "PT"}, {"Pedido", draft}}, session);
        QCOMPARE(SimCall::value(cancelled.body, "Pedido"), draft);
        QCOMPARE(tile("Rascunhos"), std::to_string(drafts - 1));
        QVERIFY(!tile("Divida").empty());
        QVERIFY(tile("Divida") != "0.00");
    }

    void listensOnLoopbackOnly()
    {
        // Loopback is accepted in its IPv4 and IPv6 forms. The all-interfaces address and a local
        // network address are refused, since other machines could reach them.
        QVERIFY(SimServer::isLoopback("127.0.0.1"));
        QVERIFY(SimServer::isLoopback("::1"));
        QVERIFY(!SimServer::isLoopback("0.0.0.0"));
        QVERIFY(!SimServer::isLoopback("192.168.1.10"));
        SimPlatform platform{SimSettings{}};
        SimServer server(platform);
        // Port 0 lets the system pick a free port, which port() then reports. A refused bind must
        // not keep the same server from binding afterwards.
        QVERIFY(!server.bind("0.0.0.0", 0));
        QVERIFY(server.bind("127.0.0.1", 0));
        QVERIFY(server.port() > 0);
    }

    void advanceControlAnswersTheNewStatus_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        // 24046 loads today: in progress, then completed, then nothing further.
        QTest::newRow("number as text") << QByteArray(R"({"transport":"24046"})") << 200
                                        << QByteArray(R"({"description":"Finalizado","status":"F","transport":"24046"})");
        // The number may be sent as JSON text or as a JSON number; the answer gives it as text in
        // both cases.
        QTest::newRow("number as number") << QByteArray(R"({"transport":24046})") << 200
                                          << QByteArray(R"({"description":"Finalizado","status":"F","transport":"24046"})");
        QTest::newRow("unknown transport") << QByteArray(R"({"transport":"1"})") << 404 << QByteArray("unknown transport");
        QTest::newRow("no transport") << QByteArray(R"({"kind":"x"})") << 400 << QByteArray("no transport");
        // A bare number is not an object with a transport in it, so it is answered like a missing
        // one.
        QTest::newRow("not json") << QByteArray("24046") << 400 << QByteArray("no transport");
    }
    void advanceControlAnswersTheNewStatus()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        SimPlatform platform{SimSettings{}};
        SimServer server(platform);
        // Binding comes before the thread starts, because the client needs the port that was
        // picked.
        QVERIFY(server.bind("127.0.0.1", 0));
        std::thread serving([&server] { server.run(); });
        httplib::Client client("127.0.0.1", server.port());
        const auto result = client.Post("/control/advance", body.toStdString(), "application/json");
        const auto again = client.Post("/control/advance", body.toStdString(), "application/json");
        // The server is stopped and its thread joined before the first check. A failing check
        // returns from the test at once, and destroying a std::thread that is still joinable ends
        // the program.
        server.stop();
        serving.join();
        // The result is empty when no HTTP reply came back, so this has to pass before it is
        // dereferenced.
        QVERIFY(result);
        QCOMPARE(result->status, status);
        QCOMPARE(QByteArray::fromStdString(result->body), answer);
        // A completed transport stays completed.
        QVERIFY(again);
        // Only the successful rows differ the second time, 200 and then 409. Refused requests
        // change nothing and give the same 404 or 400 again.
        QCOMPARE(again->status, status == 200 ? 409 : status);
    }
};

// No application object is needed: the server runs in a plain thread and the HTTP client blocks
// until its reply is there.
QTEST_APPLESS_MAIN(TestSimPlatform)
#include "test_sim_platform.moc"
