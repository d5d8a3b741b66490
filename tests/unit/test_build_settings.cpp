/*
 * Checks that environment variables take precedence over the built-in addresses and are read anew
 * at each call. Both tests change the environment of the whole process, so each unsets its
 * variable at the end.
 */
#include "core/build_settings.h"
#include "service/api_endpoint.h"

#include <QTest>

class TestBuildSettings : public QObject {
    Q_OBJECT

private slots:
    void environmentWinsOverTheBuiltInValue()
    {
        qunsetenv("VARDENO_WEB_ADDRESS");
        QCOMPARE(BuildSettings::webAddress(), QStringLiteral("www.vardeno.example"));
        qputenv("VARDENO_WEB_ADDRESS", "www.other.example");
        QCOMPARE(BuildSettings::webAddress(), QStringLiteral("www.other.example"));
        // A variable that is set but empty counts as absent, so the built-in address comes back.
        qputenv("VARDENO_WEB_ADDRESS", "");
        QCOMPARE(BuildSettings::webAddress(), QStringLiteral("www.vardeno.example"));
        qunsetenv("VARDENO_WEB_ADDRESS");
    }

    void hostSettingsMakeTheServiceAddresses_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QString>("production");
        QTest::newRow("built in") << QByteArray() << "https://portal.vardeno.example/service.asmx";
        QTest::newRow("host name") << QByteArray("api.example") << "https://api.example/service.asmx";
        // A value with its own scheme keeps it, along with the port; a bare host name gets https.
        QTest::newRow("full local address") << QByteArray("http://127.0.0.1:8765") << "http://127.0.0.1:8765/service.asmx";
    }
    void hostSettingsMakeTheServiceAddresses()
    {
        QFETCH(QByteArray, host);
        QFETCH(QString, production);
        if (host.isEmpty())
            qunsetenv("VARDENO_DEFAULT_HOST");
        else
            qputenv("VARDENO_DEFAULT_HOST", host);
        QCOMPARE(ApiEndpoint::production().toString(), production);
        // The test address is the same in every row: VARDENO_DEFAULT_HOST moves production alone.
        QCOMPARE(ApiEndpoint::test().toString(), QStringLiteral("https://test.vardeno.example/service.asmx"));
        qunsetenv("VARDENO_DEFAULT_HOST");
    }
};

QTEST_APPLESS_MAIN(TestBuildSettings)
#include "test_build_settings.moc"
