/*
 * Checks how ApiEndpoint turns typed text into a service address and when it announces a change. A
 * table of addresses feeds one test, which expects either the finished address or a FormatError.
 * Another test works on the shared current() endpoint and counts its signals.
 */
#include "core/format_error.h"
#include "service/api_endpoint.h"

#include <QSignalSpy>
#include <QTest>

class TestApiEndpoint : public QObject {
    Q_OBJECT

private slots:
    void parses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("https");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("host, https") << "h" << true << "https://h/service.asmx";
        QTest::newRow("host, http") << "h" << false << "http://h/service.asmx";
        QTest::newRow("scheme wins over flag") << "http://h" << true << "http://h/service.asmx";
        QTest::newRow("https scheme with http flag") << "https://h" << false << "https://h/service.asmx";
        // Slashes at the end of the path are dropped before the page name is added, so /api//
        // gives /api/service.asmx, and the port is kept.
        QTest::newRow("trailing slashes, port") << "https://h:8443/api//" << true << "https://h:8443/api/service.asmx";
        QTest::newRow("own asmx page kept") << "https://h/Mob.ASMX" << false << "https://h/Mob.ASMX";
        QTest::newRow("root path") << "https://h/" << true << "https://h/service.asmx";
        QTest::newRow("spaces trimmed") << "  h  " << true << "https://h/service.asmx";
        QTest::newRow("query refused") << "https://h/service.asmx?wsdl" << true << "";
        // The mark alone is enough to refuse the address, even with nothing after it; the lone @
        // further down is treated the same way.
        QTest::newRow("bare question mark refused") << "https://h/service.asmx?" << true << "";
        QTest::newRow("fragment refused") << "https://h/#x" << true << "";
        QTest::newRow("ftp refused") << "ftp://h" << true << "";
        QTest::newRow("user info refused") << "https://u@h" << true << "";
        QTest::newRow("empty user info refused") << "https://@h" << true << "";
        QTest::newRow("blank refused") << "   " << true << "";
        QTest::newRow("dot-dot segment refused") << "https://h/a/../b" << true << "";
        QTest::newRow("no host refused") << "https:///service.asmx" << true << "";
        QTest::newRow("not a URI refused") << "http://h h" << true << "";
    }
    void parses()
    {
        QFETCH(QString, typed);
        QFETCH(bool, https);
        QFETCH(QString, expected);
        if (expected.isEmpty()) {
            try {
                ApiEndpoint::parse(typed, https);
                QFAIL("accepted an address that must be refused");
            } catch (const FormatError& error) {
                // The message is the same fixed text whatever the reason for the refusal.
                QCOMPARE(error.message(), QStringLiteral("API"));
            }
        } else {
            QCOMPARE(ApiEndpoint::parse(typed, https).toString(), expected);
        }
    }

    void notifiesOnlyOnRealChange()
    {
        ApiEndpoint& endpoint = ApiEndpoint::current();
        QSignalSpy spy(&endpoint, &ApiEndpoint::changed);
        const QUrl first = ApiEndpoint::parse(QStringLiteral("one.example"));
        const QUrl second = ApiEndpoint::parse(QStringLiteral("two.example"));
        // The shared endpoint may hold any address at this point. Setting it once and clearing the
        // spy gives a known start, so the counts below do not depend on what was there before.
        endpoint.set(first);
        spy.clear();
        endpoint.set(first);
        QCOMPARE(spy.size(), 0);
        endpoint.set(second);
        QCOMPARE(spy.size(), 1);
        // The signal carries the new address as its first argument.
        QCOMPARE(spy.at(0).at(0).toUrl(), second);
        QCOMPARE(endpoint.value(), second);
    }
};

QTEST_APPLESS_MAIN(TestApiEndpoint)
#include "test_api_endpoint.moc"
