/*
 * Checks by table how CustomerSoap::languageCode turns language codes, whatever their case and
 * separator, into upper-case two-letter keys; Qt runs normalises once for each row of
 * normalises_data.
 */
#include "service/soap_client.h"

#include <QTest>

class TestLanguageCode : public QObject {
    Q_OBJECT

private slots:
    void normalises_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        // The region decides for some codes and not for others: en_US gives US and es_ca gives CA,
        // but pt_BR gives PT and de-AT gives DE.
        const QList<QPair<const char*, const char*>> cases = {
            {"pt-PT", "PT"}, {"pt_BR", "PT"}, {"en-GB", "GB"}, {"en_US", "US"}, {"EN", "GB"},
            {"en-us-posix", "US"}, {"es-ES", "ES"}, {"eu-ES", "EU"}, {"nb-NO", "NB"}, {"BR", "BR"},
            {"", "PT"}, {"ca", "CA"}, {"es_ca", "CA"}, {"ES-GA", "GL"}, {"es-gl", "GL"},
            {"gl_ES", "GL"}, {"ek", "EU"}, {"es-ek", "EU"}, {"de-AT", "DE"}, {"ga-IE", "GA"},
            {"fi", "FI"}, {"zz-yy-xx", "ZZ"},
        };
        for (const auto& [code, key] : cases)
            QTest::newRow(code[0] ? code : "empty") << QString::fromUtf8(code) << QString::fromUtf8(key);
    }
    void normalises()
    {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QCOMPARE(CustomerSoap::languageCode(code), key);
    }
};

QTEST_APPLESS_MAIN(TestLanguageCode)
#include "test_language_code.moc"
