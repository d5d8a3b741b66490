/*
 * Exercises CustomerSoap over real local sockets: the exact bytes of the envelope, the ids that
 * mark each call, the address used, and how replies and failures turn into results or errors. A
 * call reads the process-wide endpoint and the static time limit, so both are reset before each
 * test. Failures are told apart by exception type through errorOf, and a successful reply is read
 * back through CustomerSoap::value.
 */
#include "core/connection_error.h"
#include "core/service_error.h"
#include "core/timeout_error.h"
#include "scripted_http_server.h"
#include "wait_for.h"
#include "service/api_endpoint.h"
#include "service/com_id.h"
#include "service/soap_client.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <chrono>

class TestCustomerSoap : public QObject {
    Q_OBJECT

    ScriptedHttpServer* server = nullptr;

    // Names timeouts and lost connections by type, so tests do not depend on their wording. The
    // AppError handler must stay last: placed first, it would take any type derived from it and
    // return the message instead of the marker.
    template <typename T>
    static QString errorOf(QCoro::Task<T>&& task)
    {
        try {
            Test::waitFor(std::move(task));
        } catch (const TimeoutError&) {
            return QStringLiteral("<timeout>");
        } catch (const ConnectionError&) {
            return QStringLiteral("<connection>");
        } catch (const AppError& error) {
            return error.message();
        }
        return QStringLiteral("<success>");
    }

private slots:
    void init()
    {
        server = new ScriptedHttpServer(this);
        ApiEndpoint::current().set(server->url());
        // The limit is static and two tests shorten it, so without this line their value would
        // reach the tests after them.
        CustomerSoap::timeLimit = std::chrono::seconds(30);
    }
    void cleanup() { delete server; }

    void sendsTheExactEnvelopeAndHeaders()
    {
        server->enqueueXml(soapReply("<Ok>yes</Ok>"));
        CustomerSoap soap;
        const XmlDocument reply = Test::waitFor(soap.call(
            QStringLiteral("Trans.Client.History"),
            StringMap{{"Language", "GB"}, {"Data_Inicio", "2024-03-05"}, {"Note", "a&b<c>]]>\x01 ç"}},
            QStringLiteral("11111111-2222-3333-4444-555555555555")));
        QCOMPARE(CustomerSoap::value(reply, QStringLiteral("Ok")), QStringLiteral("yes"));

        QCOMPARE(server->requests().size(), 1);
        const auto& request = server->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/service.asmx"));
        QCOMPARE(request.header("SOAPAction"), QByteArray("http://platform.vardeno.example/Mob"));
        QCOMPARE(request.header("Content-Type"), QByteArray("text/xml; charset=utf-8"));

        static const QRegularExpression comId(QStringLiteral("ComId=\"vardeno-([0-9]+)\""));
        const QString body = QString::fromUtf8(request.body);
        const auto match = comId.match(body);
        QVERIFY(match.hasMatch());
        const qint64 micros = match.captured(1).toLongLong();
        const qint64 nowMicros = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000;
        // The id comes from the clock and cannot be known beforehand, so it is read back and must
        // lie within 60 seconds, counted in microseconds.
        QVERIFY(qAbs(nowMicros - micros) < 60'000'000);

        // With the id put back in, the whole body is compared byte for byte. The empty xmlns takes
        // the job's elements out of the Mob namespace.
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
            "<soap:Body><Mob xmlns=\"http://platform.vardeno.example/\">\n"
            "<Session>11111111-2222-3333-4444-555555555555</Session><job><xml xmlns=\"\" ComId=\"vardeno-"
            + QByteArray::number(micros)
            + "\">\n"
              "<Action>Trans.Client.History</Action><Language>GB</Language><Data_Inicio>2024-03-05</Data_Inicio>"
              "<Note>a&amp;b&lt;c>]]&gt; \xC3\xA7</Note></xml></job>\n"
              "</Mob></soap:Body></soap:Envelope>";
        QCOMPARE(request.body, expected);
    }

    void comIdIsTheCurrentMicrosecondAndNeverRepeats()
    {
        const auto nowMicros = [] {
            return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
        // Taken alone, the id is the current microsecond, not a millisecond times 1000.
        QTest::qWait(2);
        // The id must fall between two readings of the same clock. A millisecond value times 1000
        // would fail: with before ending in 123456 it would end in 123000, which is too small.
        const qint64 before = nowMicros();
        const qint64 alone = ComId::next();
        const qint64 after = nowMicros();
        QVERIFY2(before <= alone && alone <= after, qPrintable(QStringLiteral("%1 not in [%2, %3]").arg(alone).arg(before).arg(after)));

        // Two calls started together carry different ids.
        server->enqueueXml(soapReply("<Ok/>"));
        server->enqueueXml(soapReply("<Ok/>"));
        CustomerSoap first;
        CustomerSoap second;
        // Both calls are started before either is awaited, so the ids are taken almost at the same
        // moment, when a bare clock reading could repeat.
        auto firstCall = first.call(QStringLiteral("X"), {});
        auto secondCall = second.call(QStringLiteral("X"), {});
        Test::waitFor(std::move(firstCall));
        Test::waitFor(std::move(secondCall));
        QCOMPARE(server->requests().size(), 2);
        static const QRegularExpression comId(QStringLiteral("ComId=\"vardeno-([0-9]+)\""));
        const QString a = comId.match(QString::fromUtf8(server->requests().at(0).body)).captured(1);
        const QString b = comId.match(QString::fromUtf8(server->requests().at(1).body)).captured(1);
        QVERIFY(!a.isEmpty() && !b.isEmpty());
        QVERIFY2(a != b, qPrintable(a));
    }

    void sendsTheNilSessionByDefault()
    {
        server->enqueueXml(soapReply("<Ok/>"));
        CustomerSoap soap;
        Test::waitFor(soap.call(QStringLiteral("X"), {}));
        QVERIFY(server->requests().first().body.contains("<Session>00000000-0000-0000-0000-000000000000</Session>"));
    }

    void readsTheEndpointAtEachCall()
    {
        ScriptedHttpServer other;
        other.enqueueXml(soapReply("<Ok/>"));
        CustomerSoap soap;
        // The client exists before the endpoint changes, so one that kept the address from its
        // construction would reach the first server.
        ApiEndpoint::current().set(other.url());
        Test::waitFor(soap.call(QStringLiteral("X"), {}));
        QCOMPARE(other.requests().size(), 1);
        QCOMPARE(server->requests().size(), 0);
    }

    // A fault's text is used even with status 500, while a 500 whose HTML is not well-formed gives
    // the general message. Well-formed XML with 404 and no fault reports the status number. The
    // Latin-1 byte E3 is not valid UTF-8 here, so the reply is refused despite status 200 and not
    // repaired.
    void faultAndStatusReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fault with 500") << 500 << QByteArray("text/xml; charset=utf-8")
                                        << soapReply("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Ação desconhecida</faultstring></soap:Fault>")
                                        << QStringLiteral("Ação desconhecida");
        QTest::newRow("html with 500") << 500 << QByteArray("text/html") << QByteArray("<html><body><h1>Error<br></h1></body></html>")
                                       << QStringLiteral("O serviço não devolveu uma resposta válida.");
        QTest::newRow("404 xml") << 404 << QByteArray("text/xml") << QByteArray("<r/>")
                                 << QStringLiteral("Não foi possível contactar o serviço (404).");
        QTest::newRow("latin-1 bytes under a utf-8 label") << 200 << QByteArray("text/xml; charset=utf-8") << QByteArray("<r>Jo\xE3o</r>")
                                                           << QStringLiteral("O serviço não devolveu uma resposta válida.");
        QTest::newRow("service message") << 200 << QByteArray("text/xml; charset=utf-8") << soapReply("<Error>Sessão inválida.</Error>")
                                         << QStringLiteral("Sessão inválida.");
    }
    void faultAndStatusReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        server->enqueue({status, {{"Content-Type", contentType}}, body, 0, {}, 0});
        CustomerSoap soap;
        QCOMPARE(errorOf(soap.call(QStringLiteral("X"), {})), expected);
    }

    void timesOutAfterTheWholeExchangeLimit()
    {
        CustomerSoap::timeLimit = std::chrono::milliseconds(150);
        // The reply waits 1500 ms against a limit of 150 ms; ending before 1200 ms shows that the
        // limit stopped the call, not the reply.
        server->enqueue({200, {{"Content-Type", "text/xml"}}, soapReply("<Ok/>"), 1500, {}, 0});
        CustomerSoap soap;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(errorOf(soap.call(QStringLiteral("X"), {})), QStringLiteral("<timeout>"));
        QVERIFY(clock.elapsed() < 1200);
    }

    void slowTrickleStillTimesOut()
    {
        // A server that keeps sending keeps an inactivity limit alive; the deadline must not.
        CustomerSoap::timeLimit = std::chrono::milliseconds(300);
        // With 50 ms between 41 chunks the reply takes about two seconds, well past the 300 ms
        // limit, yet it is never silent for long.
        ScriptedHttpServer::Reply reply{200, {{"Content-Type", "text/xml"}}, "<r>", 0, {}, 50};
        for (int i = 0; i < 40; ++i)
            reply.chunks.append("<a/>");
        reply.chunks.append("</r>");
        server->enqueue(reply);
        CustomerSoap soap;
        QCOMPARE(errorOf(soap.call(QStringLiteral("X"), {})), QStringLiteral("<timeout>"));
    }

    void refusedConnectionIsAConnectionError()
    {
        // Port 0 lets the system pick a free port; closing the probe leaves that port with no
        // listener, so the connection is refused at once.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        ApiEndpoint::current().set(QUrl(QStringLiteral("http://127.0.0.1:%1/service.asmx").arg(port)));
        CustomerSoap soap;
        QCOMPARE(errorOf(soap.call(QStringLiteral("X"), {})), QStringLiteral("<connection>"));
    }
};

QTEST_GUILESS_MAIN(TestCustomerSoap)
#include "test_customer_soap.moc"
