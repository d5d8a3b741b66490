// Replies the reader refuses because they are not well-formed XML, and
// well-formed replies close to them that it reads.
#include "core/service_error.h"
#include "service/soap_client.h"
#include "service/xml_well_formedness.h"

#include <QTest>

namespace {

const QByteArray utf8Xml = "text/xml; charset=utf-8";
// The message is compared in full, so a reply refused with another message doesn't pass for a
// malformed one.
const QString invalid = QStringLiteral("O serviço não devolveu uma resposta válida.");
const QString accepted = QStringLiteral("<accepted>");

// Reduces a reply to one string: the message of the ServiceError that readReply throws, or
// accepted when it throws none. What readReply returns is dropped, as only the refusal matters
// here.
QString outcome(const QByteArray& body, const QByteArray& contentType)
{
    HttpResponse response;
    response.status = 200;
    response.headers = {{"Content-Type", contentType}};
    response.body = body;
    try {
        CustomerSoap::readReply(response, CustomerSoap::nilGuid);
    } catch (const ServiceError& error) {
        return error.message();
    }
    return accepted;
}

// A reply as the platform sends it, long enough that names and text are read
// sixteen bytes at a time, with the content under test inside.
QByteArray envelopeAround(const QByteArray& content)
{
    // The content sits under a default namespace, and soap is the one prefix declared around it. A
    // row that uses another prefix has to declare it itself.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
           "  <soap:Body>\n    <MobResponse xmlns=\"http://platform.vardeno.example/\">\n      <MobResult>"
        + content + "</MobResult>\n    </MobResponse>\n  </soap:Body>\n</soap:Envelope>\n";
}

} // namespace

// Runs one table of content twice, inside an envelope through readReply and on its own through
// isWellFormed, so that long and short text must give the same verdict. The row functions stand
// outside the slots, or Qt Test would run them as tests.
class TestXmlWellFormedness : public QObject {
    Q_OBJECT

    // Whole documents: what stands beside the root element, and the root itself.
    static void documentRows()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("wellFormed");
        // Apart from the declaration, only white space, comments, instructions and a DOCTYPE ahead
        // of the root may stand beside it.
        QTest::newRow("text before the root") << QByteArray("x<r/>") << utf8Xml << false;
        QTest::newRow("text after the root") << QByteArray("<r/>x") << utf8Xml << false;
        QTest::newRow("reference after the root") << QByteArray("<r/>&amp;") << utf8Xml << false;
        QTest::newRow("CDATA before the root") << QByteArray("<![CDATA[x]]><r/>") << utf8Xml << false;
        QTest::newRow("two roots") << QByteArray("<r/><r/>") << utf8Xml << false;
        QTest::newRow("no root") << QByteArray("<!-- only -->") << utf8Xml << false;
        // A declaration counts only at the very start; after one space it is an instruction with
        // the reserved name xml.
        QTest::newRow("declaration after white space") << QByteArray(" <?xml version=\"1.0\"?><r/>") << utf8Xml << false;
        QTest::newRow("declaration after the root") << QByteArray("<r/><?xml version=\"1.0\"?>") << utf8Xml << false;
        // Without a charset the body is read as Latin-1, and the three bytes of the mark become
        // ordinary characters in front of the root. A mark passes further down, where the header
        // says UTF-8.
        QTest::newRow("byte order mark read as Latin-1")
            << QByteArray("\xEF\xBB\xBF<r/>") << QByteArray("text/xml") << false;
        QTest::newRow("byte order mark, no charset, with declaration")
            << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><r/>") << QByteArray("text/xml") << false;
        QTest::newRow("DOCTYPE after the root") << QByteArray("<r/><!DOCTYPE r>") << utf8Xml << false;
        // Refused even though the DOCTYPE declares the entity. The declaration itself is no
        // obstacle, as the row with a subset shows; the reference to it is.
        QTest::newRow("entity the DOCTYPE declares")
            << QByteArray("<!DOCTYPE r [<!ENTITY who \"me\">]><r>&who;</r>") << utf8Xml << false;
        QTest::newRow("unclosed root") << QByteArray("<r><a></a>") << utf8Xml << false;

        QTest::newRow("white space around the root") << QByteArray(" \r\n\t<r/>\n\n ") << utf8Xml << true;
        QTest::newRow("byte order mark in UTF-8") << QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\"?><r/>") << utf8Xml << true;
        QTest::newRow("comments and instructions beside the root")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- a & b < c -->\n<?note a & b?>\n<r/>\n<!-- & -->\n<?end &?>")
            << utf8Xml << true;
        // Brackets and > inside the quoted value and the comment must not end the subset, nor may
        // the apostrophe in "it's" open a quotation.
        QTest::newRow("DOCTYPE with a subset")
            << QByteArray("<!DOCTYPE r [<!ENTITY e \"a & ] > b\"><!-- it's ] -->]>\n<r>&amp;</r>") << utf8Xml << true;
        // The byte E3 is ã in Latin-1 but, followed by an o, not valid UTF-8, so the missing
        // charset decides how this is read.
        QTest::newRow("Latin-1 text") << QByteArray("<r><Nome>Jo\xE3o</Nome></r>") << QByteArray("text/xml") << true;
    }

    // Content inside a platform envelope.
    static void contentRows()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("wellFormed");
        QTest::newRow("bare ampersand") << QByteArray("<Name>x & y</Name>") << false;
        QTest::newRow("ampersand at the end of text") << QByteArray("<Name>x&</Name>") << false;
        QTest::newRow("undefined entity") << QByteArray("<Name>&who;</Name>") << false;
        // XML itself defines amp, lt, gt, quot and apos; eacute belongs to HTML.
        QTest::newRow("HTML entity") << QByteArray("<Name>Caf&eacute;</Name>") << false;
        QTest::newRow("entity without semicolon") << QByteArray("<Name>&amp</Name>") << false;
        QTest::newRow("empty character reference") << QByteArray("<Name>&#;</Name>") << false;
        QTest::newRow("hex digits in a decimal reference") << QByteArray("<Name>&#1F;</Name>") << false;
        // A reference may name only what XML allows as a character: tab, line feed, carriage
        // return and U+0020 up to U+10FFFF, without surrogates, U+FFFE and U+FFFF.
        QTest::newRow("reference to NUL") << QByteArray("<Name>&#0;</Name>") << false;
        QTest::newRow("reference to a control") << QByteArray("<Name>&#1;</Name>") << false;
        QTest::newRow("reference to U+FFFE") << QByteArray("<Name>&#xFFFE;</Name>") << false;
        QTest::newRow("reference to U+FFFF") << QByteArray("<Name>&#65535;</Name>") << false;
        QTest::newRow("reference to a surrogate") << QByteArray("<Name>&#xD800;</Name>") << false;
        QTest::newRow("reference beyond U+10FFFF") << QByteArray("<Name>&#x110000;</Name>") << false;
        // The value is 2^68 + 0x41. Collected in 64 bits without a check it would wrap round to
        // 0x41, an ordinary A, so the size has to be tested while the digits are read.
        QTest::newRow("reference too long to hold") << QByteArray("<Name>&#x100000000000000041;</Name>") << false;
        QTest::newRow("bare ampersand in an attribute") << QByteArray("<Name a=\"x & y\"/>") << false;
        QTest::newRow("undefined entity in an attribute") << QByteArray("<Name a='&nbsp;'/>") << false;
        QTest::newRow("less-than in an attribute") << QByteArray("<Name a=\"1 < 2\"/>") << false;
        QTest::newRow("duplicate attribute") << QByteArray("<Name x=\"1\" x=\"2\"/>") << false;
        // Ten different names and then the third again; the same ten without the repeat are
        // accepted below.
        QTest::newRow("duplicate among many attributes")
            << QByteArray("<Name a='' b='' c='' d='' e='' f='' g='' h='' i='' j='' c=''/>") << false;
        // The names differ as written, but p and q both stand for urn:a, so x occurs twice in one
        // namespace.
        QTest::newRow("duplicate through two prefixes of one namespace")
            << QByteArray("<Name xmlns:p='urn:a' xmlns:q='urn:a' p:x='1' q:x='2'/>") << false;
        QTest::newRow("duplicate declaration") << QByteArray("<Name xmlns:p='urn:a' xmlns:p='urn:b'/>") << false;
        QTest::newRow("undeclared element prefix") << QByteArray("<p:Name>x</p:Name>") << false;
        QTest::newRow("undeclared attribute prefix") << QByteArray("<Name p:x=\"1\"/>") << false;
        // The declaration of p ends with the element a, so its sibling p:c finds none.
        QTest::newRow("prefix out of scope")
            << QByteArray("<a xmlns:p='urn:a'><p:b/></a><p:c/>") << false;
        // A prefix can't be bound to an empty name, whereas the default namespace can be switched
        // off that way.
        QTest::newRow("prefix undeclared") << QByteArray("<a xmlns:p=''/>") << false;
        QTest::newRow("xmlns as element prefix") << QByteArray("<xmlns:a/>") << false;
        QTest::newRow("xml prefix bound elsewhere") << QByteArray("<a xmlns:xml='urn:other'/>") << false;
        QTest::newRow("two colons in a name") << QByteArray("<p:a:b xmlns:p='urn:a'/>") << false;
        QTest::newRow("raw control") << QByteArray("<Name>a\x01z</Name>") << false;
        QTest::newRow("raw escape in an attribute") << QByteArray("<Name a='\x1B'/>") << false;
        // The length is given since a plain literal would stop at the NUL: 6 + 3 + 7 = 16.
        QTest::newRow("raw NUL") << QByteArray("<Name>a\0z</Name>", 16) << false;
        // Correct UTF-8 for a character that XML doesn't allow, so decoding alone wouldn't refuse
        // it.
        QTest::newRow("raw U+FFFE") << QByteArray("<Name>\xEF\xBF\xBE</Name>") << false;
        QTest::newRow("raw U+FFFF in a comment") << QByteArray("<!-- \xEF\xBF\xBF -->") << false;
        QTest::newRow("raw control in CDATA") << QByteArray("<![CDATA[\x0C]]>") << false;
        QTest::newRow("CDATA end in text") << QByteArray("<Name>a]]>b</Name>") << false;
        QTest::newRow("double hyphen in a comment") << QByteArray("<!-- a -- b -->") << false;
        // Both names have 16 bytes and differ in the last, the far end of one sixteen-byte step.
        QTest::newRow("mismatched end tag") << QByteArray("<Estado_Descricao>x</Estado_Descricaa>") << false;
        QTest::newRow("end tag longer than its start") << QByteArray("<Name>x</Names>") << false;
        QTest::newRow("attributes not apart") << QByteArray("<Name a='1'b='2'/>") << false;
        QTest::newRow("name starting with a digit") << QByteArray("<1a/>") << false;
        // U+00D7 lies among the accented letters, which names may contain, but isn't one itself.
        QTest::newRow("multiplication sign in a name") << QByteArray("<a\xC3\x97/>") << false;
        QTest::newRow("DOCTYPE inside the root") << QByteArray("<!DOCTYPE r>") << false;

        // Only ]] directly followed by > ends the section; with a space between them it is
        // content.
        QTest::newRow("CDATA holding & and <") << QByteArray("<Name><![CDATA[a & b < c ]] > &who;]]></Name>") << true;
        QTest::newRow("comment and instruction holding &")
            << QByteArray("<Name><!-- a & b --><?note a & b ?></Name>") << true;
        QTest::newRow("predefined and numeric references")
            << QByteArray("<Name a=\"&quot;&apos;&#x9;\">&amp;&lt;&gt;&#233;&#xE9;&#x10FFFF;&#13;</Name>") << true;
        QTest::newRow("brackets apart in text") << QByteArray("<Name>]] > ]> ]]&gt;</Name>") << true;
        QTest::newRow("xml:lang") << QByteArray("<Name xml:lang=\"pt\">x</Name>") << true;
        QTest::newRow("default namespace") << QByteArray("<Name xmlns=\"urn:a\"><Inner xmlns=\"\"/></Name>") << true;
        QTest::newRow("prefix declared on an ancestor")
            << QByteArray("<p:Outer xmlns:p='urn:a'><Middle><p:Inner p:x='1'>y</p:Inner></Middle></p:Outer>") << true;
        QTest::newRow("prefix declared on the element itself") << QByteArray("<p:Name xmlns:p='urn:a' p:x='1'/>") << true;
        QTest::newRow("same local name under different prefixes")
            << QByteArray("<Name xmlns:p='urn:a' xmlns:q='urn:b' p:x='1' q:x='2' x='3'/>") << true;
        // p means urn:b on the inner element alone and urn:a again for p:c after it.
        QTest::newRow("prefix declared again deeper")
            << QByteArray("<p:a xmlns:p='urn:a'><p:b xmlns:p='urn:b'/><p:c/></p:a>") << true;
        QTest::newRow("many attributes") << QByteArray("<Name a='' b='' c='' d='' e='' f='' g='' h='' i='' j=''/>") << true;
        // 39 characters: two steps of sixteen and a rest of seven.
        QTest::newRow("long names")
            << QByteArray("<Tipo_Carga_Descricao_Completa_Para_Guia>x</Tipo_Carga_Descricao_Completa_Para_Guia>")
            << true;
        QTest::newRow("names with accents") << QByteArray("<Descrição Situação='1'>x</Descrição>") << true;
        QTest::newRow("end tag with space") << QByteArray("<Name>x</Name >") << true;
        QTest::newRow("byte order mark inside text") << QByteArray("<Name>\xEF\xBB\xBF</Name>") << true;
        QTest::newRow("tab, line feed and carriage return") << QByteArray("<Name a='\t\n\r'>\t\n\r</Name>") << true;
    }

private slots:
    void documents_data() { documentRows(); }
    void documents()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, wellFormed);
        QCOMPARE(outcome(body, contentType), wellFormed ? accepted : invalid);
    }

    void contentInsideAReply_data() { contentRows(); }
    void contentInsideAReply()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, wellFormed);
        QCOMPARE(outcome(envelopeAround(content), utf8Xml), wellFormed ? accepted : invalid);
    }

    // The same content as a whole document of its own: short text, read
    // without the sixteen-byte steps.
    void contentAsItsOwnDocument_data() { contentRows(); }
    void contentAsItsOwnDocument()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, wellFormed);
        // The wrapper supplies the single root: some rows hold two elements side by side or just a
        // comment.
        const QByteArray document = "<r>" + content + "</r>";
        // The size is passed explicitly because one row contains a NUL.
        QCOMPARE(XmlWellFormedness::isWellFormed(std::string_view(document.constData(), std::size_t(document.size()))),
                 wellFormed);
    }

    // Text that is a QString goes through the same reader.
    void textIsCheckedToo()
    {
        QVERIFY(!XmlDocument::parse(QStringLiteral("<r>a & b</r>")));
        QVERIFY(!XmlDocument::parse(QStringLiteral("<r>") + QChar(0x1F) + QStringLiteral("</r>")));
        QVERIFY(XmlDocument::parse(QStringLiteral("<r>a &amp; b</r>")));
    }

    // A reply cut anywhere is not a document.
    void everyCutOfAReplyIsRefused()
    {
        // Prefix, attribute, CDATA and comment are all in it, so that cuts fall inside each of
        // them.
        const QByteArray reply = envelopeAround("<Agenda>1</Agenda><p:Estado xmlns:p='urn:a' p:x='1'>F</p:Estado>"
                                                "<Name><![CDATA[a & b]]><!-- c --></Name>");
        // The whole reply must pass first, or the refusals below would prove nothing.
        QCOMPARE(outcome(reply, utf8Xml), accepted);
        // Trimmed, because the reply without its final line feed is already complete; the longest
        // cut lacks just the last >.
        for (qsizetype length = 0; length < reply.trimmed().size(); ++length) {
            const QByteArray cut = reply.left(length);
            QVERIFY2(!XmlWellFormedness::isWellFormed(std::string_view(cut.constData(), std::size_t(cut.size()))),
                     cut.constData());
        }
    }
};

QTEST_APPLESS_MAIN(TestXmlWellFormedness)
#include "test_xml_well_formedness.moc"
