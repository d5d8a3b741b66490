/*
 * Checks TransportService::combined from the request it sends to the price records it returns,
 * against the scripted server inside a PlatformFixture. The caller passes a session map; its
 * language, or the stored one, decides both the Language element sent and the way prices are
 * written. Reply rows are compared as whole field sets, so a value landing in the wrong field
 * fails the test. The reply has to be queued before the call is awaited.
 */
#include "platform_fixture.h"
#include "service/transport_service.h"
#include "wait_for.h"

#include <QTest>

using Test::errorOf;

namespace {

const QString sessionId = QStringLiteral("11111111-2222-3333-4444-555555555555");

// Builds the expected record by field name, leaving unnamed fields at their defaults, so a
// comparison also proves that nothing else was filled in. An unknown name stops the run through
// qFatal; otherwise a misspelt one would quietly weaken the test.
CombinedPrice::Fields fields(std::initializer_list<std::pair<const char*, QString>> values)
{
    CombinedPrice::Fields result;
    for (const auto& [name, value] : values) {
        const QString key = QString::fromLatin1(name);
        if (key == "combined") result.combined = value;
        else if (key == "originCity") result.originCity = value;
        else if (key == "destinationCity") result.destinationCity = value;
        else if (key == "cargoDescription") result.cargoDescription = value;
        else if (key == "price") result.price = value;
        else if (key == "quantity") result.quantity = value;
        else if (key == "originName") result.originName = value;
        else if (key == "destinationName") result.destinationName = value;
        else if (key == "originCountry") result.originCountry = value;
        else if (key == "destinationCountry") result.destinationCountry = value;
        else qFatal("unknown field %s", name);
    }
    return result;
}

} // namespace

class TestCombinedService : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;

    // Leaves out the session and the ComId ahead of Action; the session is checked separately
    // where it matters.
    QByteArray sentJob() const
    {
        const QByteArray body = platform->server->requests().last().body;
        const auto start = body.indexOf("<Action>");
        return body.mid(start, body.indexOf("</xml>") - start);
    }

private slots:
    // The fixture is rebuilt for each data row as well. The default stored language row depends on
    // that, as the row before it stores de-DE.
    void init() { platform = std::make_unique<PlatformFixture>(); }
    void cleanup() { platform.reset(); }

    // The session's Lingua comes first, then the stored language, then PT. A language code is
    // shortened for the request, en-GB to GB, while a key such as FR passes unchanged. An empty
    // Lingua is still present, so de-DE in the settings is not consulted and the result is PT, not
    // DE.
    void asksInTheLanguageOfTheSessionOrOfTheSettings_data()
    {
        QTest::addColumn<QString>("lingua");  // absent when null
        QTest::addColumn<QString>("stored");  // the stored language; absent when null
        QTest::addColumn<QByteArray>("language");
        QTest::newRow("session language code") << "en-GB" << "de-DE" << QByteArray("GB");
        QTest::newRow("session key") << "FR" << QString() << QByteArray("FR");
        QTest::newRow("stored language") << QString() << "de-DE" << QByteArray("DE");
        QTest::newRow("default stored language") << QString() << QString() << QByteArray("PT");
        QTest::newRow("empty Lingua is not absent") << "" << "de-DE" << QByteArray("PT");
    }
    void asksInTheLanguageOfTheSessionOrOfTheSettings()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, stored);
        QFETCH(QByteArray, language);
        // isNull, not isEmpty, separates an absent value from an empty one; with isEmpty the last
        // data row would test an absent Lingua instead.
        if (!stored.isNull())
            platform->preferences->setString(QStringLiteral("lang"), stored);
        StringMap session{{"Sessao", sessionId}};
        if (!lingua.isNull())
            session.set(QStringLiteral("Lingua"), lingua);

        platform->server->enqueueXml(soapReply("<Combinado>7</Combinado>"));
        Test::waitFor(TransportService::combined(session));
        QCOMPARE(sentJob(), "<Action>Trans.Combined</Action><Language>" + language + "</Language>");
        QVERIFY(platform->server->requests().last().body.contains("<Session>" + sessionId.toUtf8() + "</Session>"));
    }

    void withoutSessaoTheSessionIsEmpty()
    {
        platform->server->enqueueXml(soapReply("<Combinado>7</Combinado>"));
        Test::waitFor(TransportService::combined(StringMap{{"Lingua", "GB"}}));
        QVERIFY(platform->server->requests().last().body.contains("<Session></Session>"));
    }

    void everyRowBecomesOneRecordInReplyOrder()
    {
        // Each Combinado starts a record. The dot groups thousands and the comma marks decimals,
        // so 1.234,565 is 1234.565 and rounds to 1,234.57, and -0,005 rounds away from zero to
        // -0.01. The spaces around 9 are dropped, and Lyon after Preco shows that order inside a
        // row does not matter.
        platform->server->enqueueXml(soapReply(
            "<Lista>"
            "<Combinado>120</Combinado><Cidade_Origem>Porto</Cidade_Origem><Cidade_Destino>Madrid</Cidade_Destino>"
            "<Tipo_Carga_Descricao>Granite</Tipo_Carga_Descricao><Preco>1.234,565</Preco>"
            "<Quantidade>24 t</Quantidade><Nome_Origem>Quarry</Nome_Origem><Nome_Destino>Depot</Nome_Destino>"
            "<Pais_Origem>PT</Pais_Origem><Pais_Destino>ES</Pais_Destino>"
            "<Combinado>7</Combinado><Cidade_Origem>Braga</Cidade_Origem><Preco>não sabemos</Preco>"
            "<Combinado> 9 </Combinado><Preco>-0,005</Preco><Cidade_Destino>Lyon</Cidade_Destino>"
            "</Lista>"));
        const auto prices = Test::waitFor(TransportService::combined(StringMap{{"Lingua", "en-GB"}, {"Sessao", sessionId}}));

        QCOMPARE(prices.size(), std::size_t(3));
        QCOMPARE(prices[0].fields(), fields({{"combined", "120"},
                                             {"originCity", "Porto"},
                                             {"destinationCity", "Madrid"},
                                             {"cargoDescription", "Granite"},
                                             {"price", QString::fromUtf16(u"€1,234.57")},
                                             {"quantity", "24 t"},
                                             {"originName", "Quarry"},
                                             {"destinationName", "Depot"},
                                             {"originCountry", "PT"},
                                             {"destinationCountry", "ES"}}));
        // Missing elements are empty; an amount that does not read as money is an empty price.
        QCOMPARE(prices[1].fields(), fields({{"combined", "7"}, {"originCity", "Braga"}}));
        QCOMPARE(prices[2].fields(), fields({{"combined", "9"}, {"destinationCity", "Lyon"},
                                             {"price", QString::fromUtf16(u"-€0.01")}}));
    }

    void pricesFollowTheLanguageAsked()
    {
        platform->server->enqueueXml(soapReply("<Combinado>1</Combinado><Preco>1.234,565</Preco>"));
        const auto prices = Test::waitFor(TransportService::combined(StringMap{{"Lingua", "pt-PT"}}));
        QCOMPARE(prices.size(), std::size_t(1));
        // The same amount as in the English test, now with a decimal comma and the euro sign last.
        // Both gaps are no-break spaces, so a comparison with plain spaces would fail.
        QCOMPARE(prices[0].price(), QString::fromUtf16(u"1\u00A0234,57\u00A0€"));
    }

    void aReplyWithoutPricesIsAnEmptyList()
    {
        // A reply that is valid but has no Combinado is a normal result, not an error.
        platform->server->enqueueXml(soapReply("<Ok>1</Ok>"));
        QVERIFY(Test::waitFor(TransportService::combined(StringMap{{"Lingua", "GB"}})).empty());
    }

    void failuresOfTheCallReachTheCaller_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::newRow("service message") << soapReply("<Error>Sessão expirada.</Error>") << 200;
        QTest::newRow("server error") << QByteArray("<html>down</html>") << 500;
    }
    void failuresOfTheCallReachTheCaller()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        platform->server->enqueue({status, {{"Content-Type", "text/xml; charset=utf-8"}}, reply, 0, {}, 0});
        const QString error = errorOf(TransportService::combined(StringMap{{"Lingua", "GB"}, {"Sessao", sessionId}}));
        // Both replies must end in an error. The exact text is compared only for status 200, where
        // it comes from the service itself; for 500 this test leaves the wording open.
        QVERIFY2(error != QLatin1String("<success>"), qPrintable(error));
        if (status == 200)
            QCOMPARE(error, QStringLiteral("Sessão expirada."));
    }
};

QTEST_GUILESS_MAIN(TestCombinedService)
#include "test_combined_service.moc"
