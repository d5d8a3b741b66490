/*
 * Checks how a SOAP reply becomes values: the body is decoded by the charset of its Content-Type,
 * parsed to a tree, searched for faults and error codes, then read as single values or as rows of
 * siblings. Tests of the tree alone build it through parse(), while those of status, charset and
 * errors go through response() and readReply(). Where a slot has a twin ending in _data, Qt Test
 * runs the twin first and then the slot once for each row. The class has no fields, so tests share
 * nothing.
 */
#include "core/service_error.h"
#include "service/charset_decoder.h"
#include "service/soap_client.h"

#include <QTest>

namespace {

// Ends the whole run on a bad fixture: QVERIFY returns from its function without a value, so it
// cannot be used in a helper that must return a document.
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

// Folds both outcomes into one string, so that a data row can name either the exact message or the
// success marker in a single column.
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
    // Text changes only where XML element content needs it, so quotes stay. The literal of the C0
    // row is split before b, because \x would take b as one more hex digit.
    void escapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << "a & b < c > d" << "a &amp; b &lt; c > d";
        // A > is escaped only where it ends ]]>, which XML forbids in text; the lone one in the
        // row above stays.
        QTest::newRow("cdata end") << "x]]>y" << "x]]&gt;y";
        QTest::newRow("lone brackets") << "]>]]" << "]>]]";
        QTest::newRow("quotes and white space kept") << "\"'\t\n\r" << "\"'\t\n\r";
        // XML 1.0 has no way to carry these, not even as references.
        QTest::newRow("C0 controls left out") << QString::fromUcs4(U"a\x01\x08\x0B\x0C\x0E\x1F" U"b") << "ab";
        QTest::newRow("NUL left out") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << "ab";
        QTest::newRow("U+FFFE and U+FFFF left out") << QString::fromUcs4(U"a\uFFFEb\uFFFFc") << "abc";
        QTest::newRow("lone surrogate left out") << QString(QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << "ab";
        QTest::newRow("U+FFFD and astral kept") << QString::fromUcs4(U"\uFFFD\U0010FFFD") << QString::fromUcs4(U"\uFFFD\U0010FFFD");
        // The samples are the edges of the ranges 7F to 84 and 86 to 9F, which are written as
        // references; 85 between them stays a plain character.
        QTest::newRow("C1 controls, 0x85 kept") << QString::fromUcs4(U"\x7F\x84\x85\x86\x9F") << QString::fromUcs4(U"&#x7F;&#x84;\x85&#x86;&#x9F;");
        QTest::newRow("non-ASCII kept") << "Açúcar 😀" << "Açúcar 😀";
    }
    void escapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(CustomerSoap::escape(text), escaped);
    }

    // Names match without their prefix. The first A holds an element and is passed over, so the
    // leaf b:A is the answer, trimmed, and third is not reached.
    void valuePrefersFirstLeaf()
    {
        const auto doc = parse("<r><A><x>1</x></A><b:A xmlns:b='u'> second </b:A><A>third</A></r>");
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("A")), QStringLiteral("second"));
    }
    // With no leaf to take, all text below the first A is joined: 1 and the CDATA 2 give 12. The 3
    // belongs to the second A.
    void valueOfOnlyBranchesTakesFirstInnerText()
    {
        const auto doc = parse("<r><A><x>1</x><y><![CDATA[2]]></y></A><A><z>3</z></A></r>");
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("A")), QStringLiteral("12"));
    }
    // A blank element and a missing one give the same empty text, and names are case-sensitive, so
    // a and A differ.
    void valueAbsentOrBlankIsEmpty()
    {
        const auto doc = parse("<r><A>   </A><a>case</a></r>");
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("A")), QString());
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("B")), QString());
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("a")), QStringLiteral("case"));
    }

    // A leaf with the start name opens a row, and the leaf siblings behind it fill the row until
    // the next start. Nested is left out because it holds an element, and the second Estado
    // replaces the first, so b2 wins.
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
    // D is joined from the pieces around the skipped comment and trimmed only at its ends. The
    // bytes C2 A0 in E are no-break spaces and go as white space. F is empty but still a leaf, so
    // it keeps its key.
    void rowsReadMixedTextLikeOneText()
    {
        // Text split by CDATA, comments or entities reads as one trimmed text.
        const auto doc = parse("<r><P> 1 </P><D>a<![CDATA[ <b> ]]>&amp;<!-- c --> d </D><E><![CDATA[\xC2\xA0x\xC2\xA0]]></E>"
                               "<F></F></r>");
        const auto rows = CustomerSoap::rows(doc, QStringLiteral("P"));
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0], (StringMap{{"P", "1"}, {"D", "a <b> & d"}, {"E", "x"}, {"F", ""}}));
    }

    // The first Pedido holds an element, so it opens no row and the Data behind it belongs to
    // none. The row of the second ends with the children of g: the last Data is a sibling of g,
    // not of Pedido.
    void rowsSkipStartsWithChildrenAndReadOnlySiblings()
    {
        const auto doc = parse("<r><Pedido><x>1</x></Pedido><Data>outside</Data>"
                               "<g><Pedido>7</Pedido></g><Data>not a sibling</Data></r>");
        const auto rows = CustomerSoap::rows(doc, QStringLiteral("Pedido"));
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0], (StringMap{{"Pedido", "7"}}));
    }

    // Rows come in the order of their start elements: the row of 1 takes in D=y from behind g, yet
    // stands before the row of 2 found inside g. The P that holds c opens no row but does end the
    // row of 1, or else its D would be z.
    void rowsKeepDocumentOrderAcrossNesting()
    {
        const auto doc = parse("<r><P>1</P><g><P>2</P><D>x</D><D>x2</D></g><D>y</D><P><c/></P><D>z</D>"
                               "<h><i><P>3</P></i><P>4</P></h></r>");
        const auto rows = CustomerSoap::rows(doc, QStringLiteral("P"));
        const std::vector<StringMap> expected{{{"P", "1"}, {"D", "y"}}, {{"P", "2"}, {"D", "x2"}}, {{"P", "3"}}, {{"P", "4"}}};
        QCOMPARE(rows, expected);
    }

    void errorRules_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("expected");
        const QByteArray xml = "text/xml; charset=utf-8";
        QTest::newRow("success") << 200 << QByteArray("<r><Error>0</Error><Ok>1</Ok></r>") << xml << "<success>";
        // The fault text outranks the status; judged the other way round, the user would see only
        // the number 500.
        QTest::newRow("fault wins over 500") << 500 << QByteArray("<r><faultstring>Server was unable</faultstring></r>") << xml << "Server was unable";
        // The meta tag left open makes this page malformed XML, and an unreadable body is reported
        // ahead of the status.
        QTest::newRow("html body on 500") << 500 << QByteArray("<!DOCTYPE html><html><head><meta charset=utf-8></head><body>Oops</body></html>") << QByteArray("text/html") << invalid;
        QTest::newRow("well-formed body, status 503") << 503 << QByteArray("<r/>") << xml << QStringLiteral("Não foi possível contactar o serviço (503).");
        QTest::newRow("truncated xml") << 200 << QByteArray("<r><Session>abc</Sess") << xml << invalid;
        QTest::newRow("empty body") << 200 << QByteArray() << xml << invalid;
        QTest::newRow("two roots") << 200 << QByteArray("<a/><b/>") << xml << invalid;
        QTest::newRow("malformed utf-8") << 200 << QByteArray("<r>\xC3\x28</r>") << xml << invalid;
        QTest::newRow("unknown charset") << 200 << QByteArray("<r/>") << QByteArray("text/xml; charset=x-nothing") << invalid;
        QTest::newRow("error 1 is a wrong password") << 200 << QByteArray("<r><Error>1</Error></r>") << xml << QStringLiteral("Utilizador ou senha inválidos.");
        // The 0 and the blank count as no error, so the prefixed third element is the first that
        // matters; the 1 after it is not reached.
        QTest::newRow("first significant error") << 200 << QByteArray("<r><Error>0</Error><Error> </Error><e:Error xmlns:e='u'> Sessão expirada </e:Error><Error>1</Error></r>") << xml << QStringLiteral("Sessão expirada");
        QTest::newRow("words of an error apart by white space") << 200 << QByteArray("<r><Error><i>A</i> <i>B</i></Error></r>") << xml << QStringLiteral("A B");
        // errorRules() passes this same text as the session, so the two must be changed together.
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

    // E3 is ã in Latin-1, while UTF-8 would need two continuation bytes behind it, so a UTF-8
    // reading could not give this name.
    void decodesLatin1WhenNoCharsetIsNamed()
    {
        const QByteArray body = "<r><Name>Jo\xE3o</Name></r>";
        const XmlDocument doc = CustomerSoap::readReply(response(200, body, "text/xml"), CustomerSoap::nilGuid);
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("Name")), QStringLiteral("João"));
    }
    // A4 is a different sign in Latin-1, so the named charset must really be used, and the quotes
    // around it taken off.
    void decodesOtherCharsetsThroughIcu()
    {
        const QByteArray body = "<r><Name>\xA4</Name></r>"; // euro sign in ISO-8859-15
        const XmlDocument doc = CustomerSoap::readReply(response(200, body, "text/xml; charset=\"ISO-8859-15\""), CustomerSoap::nilGuid);
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("Name")), QStringLiteral("€"));
    }
    // Replies that already are UTF-8 skip the round trip through QString; both
    // ways must give the same bytes, or both refuse.
    void utf8AgreesWithDecoding_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray utf8 = "text/xml; charset=utf-8";
        QTest::newRow("plain") << utf8 << QByteArray("<r>a</r>");
        QTest::newRow("byte order mark first") << utf8 << QByteArray("\xEF\xBB\xBF<r/>");
        QTest::newRow("byte order mark inside") << utf8 << QByteArray("<r>\xEF\xBB\xBF</r>");
        QTest::newRow("four-byte character") << QByteArray("text/xml; charset=UTF8") << QByteArray("<r>\xF0\x9F\x98\x80</r>");
        QTest::newRow("encoded surrogate") << utf8 << QByteArray("<r>\xED\xA0\x80</r>");
        QTest::newRow("overlong slash") << utf8 << QByteArray("<r>\xC0\xAF</r>");
        QTest::newRow("noncharacter") << utf8 << QByteArray("<r>\xEF\xBF\xBE</r>");
        QTest::newRow("beyond U+10FFFF") << utf8 << QByteArray("<r>\xF4\x90\x80\x80</r>");
        QTest::newRow("cut at the end") << utf8 << QByteArray("<r>\xE2\x82");
        // The length is given because the constructor would otherwise stop at the NUL: 3 bytes,
        // the NUL and 4 bytes make 8.
        QTest::newRow("NUL byte") << utf8 << QByteArray("<r>\0</r>", 8);
        QTest::newRow("no charset, ASCII") << QByteArray("text/xml") << QByteArray("<r>abc</r>");
        QTest::newRow("no charset, high bytes") << QByteArray("text/xml") << QByteArray("<r>\xE3\xC3\xA3</r>");
        QTest::newRow("latin1 named") << QByteArray("text/xml; charset=ISO-8859-1") << QByteArray("<r>\xFF</r>");
        QTest::newRow("utf-16le") << QByteArray("text/xml; charset=utf-16le") << QByteArray("<\0r\0/\0>\0", 8);
        QTest::newRow("iso-8859-15") << QByteArray("text/xml; charset=iso-8859-15") << QByteArray("<r>\xA4</r>");
    }
    void utf8AgreesWithDecoding()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        const std::optional<QString> text = CharsetDecoder::decode(contentType, body);
        const std::optional<QByteArray> bytes = CharsetDecoder::utf8(contentType, body);
        // Compared first: a mismatch returns from the test here, so bytes is read below only when
        // it holds a value.
        QCOMPARE(bytes.has_value(), text.has_value());
        if (text)
            QCOMPARE(*bytes, text->toUtf8());
    }

    void trimmedTextTrimsAsQStringDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII spaces") << QStringLiteral(" \t\r\n a b \v\f");
        QTest::newRow("no-break spaces") << QStringLiteral("\u00A0a\u00A0");
        QTest::newRow("ideographic and line separators") << QStringLiteral("\u3000x\u2028");
        QTest::newRow("next line") << QStringLiteral("\u0085y\u0085");
        QTest::newRow("unit separator is not space") << QStringLiteral("\u001F z \u001F");
        QTest::newRow("accents at the ends") << QStringLiteral(" \u00E9t\u00E9 ");
        QTest::newRow("only spaces") << QStringLiteral(" \u00A0 ");
        QTest::newRow("empty") << QString();
    }
    void trimmedTextTrimsAsQStringDoes()
    {
        QFETCH(QString, text);
        // Built node by node: XML text cannot hold some of these characters,
        // but trimming must not depend on that.
        const QByteArray bytes = text.toUtf8();
        pugi::xml_document tree;
        pugi::xml_node r = tree.append_child("r");
        pugi::xml_node asText = r.append_child("A");
        asText.append_child(pugi::node_pcdata).set_value(bytes.constData());
        pugi::xml_node asCdata = r.append_child("A");
        asCdata.append_child(pugi::node_cdata).set_value(bytes.constData());
        // Here the text is spread over two nodes with an element behind them, so trimming must
        // treat the pieces as one: the CDATA space goes together with the spaces the next node
        // starts with.
        pugi::xml_node mixed = r.append_child("A");
        mixed.append_child(pugi::node_cdata).set_value(" ");
        mixed.append_child(pugi::node_pcdata).set_value(bytes.constData());
        mixed.append_child("b");
        for (const pugi::xml_node& element : {asText, asCdata, mixed})
            QCOMPARE(XmlDocument::trimmedText(element), XmlDocument::innerText(element).trimmed());
    }

    // Text of only white space is kept in the tree: it parts words, and
    // trimming still reads a blank leaf as empty.
    void whiteSpaceBetweenElements()
    {
        const auto doc = parse("<r>\n  <A>\n    <x>1</x>\n  </A>\n  <B> \t </B>\n  <C> <y/> </C>\n"
                               "  <P>1</P>\n  <D> a </D>\n  <P>2</P>\n  <W><i>one</i> <i>two</i></W>\n</r>");
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("A")), QStringLiteral("1"));
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("B")), QString());
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("C")), QString());
        QCOMPARE(CustomerSoap::value(doc, QStringLiteral("W")), QStringLiteral("one two"));
        const pugi::xml_node r = doc.root().document_element();
        QVERIFY(XmlDocument::hasChildElements(r.child("C")));
        QVERIFY(!XmlDocument::hasChildElements(r.child("B")));
        QCOMPARE(XmlDocument::innerText(r.child("B")), QStringLiteral(" \t "));
        // The white space between siblings does not end a row. W follows the second P but holds
        // elements, so the last row has only its P.
        const std::vector<StringMap> expected{{{"P", "1"}, {"D", "a"}}, {{"P", "2"}}};
        QCOMPARE(CustomerSoap::rows(doc, QStringLiteral("P")), expected);
    }

    // The entity b would unfold to 4 times 10 letters. Refusing the reply and leaving the
    // reference unexpanded are both accepted; only unfolding fails.
    void entitiesAreNotExpanded()
    {
        const QByteArray body = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                "<r><Name>&b;</Name></r>";
        const QString result = failure(response(200, body));
        QVERIFY2(result == invalid || result == QLatin1String("<success>"), qPrintable(result));
        if (result == QLatin1String("<success>")) {
            // Read a second time, because failure() drops the document it gets.
            const XmlDocument doc = CustomerSoap::readReply(response(200, body), CustomerSoap::nilGuid);
            QVERIFY(!CustomerSoap::value(doc, QStringLiteral("Name")).contains(QLatin1String("aaaa")));
        }
    }
};

// Makes a main() without an application object. The moc output is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestSoapReading)
#include "test_soap_reading.moc"
