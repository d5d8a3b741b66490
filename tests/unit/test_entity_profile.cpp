/*
 * Tests the entity profile exchange in both directions without a network. Reply bodies are built
 * as SOAP text and handed to readReply for the success and failure rules, or parsed and handed to
 * profileOf, which reads a second XML document held as text inside Profile. Requests are checked
 * byte by byte through envelope. The remaining tests cover the record readers, the flag rule and
 * the texts chosen for a language or failure code.
 */
#include "core/build_settings.h"
#include "core/format_error.h"
#include "profile/entity_profile.h"
#include "profile/entity_profile_failure.h"
#include "profile/entity_profile_service.h"
#include "profile/entity_profile_texts.h"

#include <QTest>

namespace {

// Also used as the content of Error elements in replyRules, where a value equal to the session
// passed to readReply must not count as an error code.
const QString sessionId = QStringLiteral("A1B2C3D4-0000-4abc-8def-0123456789ab");

// A fixture that does not parse is a mistake in the test itself, so qFatal ends the run instead of
// reporting one failed case.
XmlDocument parsed(const QString& text)
{
    auto document = XmlDocument::parse(text);
    if (!document)
        qFatal("test XML does not parse");
    return std::move(*document);
}

// The outcome of reading a reply: "<success>", a failure code, or "format" for
// a body that is not XML.
QString outcome(int status, const QByteArray& body, const QString& action)
{
    HttpResponse response;
    response.status = status;
    response.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
    response.body = body;
    try {
        // The return value is dropped because the result is judged by which exception, if any,
        // comes out.
        EntityProfileService::readReply(response, action, sessionId);
    } catch (const EntityProfileFailure& failure) {
        return failure.code();
    } catch (const FormatError&) {
        return QStringLiteral("format");
    }
    return QStringLiteral("<success>");
}

// The inner text is inserted as it stands, so a caller must pass well-formed markup and escape any
// plain text first. Unprefixed elements in it inherit the default namespace of MobResponse.
QByteArray reply(const QByteArray& inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><MobResponse xmlns=\"http://platform.vardeno.example/\"><MobResult>"
        + inner + "</MobResult></MobResponse></soap:Body></soap:Envelope>";
}

// A read reply carrying profileXml as the escaped text of Profile.
XmlDocument readReply(const QString& canEdit, const QString& profileXml)
{
    QString escaped = profileXml;
    // The ampersand has to be replaced first. Done last, it would turn the new &lt; into &amp;lt;,
    // and the profile would still be escaped after one round of parsing.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return parsed(QString::fromUtf8(reply("<Error>0</Error><Name>Granitos</Name><CanEdit>" + canEdit.toUtf8()
                                          + "</CanEdit><Profile>" + escaped.toUtf8() + "</Profile>")));
}

} // namespace

class TestEntityProfile : public QObject {
    Q_OBJECT

private slots:
    void flags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("one") << "1" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("capitals") << "TRUE" << true;
        QTest::newRow("mixed case") << "True" << true;
        // Case is ignored but surrounding spaces are not trimmed, so a padded value counts as
        // false.
        QTest::newRow("space before one") << " 1" << false;
        QTest::newRow("space after true") << "true " << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("two") << "2" << false;
    }
    void flags()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(profileFlag(text), expected);
    }

    void readsRecords()
    {
        const XmlDocument document = parsed(QStringLiteral(
            "<Root><Address><Id>17</Id><Version>3</Version><Editable>TRUE</Editable><Morada1> Rua  </Morada1>"
            "<Numero>1<b>2</b></Numero><Localidade>Porto</Localidade><Extra>x</Extra></Address>"
            "<Contact><Id>9</Id><Version>2</Version><Name>Ana</Name><Editable> 1</Editable>"
            "<Numbers><Number><Type>Movel</Type><Kind>phone</Kind><Version>1</Version><Value>912</Value></Number>"
            "<Other/><Number><Type>E_Mail</Type><Kind>email</Kind><Value>a@b.example</Value><Extension>7</Extension></Number>"
            "</Numbers></Contact><Contact><Id>10</Id><Name>Rui</Name></Contact></Root>"));
        const pugi::xml_node root = document.root().document_element();

        const EntityAddress address = EntityAddress::fromXml(root.child("Address"));
        QCOMPARE(address.id, QStringLiteral("17"));
        QCOMPARE(address.version, QStringLiteral("3"));
        QVERIFY(address.editable);
        // The keys follow a fixed list and not the document: Morada2 and the postal fields are
        // present although the XML lacks them, and Extra is left out.
        const std::vector<QString> keys{"Morada1", "Numero", "Morada2", "Localidade", "Codigo_Postal", "Descricao_Postal"};
        QCOMPARE(address.fields.keys(), keys);
        QCOMPARE(address.fields.value("Morada1"), std::optional<QString>(" Rua  "));
        // Text is gathered from nested elements too, so 1<b>2</b> reads as 12.
        QCOMPARE(address.fields.value("Numero"), std::optional<QString>("12"));
        QCOMPARE(address.fields.value("Morada2"), std::optional<QString>(""));
        QCOMPARE(address.fields.value("Localidade"), std::optional<QString>("Porto"));

        const EntityContact contact = EntityContact::fromXml(root.child("Contact"));
        QCOMPARE(contact.name, QStringLiteral("Ana"));
        // The contact has " 1" in Editable, and the padded flag reads as false.
        QVERIFY(!contact.editable);
        // The Other element between the two numbers is passed over and does not end the list.
        QCOMPARE(contact.numbers.size(), std::size_t(2));
        QCOMPARE(contact.numbers[0].type, QStringLiteral("Movel"));
        QCOMPARE(contact.numbers[0].extension, QString());
        QCOMPARE(contact.numbers[1].kind, QStringLiteral("email"));
        QCOMPARE(contact.numbers[1].version, QString());
        QCOMPARE(contact.numbers[1].extension, QStringLiteral("7"));

        // The second contact has no Numbers element at all, which gives an empty list and no
        // failure.
        const EntityContact bare = EntityContact::fromXml(root.child("Contact").next_sibling("Contact"));
        QCOMPARE(bare.id, QStringLiteral("10"));
        QVERIFY(bare.numbers.empty());
    }

    void replyRules_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected");

        const QString read = QStringLiteral("Trans.Profile.Read");
        const QString save = QStringLiteral("Trans.Profile.Save");
        const QByteArray fault = "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Boom</faultstring></soap:Fault>";
        const QByteArray session = sessionId.toUtf8();

        QTest::newRow("zero") << 200 << reply("<Error>0</Error>") << read << "<success>";
        // An Error element holding the session id is skipped and the search goes on to the 0
        // behind it. With nothing behind it, as in "only session", the reply has no result code
        // and fails.
        QTest::newRow("session then zero") << 200 << reply("<Error>" + session + "</Error><Error>0</Error>") << save << "<success>";
        QTest::newRow("blank, zero padded") << 200 << reply("<Error> </Error><Error> 0 </Error>") << save << "<success>";
        // A missing code is a failure, not a success, and the action decides which one: loadError
        // for a read and saveError for a save.
        QTest::newRow("no error, read") << 200 << reply("<Name>x</Name>") << read << "loadError";
        QTest::newRow("no error, save") << 200 << reply("<Name>x</Name>") << save << "saveError";
        QTest::newRow("only session") << 200 << reply("<Error>" + session + "</Error>") << save << "saveError";
        QTest::newRow("only blank, read") << 200 << reply("<Error></Error>") << read << "loadError";
        QTest::newRow("2") << 200 << reply("<Error>2</Error>") << save << "readOnly";
        QTest::newRow("3") << 200 << reply("<Error>3</Error>") << save << "conflict";
        QTest::newRow("4 on a save") << 200 << reply("<Error>4</Error>") << save << "invalid";
        QTest::newRow("5") << 200 << reply("<Error>5</Error>") << save << "shared";
        QTest::newRow("7 on a read") << 200 << reply("<Error>7</Error>") << read << "pending";
        // Codes without a failure of their own, such as 1, 6 and 9, fall back to the general
        // failure of the action.
        QTest::newRow("6") << 200 << reply("<Error>6</Error>") << save << "saveError";
        QTest::newRow("6 on a read") << 200 << reply("<Error>6</Error>") << read << "loadError";
        QTest::newRow("1") << 200 << reply("<Error>1</Error>") << save << "saveError";
        // A zero does not settle the matter: a later non-zero code still decides, so 0 followed by
        // 3 is a conflict.
        QTest::newRow("code after zero") << 200 << reply("<Error>0</Error><Error>3</Error>") << save << "conflict";
        // Among non-zero codes the first one counts. The 9 gives saveError even though the 2 after
        // it would mean readOnly.
        QTest::newRow("first code wins") << 200 << reply("<Error>9</Error><Error>2</Error>") << save << "saveError";
        QTest::newRow("code with spaces") << 200 << reply("<Error> 5 </Error>") << save << "shared";
        // Elements are matched by local name, so a prefix bound to another namespace makes no
        // difference.
        QTest::newRow("prefixed error") << 200 << reply("<x:Error xmlns:x=\"urn:x\">4</x:Error>") << save << "invalid";
        // With status 200 a SOAP fault outranks the Error 0 beside it and gives saveError for a
        // read as well as for a save.
        QTest::newRow("fault on a read") << 200 << reply(fault + "<Error>0</Error>") << read << "saveError";
        QTest::newRow("fault on a save") << 200 << reply(fault) << save << "saveError";
        // The HTTP status is judged before the content. The same fault that gives saveError under
        // 200 gives loadError here, and the malformed 404 page below does not raise a format
        // error.
        QTest::newRow("500 read, fault") << 500 << reply(fault) << read << "loadError";
        QTest::newRow("500 save, zero") << 500 << reply("<Error>0</Error>") << save << "saveError";
        QTest::newRow("404 read, html") << 404 << QByteArray("<html>") << read << "loadError";
        // Under status 200 the body has to parse as XML, so an unclosed page or an empty body ends
        // in a FormatError before any code is looked for.
        QTest::newRow("200 html") << 200 << QByteArray("<html><body>oops") << read << "format";
        QTest::newRow("200 empty") << 200 << QByteArray() << save << "format";
    }
    void replyRules()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        QCOMPARE(outcome(status, body, action), expected);
    }

    void envelopeBytes()
    {
        ProfileElement contact(QStringLiteral("Contact"));
        contact.append(profileElement(QStringLiteral("Id"), QStringLiteral("9")));
        contact.append(profileElement(QStringLiteral("Name"), QStringLiteral("Jo\u00e3o & <Filhos> \u20ac\U0001F69A")));
        // An element given a text, even a null one, is written as an opening and closing pair. One
        // built from a name alone, like Numbers in the next statement, is written as <Numbers/>.
        contact.append(profileElement(QStringLiteral("Extension"), QString()));
        contact.append(ProfileElement(QStringLiteral("Numbers")));
        ProfileElement contacts(QStringLiteral("Contacts"));
        contacts.append(contact);
        ProfileElement profile(QStringLiteral("Profile"));
        profile.append(ProfileElement(QStringLiteral("Addresses")));
        profile.append(contacts);

        const QByteArray body = EntityProfileService::envelope(QStringLiteral("Trans.Profile.Save"), profile,
                                                               QStringLiteral("S&1"), 1765881600123456);
        // Characters beyond ASCII become decimal references, and U+1F69A must yield the single
        // reference 128666 although QString stores it as two surrogates. A lone > stays as it is.
        // The empty xmlns takes the xml element and its children out of the service namespace
        // declared on Mob.
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><Mob xmlns=\""
            + BuildSettings::serviceNamespace().toUtf8()
            + "\"><Session>S&amp;1</Session><job><xml xmlns=\"\" ComId=\"profile-1765881600123456\">"
              "<Action>Trans.Profile.Save</Action><Profile><Addresses/><Contacts><Contact><Id>9</Id>"
              "<Name>Jo&#227;o &amp; &lt;Filhos> &#8364;&#128666;</Name><Extension></Extension><Numbers/></Contact>"
              "</Contacts></Profile></xml></job></Mob></soap:Body></soap:Envelope>";
        QCOMPARE(body, expected);
    }

    void readEnvelopeHasNoProfile()
    {
        const QByteArray body = EntityProfileService::envelope(QStringLiteral("Trans.Profile.Read"), std::nullopt,
                                                               QString(), 42);
        // Passing nullopt leaves the Profile element out altogether, while a null session still
        // produces an empty Session pair.
        QVERIFY(body.contains("<Session></Session><job><xml xmlns=\"\" ComId=\"profile-42\"><Action>Trans.Profile.Read</Action></xml></job>"));
        // The one line break is the one after the XML declaration.
        QCOMPARE(body.count('\n'), 1);
    }

    void controlCharactersStayEscapedOrLeftOut()
    {
        // C1 controls are escaped; a C0 control cannot be carried by XML at all.
        const QString job = ProfileElement(QStringLiteral("V"), QStringLiteral("a\u0001b\u0085c\u009fd]]>\uFFFF")).serialise();
        // U+0001 and U+FFFF vanish, while U+0085 comes out in decimal and U+009F in hexadecimal.
        // asciiOnly runs on serialised markup, so it must leave existing references such as &gt;
        // alone and not escape their ampersands again. The > is escaped here because ]]> may not
        // appear in XML text.
        QCOMPARE(EntityProfileService::asciiOnly(job), QStringLiteral("<V>ab&#133;c&#x9F;d]]&gt;</V>"));
    }

    void fieldIsUntrimmedAndFirst()
    {
        const XmlDocument document = parsed(QStringLiteral("<a><b><Name> x </Name></b><Name>y</Name><p:Other xmlns:p=\"urn:p\"> z<i>!</i></p:Other></a>"));
        // The search follows document order at any depth, so the Name nested in b is found before
        // its shallower namesake. Its spaces are kept.
        QCOMPARE(EntityProfileService::field(document, QStringLiteral("Name")), QStringLiteral(" x "));
        QCOMPARE(EntityProfileService::field(document, QStringLiteral("Other")), QStringLiteral(" z!"));
        // A missing element compares equal to an empty one, so this result cannot tell a caller
        // which of the two it was.
        QCOMPARE(EntityProfileService::field(document, QStringLiteral("None")), QString());
    }

    void editableNeedsBothFlags_data()
    {
        QTest::addColumn<QString>("canEdit");
        QTest::addColumn<QString>("requestOnly");
        QTest::addColumn<bool>("editable");
        QTest::newRow("both") << "1" << "1" << true;
        QTest::newRow("true words") << "True" << "TRUE" << true;
        QTest::newRow("request only off") << "1" << "0" << false;
        QTest::newRow("cannot edit") << "0" << "1" << false;
        QTest::newRow("padded") << " 1" << "1" << false;
    }
    void editableNeedsBothFlags()
    {
        QFETCH(QString, canEdit);
        QFETCH(QString, requestOnly);
        QFETCH(bool, editable);
        // The two flags come from different documents: CanEdit sits in the reply itself and
        // RequestOnly in the XML held inside Profile. Both must pass the strict flag rule, so a
        // padded CanEdit makes the profile read-only.
        const EntityProfile profile = EntityProfileService::profileOf(
            readReply(canEdit, QStringLiteral("<P><RequestOnly>%1</RequestOnly><Pending>0</Pending></P>").arg(requestOnly)));
        QCOMPARE(profile.editable, editable);
        QVERIFY(!profile.pending);
        QCOMPARE(profile.name, QStringLiteral("Granitos"));
    }

    void readsProfileDocument()
    {
        // The inner document may begin with its own XML declaration, since it is parsed separately
        // from the reply.
        const EntityProfile profile = EntityProfileService::profileOf(readReply(
            "1", "<?xml version=\"1.0\"?><EntityProfile><RequestOnly>1</RequestOnly><Pending>true</Pending>"
                 "<Addresses><Address><Id>17</Id></Address><Other/><Address><Id>18</Id></Address></Addresses>"
                 "<Contacts><Contact><Id>9</Id></Contact></Contacts></EntityProfile>"));
        QVERIFY(profile.pending);
        QCOMPARE(profile.addresses.size(), std::size_t(2));
        QCOMPARE(profile.addresses[1].id, QStringLiteral("18"));
        QCOMPARE(profile.contacts.size(), std::size_t(1));

        // The root name is not checked, and absent lists are simply empty. CanEdit is 1, but
        // without RequestOnly the profile is not editable.
        const EntityProfile bare = EntityProfileService::profileOf(readReply("1", "<P/>"));
        QVERIFY(bare.addresses.empty() && bare.contacts.empty() && !bare.editable);
    }

    void unreadableProfileIsLoadError_data()
    {
        QTest::addColumn<QString>("profile");
        // readReply escapes the text, so the outer reply stays well formed in these cases and the
        // failure arises when the inner document is parsed. It must surface as loadError and not
        // as a parse error.
        QTest::newRow("empty") << "";
        QTest::newRow("plain text") << "not xml";
        QTest::newRow("unclosed") << "<P><Addresses>";
        // XML allows a single root element, so a second one makes the profile unreadable instead
        // of being ignored.
        QTest::newRow("two roots") << "<P/><Q/>";
    }
    void unreadableProfileIsLoadError()
    {
        QFETCH(QString, profile);
        try {
            EntityProfileService::profileOf(readReply("1", profile));
            QFAIL("no failure");
        } catch (const EntityProfileFailure& failure) {
            QCOMPARE(failure.code(), EntityProfileFailure::loadError);
        }
    }

    void hostileValuesAreKeptAsText()
    {
        // Long enough to show any cut-off at a fixed field length.
        const QString longValue(100000, QLatin1Char('x'));
        const QString profileXml = QStringLiteral(
            "<P><RequestOnly>1</RequestOnly><Addresses><Address><Id>1</Id><Editable>1</Editable>"
            "<Morada1>&lt;b&gt;bold&lt;/b&gt; &amp;amp; &#x9;tab&#xD;</Morada1><Morada2>%1</Morada2>"
            "<Localidade><![CDATA[<script>]]></Localidade></Address></Addresses></P>").arg(longValue);
        const EntityProfile profile = EntityProfileService::profileOf(readReply("1", profileXml));
        const StringMap& fields = profile.addresses.at(0).fields;
        // Each layer of escaping is undone exactly once. The profile text has &amp;amp;, which
        // reads as the literal text &amp; and is not decoded further. The tab and carriage return
        // were written as references, so line-end normalisation does not touch them.
        QCOMPARE(fields.value("Morada1"), std::optional<QString>("<b>bold</b> &amp; \ttab\r"));
        QCOMPARE(fields.value("Morada2")->size(), longValue.size());
        // Markup inside a CDATA section is plain text as well and does not become a child element.
        QCOMPARE(fields.value("Localidade"), std::optional<QString>("<script>"));
    }

    void textsFollowTheLanguageRules_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("title");
        QTest::newRow("PT") << "PT" << "Pedir alteração dos meus dados";
        QTest::newRow("GB") << "GB" << "Request changes to my details";
        // US shares the English texts and BR the Portuguese ones. A full tag such as en-GB is
        // accepted too, and an unknown language falls back to Portuguese.
        QTest::newRow("US as GB") << "US" << "Request changes to my details";
        QTest::newRow("BR as PT") << "BR" << "Pedir alteração dos meus dados";
        QTest::newRow("locale tag") << "en-GB" << "Request changes to my details";
        QTest::newRow("unknown") << "JA" << "Pedir alteração dos meus dados";
    }
    void textsFollowTheLanguageRules()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, title);
        QCOMPARE(EntityProfileTexts(lingua)[EntityProfileTexts::Key::title], title);
    }

    void failureCodesAreTextKeys()
    {
        // A failure code doubles as the name of a text, so each one listed must map to a key or
        // there would be nothing to show for it.
        for (const QString& code : {EntityProfileFailure::loadError, EntityProfileFailure::saveError,
                                    EntityProfileFailure::readOnly, EntityProfileFailure::conflict,
                                    EntityProfileFailure::invalid, EntityProfileFailure::shared,
                                    EntityProfileFailure::pending, QStringLiteral("noChanges")})
            QVERIFY2(EntityProfileTexts::keyOf(code).has_value(), qPrintable(code));
        // Address field names are looked up in the same way as failure codes, and an unknown name
        // gives an empty optional.
        QCOMPARE(EntityProfileTexts::keyOf(QStringLiteral("Codigo_Postal")), EntityProfileTexts::Key::Codigo_Postal);
        QVERIFY(!EntityProfileTexts::keyOf(QStringLiteral("nothing")));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEntityProfile)
#include "test_entity_profile.moc"
