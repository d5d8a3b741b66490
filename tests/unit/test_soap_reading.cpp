#include "core/service_error.h"
#include "service/soap_client.h"

#include <QTest>

namespace {

XmlDocument parse(const QByteArray& xml)
{
    auto document = XmlDocument::parse(QString::fromUtf8(xml));
    if (!document)
        qFatal("fixture does not parse");
    return std::move(*document);
}

HttpResponse response(int status, const QByteArray& body, const QByteArray& contentType = "text/xml; charset=utf-8")
{
    HttpResponse r;
    r.status = status;
    r.headers = {{"Content-Type", contentType}};
    r.body = body;
    return r;
}

QString failure(const HttpResponse& r, const QString& session = CustomerSoap::nilGuid)
{
    try {
        CustomerSoap::readReply(r, session);
    } catch (const ServiceError& error) {
        return error.message();
    }
    return QStringLiteral("<success>");
}

const QString invalid = QStringLiteral("O serviço não devolveu uma resposta válida.");

} // namespace

class TestSoapReading : public QObject {
    Q_OBJECT

private slots:
    void escapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << "a & b < c > d" << "a &amp; b &lt; c > d";
        QTest::newRow("cdata end") << "x]]>y" << "x]]&gt;y";
        QTest::newRow("lone brackets") << "]>]]" << "]>]]";
        QTest::newRow("quotes and white space kept") << "\"'\t\n\r" << "\"'\t\n\r";
        QTest::newRow("controls") << QString::fromUcs4(U"\x01\x08\x0B\x0C\x0E\x1F") << "&#x1;&#x8;&#xB;&#xC;&#xE;&#x1F;";
        QTest::newRow("C1 controls, 0x85 kept") << QString::fromUcs4(U"\x7F\x84\x85\x86\x9F") << QString::fromUcs4(U"&#x7F;&#x84;\x85&#x86;&#x9F;");
        QTest::newRow("non-ASCII kept") << "Açúcar 😀" << "Açúcar 😀";
    }
    void escapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(CustomerSoap::escape(text), escaped);
    }

    void valuePrefersFirstLeaf()
    {
        const auto doc = parse("<r><A><x>1</x></A><b:A xmlns:b='u'> second </b:A><A>third</A></r>");
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("A")), QStringLiteral("second"));
    }
    void valueOfOnlyBranchesTakesFirstInnerText()
    {
        const auto doc = parse("<r><A><x>1</x><y><![CDATA[2]]></y></A><A><z>3</z></A></r>");
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("A")), QStringLiteral("12"));
    }
    void valueAbsentOrBlankIsEmpty()
    {
        const auto doc = parse("<r><A>   </A><a>case</a></r>");
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("A")), QString());
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("B")), QString());
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("a")), QStringLiteral("case"));
    }

    void rowsFollowSiblings()
    {
        const auto doc = parse("<r><p:Pedido xmlns:p='u'>1</p:Pedido><Data>a</Data><Nested><x>no</x></Nested>"
                               "<Estado>b</Estado><Estado>b2</Estado><Pedido>2</Pedido><Data> c </Data></r>");
        const auto rows = CustomerSoap::rows(doc, QStringLiteral("Pedido"));
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0].keys(), (std::vector<QString>{"Pedido", "Data", "Estado"}));
        QCOMPARE(rows[0].value("Pedido"), std::optional<QString>("1"));
        QCOMPARE(rows[0].value("Estado"), std::optional<QString>("b2"));
        QVERIFY(!rows[0].contains("Nested"));
        QCOMPARE(rows[1], (StringMap{{"Pedido", "2"}, {"Data", "c"}}));
    }
    void rowsSkipStartsWithChildrenAndReadOnlySiblings()
    {
        const auto doc = parse("<r><Pedido><x>1</x></Pedido><Data>outside</Data>"
                               "<g><Pedido>7</Pedido></g><Data>not a sibling</Data></r>");
        const auto rows = CustomerSoap::rows(doc, QStringLiteral("Pedido"));
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0], (StringMap{{"Pedido", "7"}}));
    }

    void errorRules_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected");
        const QByteArray xml = "text/xml; charset=utf-8";
        QTest::newRow("success") << 200 << QByteArray("<r><Error>0</Error><Ok>1</Ok></r>") << xml << "<success>";
        QTest::newRow("fault wins over 500") << 500 << QByteArray("<r><faultstring>Server was unable</faultstring></r>") << xml << "Server was unable";
        QTest::newRow("html body on 500") << 500 << QByteArray("<!DOCTYPE html><html><head><meta charset=utf-8></head><body>Oops</body></html>") << QByteArray("text/html") << invalid;
        QTest::newRow("well-formed body, status 503") << 503 << QByteArray("<r/>") << xml << QStringLiteral("Não foi possível contactar o serviço (503).");
        QTest::newRow("truncated xml") << 200 << QByteArray("<r><Session>abc</Sess") << xml << invalid;
        QTest::newRow("empty body") << 200 << QByteArray() << xml << invalid;
        QTest::newRow("two roots") << 200 << QByteArray("<a/><b/>") << xml << invalid;
        QTest::newRow("malformed utf-8") << 200 << QByteArray("<r>\xC3\x28</r>") << xml << invalid;
        QTest::newRow("unknown charset") << 200 << QByteArray("<r/>") << QByteArray("text/xml; charset=x-nothing") << invalid;
        QTest::newRow("error 1 is a wrong password") << 200 << QByteArray("<r><Error>1</Error></r>") << xml << QStringLiteral("Utilizador ou senha inválidos.");
        QTest::newRow("first significant error") << 200 << QByteArray("<r><Error>0</Error><Error> </Error><e:Error xmlns:e='u'> Sessão expirada </e:Error><Error>1</Error></r>") << xml << QStringLiteral("Sessão expirada");
        QTest::newRow("error equal to session ignored") << 200 << QByteArray("<r><Error>11111111-2222-3333-4444-555555555555</Error></r>") << xml << "<success>";
    }
    void errorRules()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, expected);
        QCOMPARE(failure(response(status, body, contentType), QStringLiteral("11111111-2222-3333-4444-555555555555")), expected);
    }

    void decodesLatin1WhenNoCharsetIsNamed()
    {
        const QByteArray body = "<r><Name>Jo\xE3o</Name></r>";
        const XmlDocument doc = CustomerSoap::readReply(response(200, body, "text/xml"), CustomerSoap::nilGuid);
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("Name")), QStringLiteral("João"));
    }
    void decodesOtherCharsetsThroughIcu()
    {
        const QByteArray body = "<r><Name>\xA4</Name></r>"; // euro sign in ISO-8859-15
        const XmlDocument doc = CustomerSoap::readReply(response(200, body, "text/xml; charset=\"ISO-8859-15\""), CustomerSoap::nilGuid);
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("Name")), QStringLiteral("€"));
    }
    void entitiesAreNotExpanded()
    {
        const QByteArray body = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                "<r><Name>&b;</Name></r>";
        const QString result = failure(response(200, body));
        QVERIFY2(result == invalid || result == QLatin1String("<success>"), qPrintable(result));
        if (result == QLatin1String("<success>")) {
            const XmlDocument doc = CustomerSoap::readReply(response(200, body), CustomerSoap::nilGuid);
            QVERIFY(!CustomerSoap::value(doc, QStringLiteral("Name")).contains(QLatin1String("aaaa")));
        }
    }
};

QTEST_APPLESS_MAIN(TestSoapReading)
#include "test_soap_reading.moc"
