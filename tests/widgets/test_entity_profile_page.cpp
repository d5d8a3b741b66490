/*
 * Drives the profile page as a user would and compares what it shows with what a scripted server
 * receives. The helpers wrap a profile document as escaped text inside a SOAP reply. Replies are
 * queued before the step that makes the page ask for them, then a test types into inputs found by
 * key, clicks, waits until the page is idle and looks at labels, state and recorded requests. The
 * fixture holding the server is renewed for each test, so request counts start from zero and index
 * 0 is the first read. The last two tests reach the page through the settings and the shell
 * instead of building it directly.
 */
#include "shell/settings.h"
#include "shell/shell.h"
#include "profile/entity_profile_service.h"
#include "find_named.h"
#include "platform_fixture.h"
#include "profile/entity_profile_page.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <pugixml.hpp>

namespace {

// Kept as a constant because two tests look for this exact value again, once in the raw request
// body and once in the session handed to the service.
const QString sessionId = QStringLiteral("11111111-2222-3333-4444-555555555555");

// Lingua chooses the language of a page built directly from this session: "GB" gives the English
// texts, "PT" the Portuguese ones. A page opened from the settings follows the language of the
// settings instead.
StringMap session(const QString& lingua = QStringLiteral("GB"))
{
    return StringMap{{"Sessao", sessionId}, {"Level", "7"}, {"Lingua", lingua}};
}

// The profile document of the tests: one editable and one shared address, one
// editable contact with a phone, a mobile and an e-mail, and a shared contact.
const QByteArray baseProfile =
    "<EntityProfile><RequestOnly>1</RequestOnly><Pending>0</Pending><Addresses>"
    "<Address><Id>17</Id><Version>3</Version><Editable>1</Editable><Morada1>Rua da Pedreira</Morada1>"
    "<Numero>118</Numero><Morada2>Pavilhão 2</Morada2><Localidade>Famalicão</Localidade>"
    "<Codigo_Postal>4760-482</Codigo_Postal><Descricao_Postal>Famalicão</Descricao_Postal></Address>"
    "<Address><Id>18</Id><Version>1</Version><Editable>0</Editable><Morada1>Avenida dos Aliados</Morada1>"
    "<Numero>45</Numero><Localidade>Porto </Localidade><Codigo_Postal>4000-066</Codigo_Postal>"
    "<Descricao_Postal>Porto</Descricao_Postal></Address></Addresses><Contacts>"
    "<Contact><Id>301</Id><Version>2</Version><Name>Ana Lopes</Name><Editable>1</Editable><Numbers>"
    "<Number><Type>Tel</Type><Kind>phone</Kind><Version>1</Version><Value>252 310 440</Value><Extension>21</Extension></Number>"
    "<Number><Type>Movel</Type><Kind>phone</Kind><Version>4</Version><Value>912 345 678</Value><Extension></Extension></Number>"
    "<Number><Type>E_Mail</Type><Kind>email</Kind><Version>2</Version><Value>ana@granitos.example</Value></Number>"
    "</Numbers></Contact>"
    "<Contact><Id>303</Id><Version>4</Version><Name>Sónia Ferreira </Name><Editable>0</Editable><Numbers>"
    "<Number><Type>Tel</Type><Kind>phone</Kind><Version>2</Version><Value>223 401 900</Value></Number>"
    "</Numbers></Contact></Contacts></EntityProfile>";

// The profile as the text of an element; '>' too, for the "]]>" of a CDATA section.
QByteArray escaped(QByteArray text) { return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;"); }

// The profile travels as text inside the reply, so it is parsed twice: once as part of the
// envelope and once as a document of its own. Hence a broken profile can sit in a well-formed
// reply. CanEdit stands outside the profile, and editing needs both it and the RequestOnly inside.
QByteArray readReply(const QByteArray& profile = baseProfile, const QByteArray& canEdit = "1")
{
    return soapReply("<Error>0</Error><Name>Granitos do Norte, Lda.</Name><CanEdit>" + canEdit + "</CanEdit><Profile>"
                     + escaped(profile) + "</Profile>");
}

// Works on a copy, so baseProfile stays intact. It replaces each occurrence, and a text that is
// not found returns the profile unchanged without complaint, so the searched text must match
// baseProfile exactly and be specific enough: "<Version>3</Version>" occurs once,
// "<Version>2</Version>" several times.
QByteArray changed(QByteArray profile, const QByteArray& from, const QByteArray& to) { return profile.replace(from, to); }

// The reply to a save. Code 0 accepts it, 7 makes the page read the profile again, and the others
// used here are failures with their own texts.
QByteArray codeReply(const QByteArray& code) { return soapReply("<Error>" + code + "</Error>"); }

// Replaces the whole text of an input through key events rather than setText(), because only user
// input is stopped by a read-only field; setText() would change it regardless.
void type(EntityProfilePage& page, const QString& key, const QString& text)
{
    auto* edit = findNamed<QLineEdit>(page, key);
    // A failed check returns from this helper alone; the calling test is marked as failed but runs
    // on.
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    // With no character to send, the selected text would stay, so a key has to delete it.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    // Key events carrying the text, so letters beyond Latin-1 are typed too.
    for (const char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// A hidden label counts as no error, whatever text it still holds. Since isVisible() also needs
// visible parents, the page must have been shown first.
QString shownError(EntityProfilePage& page)
{
    auto* label = findNamed<QLabel>(page, "profile-error");
    return label && label->isVisible() ? label->text() : QString();
}

// False for a hidden widget and for one that does not exist, so a negated check accepts both. True
// says nothing about scrolling: a widget outside the scrolled area still counts as visible.
bool visible(EntityProfilePage& page, const QString& name)
{
    auto* widget = page.findChild<QWidget*>(name);
    return widget && widget->isVisible();
}

// Also false when the page has no inputs, so tests that expect inputs to remain check one of them
// by key as well.
bool anyInputWritable(EntityProfilePage& page)
{
    for (auto* edit : page.findChildren<QLineEdit*>()) {
        if (!edit->isReadOnly())
            return true;
    }
    return false;
}

// The Profile element of the job a request carried, as a tree.
pugi::xml_node sentProfile(pugi::xml_document& document, const QByteArray& body)
{
    // The returned node points into the caller's document, which must therefore outlive it. A body
    // that does not parse gives an empty node, on which further child() calls are harmless and
    // yield empty nodes.
    if (!document.load_buffer(body.constData(), std::size_t(body.size())))
        return {};
    // Matching by local name finds the xml element whatever namespace prefix the envelope gives
    // it.
    return document.select_node("//*[local-name()='xml']/Profile").node();
}

// The document can be local here because the text is copied into the QString before it goes.
// Without an Action element the chain of empty nodes ends in an empty string.
QString action(const QByteArray& body)
{
    pugi::xml_document document;
    if (!document.load_buffer(body.constData(), std::size_t(body.size())))
        return {};
    return QString::fromUtf8(document.select_node("//*[local-name()='xml']/Action").node().text().get());
}

// A service that answers every read with a fixed profile and remembers the
// session it was made with.
class CannedProfileService : public EntityProfileService {
public:
    // Static, because the page's service is created by a factory and the test never holds it. The
    // value outlives the service, so a test must reset it before relying on it.
    static inline std::optional<StringMap> lastSession;

    explicit CannedProfileService(const StringMap& session) : EntityProfileService(session) { lastSession = session; }

    // Returns without contacting the server. No address or contact is set, so the page has a name
    // to show together with its note for an empty profile.
    QCoro::Task<EntityProfile> load() override
    {
        EntityProfile profile;
        profile.name = QStringLiteral("Canned Lda");
        profile.editable = true;
        co_return profile;
    }
};

} // namespace

// Pages are locals of the test functions and so are destroyed before cleanup() takes the fixture
// away. The back callback captures this object, which outlives them.
class TestEntityProfilePage : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    // Raised by the back callback of pages made with open(); pages built directly in a test pass
    // an empty callback and leave it alone.
    int backs = 0;

    // The reply must be queued first, because the constructor already starts the read; showing the
    // page is not what triggers it.
    std::unique_ptr<EntityProfilePage> open(const QByteArray& reply = readReply(), const QString& lingua = "GB")
    {
        fixture->server->enqueueXml(reply);
        auto page = std::make_unique<EntityProfilePage>(session(lingua), [this] { ++backs; });
        page->resize(800, 1400);
        page->show();
        // QTRY_VERIFY leaves its function with a plain return, which does not compile in one that
        // returns a value, so it runs inside a void lambda. On a timeout the failure is recorded
        // and the page is still returned.
        [&] { QTRY_VERIFY(!page->isBusy()); }();
        return page;
    }

    // Loads the base profile, edits Morada1 and sends with the server answering reply.
    std::unique_ptr<EntityProfilePage> sendWith(const QByteArray& reply)
    {
        // The address must really change, since a send without changes never reaches the server
        // and the wait for a second request would time out.
        auto page = open();
        type(*page, "a:17:Morada1", "Rua Nova");
        fixture->server->enqueueXml(reply);
        QTest::mouseClick(findNamed<QPushButton>(*page, "profile-send"), Qt::LeftButton);
        // The count of two is the read plus the save. It shows that the save arrived, not that its
        // reply was handled, so the wait for the page to become idle has to follow.
        [&] { QTRY_COMPARE(fixture->server->requests().size(), 2); }();
        [&] { QTRY_VERIFY(!page->isBusy()); }();
        return page;
    }

private slots:
    // Runs before each test function and each data row, so neither queued replies nor recorded
    // requests pass from one row to the next.
    void init()
    {
        fixture = std::make_unique<PlatformFixture>();
        backs = 0;
    }
    void cleanup() { fixture.reset(); }

    // Shows how inputs are keyed: "a:17:Morada1" is a field of address 17, "c:301:name" the name
    // of contact 301, and "n:301:Tel:value" or "n:301:Tel:extension" a part of the contact's
    // number of that type. The other tests rely on these keys, and on the "-error" suffix for the
    // message of an input.
    void showsTheProfileWithKeyedInputs()
    {
        auto page = open();
        QCOMPARE(findNamed<QLabel>(*page, "profile-title")->text(), QStringLiteral("Request changes to my details"));
        QCOMPARE(findNamed<QLabel>(*page, "profile-name")->text(), QStringLiteral("Granitos do Norte, Lda."));
        QVERIFY(visible(*page, "profile-explain"));
        QVERIFY(!visible(*page, "profile-pending"));
        QVERIFY(!visible(*page, "profile-readonly"));
        QVERIFY(!visible(*page, "profile-empty"));
        QCOMPARE(findNamed<QToolButton>(*page, "profile-refresh")->toolTip(), QStringLiteral("Try again"));

        auto* street = findNamed<QLineEdit>(*page, "a:17:Morada1");
        QCOMPARE(street->text(), QStringLiteral("Rua da Pedreira"));
        QVERIFY(!street->isReadOnly());
        QCOMPARE(street->accessibleName(), QStringLiteral("Street / address"));
        // Address 18 has no Morada2 element; the field still gets an input, with empty text.
        QCOMPARE(findNamed<QLineEdit>(*page, "a:18:Morada2")->text(), QString());
        QCOMPARE(findNamed<QLineEdit>(*page, "c:301:name")->text(), QStringLiteral("Ana Lopes"));
        QCOMPARE(findNamed<QLineEdit>(*page, "n:301:Tel:extension")->text(), QStringLiteral("21"));
        QCOMPARE(findNamed<QLineEdit>(*page, "n:301:Tel:value")->accessibleName(), QStringLiteral("Phone"));
        QCOMPARE(findNamed<QLineEdit>(*page, "n:301:Movel:value")->accessibleName(), QStringLiteral("Mobile"));
        auto* email = findNamed<QLineEdit>(*page, "n:301:E_Mail:value");
        QCOMPARE(email->accessibleName(), QStringLiteral("Contact email"));
        QVERIFY(email->inputMethodHints() & Qt::ImhEmailCharactersOnly);
        // An e-mail has no extension input, unlike Movel, whose Extension element is present but
        // empty.
        QVERIFY(!page->findChild<QLineEdit*>("n:301:E_Mail:extension"));

        // The shared address and contact: the note, and inputs that cannot change.
        QVERIFY(visible(*page, "profile-shared-a:18"));
        QVERIFY(visible(*page, "profile-shared-c:303"));
        QVERIFY(!visible(*page, "profile-shared-a:17"));
        QVERIFY(findNamed<QLineEdit>(*page, "a:18:Morada1")->isReadOnly());
        QVERIFY(findNamed<QLineEdit>(*page, "c:303:name")->isReadOnly());

        auto* send = findNamed<QPushButton>(*page, "profile-send");
        QVERIFY(send->isVisible() && send->isEnabled());
        QCOMPARE(send->text(), QStringLiteral("Send request"));
    }

    void portugueseTexts()
    {
        auto page = open(readReply(), "PT");
        QCOMPARE(findNamed<QLabel>(*page, "profile-title")->text(), QStringLiteral("Pedir alteração dos meus dados"));
        QCOMPARE(findNamed<QLineEdit>(*page, "n:301:Movel:value")->accessibleName(), QStringLiteral("Telemóvel"));
        QCOMPARE(findNamed<QToolButton>(*page, "profile-refresh")->toolTip(), QStringLiteral("Tentar novamente"));
    }

    // Each row switches off one of the two conditions for editing and leaves the other on, which
    // shows that neither suffices alone.
    void profileThatOnlyAllowsViewing_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("CanEdit without RequestOnly") << readReply(changed(baseProfile, "<RequestOnly>1", "<RequestOnly>0"));
        QTest::newRow("RequestOnly without CanEdit") << readReply(baseProfile, "0");
    }
    void profileThatOnlyAllowsViewing()
    {
        QFETCH(QByteArray, reply);
        auto page = open(reply);
        QVERIFY(visible(*page, "profile-readonly"));
        QVERIFY(!visible(*page, "profile-send"));
        // Address 17 and contact 301 are marked editable in the document, yet their inputs must be
        // read-only too: the state of the whole profile overrides that of its items.
        QVERIFY(!anyInputWritable(*page));
        QVERIFY(!page->editable());
    }

    void emptyProfile()
    {
        // The root has another name and Contacts is absent altogether. Both are accepted, and the
        // result counts as a profile without entries.
        auto page = open(readReply("<P><RequestOnly>1</RequestOnly><Addresses/></P>"));
        QCOMPARE(findNamed<QLabel>(*page, "profile-empty")->text(), QStringLiteral("No addresses or contacts are available."));
        QVERIFY(visible(*page, "profile-empty"));
    }

    void typingStopsAtTheLimitButReadValuesKeepTheirLength()
    {
        const QString longStreet(90, QLatin1Char('R'));
        auto page = open(readReply(changed(baseProfile, "Rua da Pedreira", longStreet.toUtf8())));
        auto* postcode = findNamed<QLineEdit>(*page, "a:17:Codigo_Postal");
        // The limit is 10 characters: of the 14 typed, "1234-567-8" goes in and the last four are
        // refused.
        type(*page, "a:17:Codigo_Postal", "1234-567-89012");
        QCOMPARE(postcode->text(), QStringLiteral("1234-567-8"));

        auto* street = findNamed<QLineEdit>(*page, "a:17:Morada1");
        // A value read from the server is longer than the limit allows and must not be cut, or the
        // user would see, and might send, something other than what is stored.
        QCOMPARE(street->text(), longStreet);
        street->setFocus();
        // Moves the cursor to the end without a selection. With text selected, the X would replace
        // it and could be accepted.
        street->end(false);
        QTest::keyClicks(street, "X");
        QCOMPARE(street->text(), longStreet);

        // Nothing was changed, as the X was refused, yet the answer is a field error and not the
        // message about missing changes. Validation thus covers values that were only read, and it
        // takes precedence.
        QTest::mouseClick(findNamed<QPushButton>(*page, "profile-send"), Qt::LeftButton);
        QCOMPARE(findNamed<QLabel>(*page, "a:17:Morada1-error")->text(), QStringLiteral("Check the completed fields."));
        QVERIFY(visible(*page, "a:17:Morada1-error"));
        QCOMPARE(fixture->server->requests().size(), 1);
        // An error found before sending leaves the page open for correction; it does not block it.
        QVERIFY(page->editable());
    }

    // A blank required field stops the send, while an empty optional one is a valid change and
    // goes out.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("sent");
        QTest::newRow("Morada1 cleared") << "a:17:Morada1" << false;
        QTest::newRow("blank name") << "c:301:name" << false;
        QTest::newRow("Morada2 cleared") << "a:17:Morada2" << true;
        QTest::newRow("extension cleared") << "n:301:Tel:extension" << true;
    }
    void requiredFields()
    {
        QFETCH(QString, key);
        QFETCH(bool, sent);
        auto page = open();
        // Three spaces must count as empty, so the check looks at the trimmed text. The other rows
        // pass an empty string, which type() turns into a deletion.
        type(*page, key, key.endsWith("name") ? QStringLiteral("   ") : QString());
        // Queued for each row, though the rows that fail validation never use it; for them the
        // request count stays at 1, the first read.
        fixture->server->enqueueXml(codeReply("0"));
        QTest::mouseClick(findNamed<QPushButton>(*page, "profile-send"), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy());
        QCOMPARE(visible(*page, key + "-error"), !sent);
        QCOMPARE(fixture->server->requests().size(), sent ? 2 : 1);
    }

    // The rows fix what a proposal contains. A changed address is sent with all its fields. A
    // changed contact is sent with its name and only those numbers that differ. Shared items never
    // appear. Ids and versions are those that were read, so the server can tell which state the
    // user was looking at.
    void proposal_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QStringList>("edits"); // key, text, key, text…
        QTest::addColumn<QString>("expected");

        // Both list elements are written even when they have nothing to hold.
        QTest::newRow("no change") << baseProfile << QStringList{} << "<Profile><Addresses/><Contacts/></Profile>";
        // Changing 21 to 22 sends the whole number, value included, with its own version 1 inside
        // the contact's version 2. The mobile and the e-mail stay out.
        QTest::newRow("extension only")
            << baseProfile << QStringList{"n:301:Tel:extension", "22"}
            << "<Profile><Addresses/><Contacts><Contact><Id>301</Id><Version>2</Version><Name>Ana Lopes</Name>"
               "<Numbers><Number><Type>Tel</Type><Version>1</Version><Value>252 310 440</Value><Extension>22</Extension>"
               "</Number></Numbers></Contact></Contacts></Profile>";
        // Typed text is trimmed before it is compared with the value read, so added spaces are no
        // change, neither in a name nor in a number.
        QTest::newRow("spaces around an unchanged name")
            << baseProfile << QStringList{"c:301:name", "  Ana Lopes  ", "n:301:Movel:value", " 912 345 678 "}
            << "<Profile><Addresses/><Contacts/></Profile>";
        // The contact goes out because of its name alone, so Numbers is present but empty. The
        // spaces typed around the name are gone from what is sent.
        QTest::newRow("name only")
            << baseProfile << QStringList{"c:301:name", " Ana M. Lopes "}
            << "<Profile><Addresses/><Contacts><Contact><Id>301</Id><Version>2</Version><Name>Ana M. Lopes</Name>"
               "<Numbers/></Contact></Contacts></Profile>";
        // Here the space is in the value that was read. The trimmed "118" differs from the stored
        // "118 ", so the address counts as changed though nobody typed anything.
        QTest::newRow("read address value with a trailing space")
            << changed(baseProfile, "<Numero>118</Numero>", "<Numero>118 </Numero>") << QStringList{}
            << "<Profile><Addresses><Address><Id>17</Id><Version>3</Version><Morada1>Rua da Pedreira</Morada1>"
               "<Numero>118</Numero><Morada2>Pavilhão 2</Morada2><Localidade>Famalicão</Localidade>"
               "<Codigo_Postal>4760-482</Codigo_Postal><Descricao_Postal>Famalicão</Descricao_Postal></Address>"
               "</Addresses><Contacts/></Profile>";
        // The cleared field is sent as an empty element instead of being left out. Address 18 and
        // contact 303 have trailing spaces in the base profile and would count as changed by the
        // rule of the previous row, but being shared they are skipped.
        QTest::newRow("cleared optional field, shared items differing from their trimmed values")
            << baseProfile << QStringList{"a:17:Morada2", ""}
            << "<Profile><Addresses><Address><Id>17</Id><Version>3</Version><Morada1>Rua da Pedreira</Morada1>"
               "<Numero>118</Numero><Morada2></Morada2><Localidade>Famalicão</Localidade>"
               "<Codigo_Postal>4760-482</Codigo_Postal><Descricao_Postal>Famalicão</Descricao_Postal></Address>"
               "</Addresses><Contacts/></Profile>";
        // The number has no extension in the document and no input for one; an empty Extension
        // element is sent all the same.
        QTest::newRow("e-mail changed")
            << baseProfile << QStringList{"n:301:E_Mail:value", "ana.lopes@granitos.example"}
            << "<Profile><Addresses/><Contacts><Contact><Id>301</Id><Version>2</Version><Name>Ana Lopes</Name>"
               "<Numbers><Number><Type>E_Mail</Type><Version>2</Version><Value>ana.lopes@granitos.example</Value>"
               "<Extension></Extension></Number></Numbers></Contact></Contacts></Profile>";
        // Two phones in one contact: each keeps its own input; an untouched one is not sent.
        const QByteArray twoPhones = changed(
            baseProfile, "<Number><Type>Movel</Type><Kind>phone</Kind><Version>4</Version><Value>912 345 678</Value>",
            "<Number><Type>Tel</Type><Kind>phone</Kind><Version>4</Version><Value>912 345 678</Value>");
        QTest::newRow("two numbers of one type, none edited")
            << twoPhones << QStringList{} << "<Profile><Addresses/><Contacts/></Profile>";
        // The second number of a type has "#2" after the type in its key, while the first keeps
        // the plain key. Both are sent as Tel, so version 4, against 1 for the first, shows which
        // one was meant.
        QTest::newRow("two numbers of one type, the second edited")
            << twoPhones << QStringList{"n:301:Tel#2:value", "913 000 000"}
            << "<Profile><Addresses/><Contacts><Contact><Id>301</Id><Version>2</Version><Name>Ana Lopes</Name>"
               "<Numbers><Number><Type>Tel</Type><Version>4</Version><Value>913 000 000</Value><Extension></Extension>"
               "</Number></Numbers></Contact></Contacts></Profile>";
        // Two editable addresses that share an id.
        const QByteArray twinAddresses = changed(
            baseProfile, "</Addresses>",
            "<Address><Id>17</Id><Version>1</Version><Editable>1</Editable><Morada1>Avenida dos Aliados</Morada1>"
            "<Numero>45</Numero><Localidade>Porto</Localidade><Codigo_Postal>4000-066</Codigo_Postal>"
            "<Descricao_Postal>Porto</Descricao_Postal></Address></Addresses>");
        // Repeated address ids take the same "#2" suffix. Only the second address is sent,
        // recognisable by its version 1, and the Morada2 it never had becomes an empty element.
        QTest::newRow("two addresses with one id, the second edited")
            << twinAddresses << QStringList{"a:17#2:Numero", "46"}
            << "<Profile><Addresses><Address><Id>17</Id><Version>1</Version><Morada1>Avenida dos Aliados</Morada1>"
               "<Numero>46</Numero><Morada2></Morada2><Localidade>Porto</Localidade>"
               "<Codigo_Postal>4000-066</Codigo_Postal><Descricao_Postal>Porto</Descricao_Postal></Address>"
               "</Addresses><Contacts/></Profile>";
    }
    // Compares the proposal itself without clicking Send, so the expected text is free of the
    // envelope and its encoding.
    void proposal()
    {
        QFETCH(QByteArray, profile);
        QFETCH(QStringList, edits);
        QFETCH(QString, expected);
        auto page = open(readReply(profile));
        // Typing into the shared items changes nothing: they are read-only.
        type(*page, "a:18:Morada1", "Elsewhere");
        type(*page, "c:303:name", "Someone");
        // Takes the list in pairs of key and text. The bound i + 1 stops before a key without a
        // text, and an empty list skips the loop.
        for (qsizetype i = 0; i + 1 < edits.size(); i += 2)
            type(*page, edits[i], edits[i + 1]);
        // An exact comparison, so the order of the elements matters as well as their content.
        QCOMPARE(page->proposal().serialise(), expected);
    }

    // If both inputs were looked up by type alone, one number would be shown twice, and sending
    // would write its value over the other.
    void numbersOfOneTypeEachShowTheirOwnValue()
    {
        const QByteArray twoPhones = changed(
            baseProfile, "<Number><Type>Movel</Type><Kind>phone</Kind><Version>4</Version><Value>912 345 678</Value>",
            "<Number><Type>Tel</Type><Kind>phone</Kind><Version>4</Version><Value>912 345 678</Value>");
        auto page = open(readReply(twoPhones));
        QCOMPARE(findNamed<QLineEdit>(*page, "n:301:Tel:value")->text(), QStringLiteral("252 310 440"));
        QCOMPARE(findNamed<QLineEdit>(*page, "n:301:Tel#2:value")->text(), QStringLiteral("912 345 678"));
        // Sending without an edit overwrites nothing.
        QTest::mouseClick(findNamed<QPushButton>(*page, "profile-send"), Qt::LeftButton);
        QCOMPARE(shownError(*page), QStringLiteral("There are no changes to send."));
        QCOMPARE(fixture->server->requests().size(), 1);
    }

    // The limit for a name is 50: a paste of 70 characters is cut to its first 50 rather than
    // refused as a whole.
    void aPasteLongerThanTheLimitKeepsWhatFits()
    {
        auto page = open();
        auto* name = findNamed<QLineEdit>(*page, "c:301:name");
        name->setFocus();
        name->selectAll();
        QGuiApplication::clipboard()->setText(QString(70, QLatin1Char('n')));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(name->text(), QString(50, QLatin1Char('n')));
        // The page's own value for the key must agree with the input, as text cut on the screen
        // but kept whole elsewhere would still be sent.
        QCOMPARE(page->value("c:301:name"), QString(50, QLatin1Char('n')));
    }

    // Covers three ways to fail: before a request is made, through an error code, and through a
    // reply that cannot be read.
    void aFailedSendIsShownByTheButton_data()
    {
        QTest::addColumn<QByteArray>("reply"); // empty: nothing changed, nothing sent
        QTest::newRow("no changes") << QByteArray();
        QTest::newRow("conflict") << codeReply("3");
        QTest::newRow("save error") << QByteArray("<html>");
    }
    void aFailedSendIsShownByTheButton()
    {
        QFETCH(QByteArray, reply);
        // Builds its own page because open() makes it 1400 high, where the form would need little
        // or no scrolling.
        fixture->server->enqueueXml(readReply());
        EntityProfilePage page(session(), [] {});
        page.resize(800, 420); // the Send button is far below the top of the form
        page.show();
        QTRY_VERIFY(!page.isBusy());
        if (!reply.isEmpty()) {
            type(page, "a:17:Morada1", "Rua Nova");
            fixture->server->enqueueXml(reply);
        }
        auto* send = findNamed<QPushButton>(page, "profile-send");
        auto* scroll = findNamed<QWidget>(page, "profile-content");
        send->setFocus();
        // Space activates the focused button, so the click does not depend on where the button
        // lies in the scrolled form.
        QTest::keyClick(send, Qt::Key_Space);
        // The page is idle before the send as well, so idleness alone could end the wait too
        // early; the error text marks the real end.
        QTRY_VERIFY(!page.isBusy() && !shownError(page).isEmpty());
        // Lets the event loop run, so that layout and scrolling caused by the new message are
        // finished before positions are measured.
        QTest::qWait(20);
        auto* message = findNamed<QLabel>(page, "profile-error");
        // The three rectangles are translated into the coordinates of the page, since each widget
        // otherwise measures from its own corner and they could not be compared.
        const QRect shown(message->mapTo(&page, QPoint()), message->size());
        const QRect button(send->mapTo(&page, QPoint()), send->size());
        const QRect viewport(scroll->mapTo(&page, QPoint()), scroll->size());
        // This is what isVisible() cannot tell: the message has to lie wholly within the visible
        // part of the scroll area.
        QVERIFY2(viewport.contains(shown), "the message is out of sight");
        // QRect::bottom() is the last row inside the rectangle. A message at 300 with height 20
        // ends at 319, so a button directly below it starts at 320 and the gap counts as 1.
        QVERIFY(shown.bottom() <= button.top());
        QVERIFY(button.top() - shown.bottom() < 40);
    }

    void noChangesSendsNothing()
    {
        auto page = open();
        QTest::mouseClick(findNamed<QPushButton>(*page, "profile-send"), Qt::LeftButton);
        QCOMPARE(shownError(*page), QStringLiteral("There are no changes to send."));
        QCOMPARE(fixture->server->requests().size(), 1);
        QVERIFY(page->editable());
        QVERIFY(anyInputWritable(*page));
    }

    // A failure blocks the page when sending again from the same state would be pointless or
    // risky. Code 4 alone leaves it open, because the user can correct a field and try again.
    void sendFailures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blocked");
        QTest::newRow("2") << codeReply("2") << "These details are available for viewing only." << true;
        QTest::newRow("3") << codeReply("3") << "The details have changed. Refresh the page before sending." << true;
        QTest::newRow("4") << codeReply("4") << "Check the completed fields." << false;
        QTest::newRow("5") << codeReply("5") << "Shared details: contact the company to request changes." << true;
        QTest::newRow("6") << codeReply("6")
                           << "The submission could not be confirmed. Refresh the details before trying again." << true;
        // A reply without a usable code leaves it unknown whether the request was stored. It gets
        // the text of code 6 and blocks the page, so that a second request is not sent blindly.
        QTest::newRow("no Error") << soapReply("<Ok/>")
                                  << "The submission could not be confirmed. Refresh the details before trying again." << true;
        QTest::newRow("fault") << soapReply("<soap:Fault><faultstring>Down</faultstring></soap:Fault>")
                               << "The submission could not be confirmed. Refresh the details before trying again." << true;
        QTest::newRow("not XML") << QByteArray("<html>")
                                 << "The submission could not be confirmed. Refresh the details before trying again." << true;
    }
    void sendFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        QFETCH(bool, blocked);
        auto page = sendWith(reply);
        QCOMPARE(shownError(*page), text);
        QCOMPARE(page->isBlocked(), blocked);
        QCOMPARE(page->editable(), !blocked);
        QCOMPARE(anyInputWritable(*page), !blocked);
        QCOMPARE(findNamed<QPushButton>(*page, "profile-send")->isEnabled(), !blocked);
        // The typed text survives even a blocking failure, so the user can still read it before
        // refreshing.
        QCOMPARE(findNamed<QLineEdit>(*page, "a:17:Morada1")->text(), QStringLiteral("Rua Nova"));
        QVERIFY(!visible(*page, "profile-pending"));
    }

    void refreshAfterABlockingFailureMakesThePageEditableAgain()
    {
        auto page = sendWith(codeReply("3"));
        QVERIFY(page->isBlocked());
        // The refreshed address has version 4 where the page held 3, as after a change made by
        // someone else, which fits the conflict of code 3.
        fixture->server->enqueueXml(readReply(changed(baseProfile, "<Version>3</Version>", "<Version>4</Version>")));
        QTest::mouseClick(findNamed<QToolButton>(*page, "profile-refresh"), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(page->editable());
        QCOMPARE(shownError(*page), QString());
        // The refresh rebuilds the inputs from the new reply: the unsent edit is dropped in favour
        // of the stored street.
        QCOMPARE(findNamed<QLineEdit>(*page, "a:17:Morada1")->text(), QStringLiteral("Rua da Pedreira"));
    }

    // Code 7 means that a request is already waiting. The page's copy is then out of date, so it
    // reads again by itself instead of showing an error.
    void pendingCodeReadsTheProfileAgain()
    {
        auto page = open();
        type(*page, "a:17:Morada1", "Rua Nova");
        fixture->server->enqueueXml(codeReply("7"));
        // Must be queued before the click, as the second read follows the save without any further
        // action by the user.
        fixture->server->enqueueXml(readReply(changed(baseProfile, "<Pending>0", "<Pending>1")));
        QTest::mouseClick(findNamed<QPushButton>(*page, "profile-send"), Qt::LeftButton);
        // Three requests are the first read, the save and the automatic read, so index 1 holds the
        // save and index 2 the new read.
        QTRY_COMPARE(fixture->server->requests().size(), 3);
        QTRY_VERIFY(!page->isBusy());
        QCOMPARE(action(fixture->server->requests().at(1).body), QStringLiteral("Trans.Profile.Save"));
        QCOMPARE(action(fixture->server->requests().at(2).body), QStringLiteral("Trans.Profile.Read"));
        QCOMPARE(findNamed<QLabel>(*page, "profile-pending")->text(), QStringLiteral("A request is awaiting approval."));
        QVERIFY(visible(*page, "profile-pending"));
        QVERIFY(!visible(*page, "profile-send"));
        QVERIFY(!anyInputWritable(*page));
        QCOMPARE(findNamed<QLineEdit>(*page, "a:17:Morada1")->text(), QStringLiteral("Rua da Pedreira"));
    }

    void successfulSendTurnsPendingAndTheValueArrivesIntact()
    {
        auto page = open();
        // Holds characters with a meaning in XML, letters outside ASCII and the end mark of a
        // CDATA section, so an error in any layer of encoding would change it.
        const QString street = QStringLiteral("Rua & <Filhos> São João ]]> n.º 5");
        type(*page, "a:17:Morada1", street);
        fixture->server->enqueueXml(codeReply("0"));
        QTest::mouseClick(findNamed<QPushButton>(*page, "profile-send"), Qt::LeftButton);
        QTRY_COMPARE(findNamed<MessageBar>(*page, "profile-message")->text(), QStringLiteral("Request sent for approval."));
        QTRY_VERIFY(!page->isBusy());
        // The page turns pending on the strength of the accepted save; no new read has taken place
        // yet.
        QVERIFY(visible(*page, "profile-pending"));
        QVERIFY(!visible(*page, "profile-send"));
        QVERIFY(!anyInputWritable(*page));
        QCOMPARE(shownError(*page), QString());

        const QByteArray body = fixture->server->requests().at(1).body;
        // Letters outside ASCII leave as numeric references, so the body does not depend on a
        // charset: ã is U+00E3, decimal 227.
        QVERIFY(body.contains("S&#227;o Jo&#227;o"));
        // The ampersand and the opening bracket must be escaped; this closing bracket may stand as
        // it is in XML text.
        QVERIFY(body.contains("Rua &amp; &lt;Filhos>"));
        pugi::xml_document document;
        // Reading the body back with a parser checks the meaning and not just the spelling. The
        // document stays in scope as long as the node is used.
        const pugi::xml_node sent = sentProfile(document, body);
        // Exactly one address was sent: the edited one, without the shared one.
        QCOMPARE(std::distance(sent.child("Addresses").children().begin(), sent.child("Addresses").children().end()), 1);
        QCOMPARE(QString::fromUtf8(sent.child("Addresses").child("Address").child("Morada1").text().get()), street);
        QVERIFY(sent.child("Contacts") && !sent.child("Contacts").first_child());

        // While the platform still reports the request, the page stays read-only.
        fixture->server->enqueueXml(readReply(changed(baseProfile, "<Pending>0", "<Pending>1")));
        QTest::mouseClick(findNamed<QToolButton>(*page, "profile-refresh"), Qt::LeftButton);
        QTRY_COMPARE(fixture->server->requests().size(), 3);
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(visible(*page, "profile-pending"));
        QVERIFY(!anyInputWritable(*page));

        // Once it is dealt with, edits are accepted again.
        fixture->server->enqueueXml(readReply());
        QTest::mouseClick(findNamed<QToolButton>(*page, "profile-refresh"), Qt::LeftButton);
        QTRY_COMPARE(fixture->server->requests().size(), 4);
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(!visible(*page, "profile-pending"));
        QVERIFY(page->editable());
    }

    // The rows fail at different depths: the reply, the profile inside it, the HTTP status and the
    // error code. The user sees one text for all of them.
    void failedReadShowsTheTextAndKeepsTheEarlierProfile_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("reply not XML") << 200 << QByteArray("<html><p>busy");
        QTest::newRow("Profile not XML") << 200 << readReply("<EntityProfile><Addresses>");
        QTest::newRow("Profile plain text") << 200 << readReply("nothing here");
        // The body is a complete, valid profile, so the status alone must cause the failure.
        QTest::newRow("status 500") << 500 << readReply();
        // For a save, code 2 has a text of its own about viewing only; on a read it counts as a
        // plain loading failure.
        QTest::newRow("code 2 on a read") << 200 << codeReply("2");
    }
    void failedReadShowsTheTextAndKeepsTheEarlierProfile()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        // As the first read: only the text, and the refresh button to try again.
        fixture->server->enqueue({status, {{"Content-Type", "text/xml; charset=utf-8"}}, body, 0, {}, 0});
        auto page = std::make_unique<EntityProfilePage>(session(), [] {});
        page->show();
        QTRY_VERIFY(!page->isBusy());
        QCOMPARE(shownError(*page), QStringLiteral("The details could not be loaded."));
        QVERIFY(page->isBlocked());
        // Without an earlier profile there is nothing to build a form from, so not even empty
        // inputs may appear.
        QVERIFY(!page->findChild<QLineEdit*>());

        fixture->server->enqueueXml(readReply());
        QTest::mouseClick(findNamed<QToolButton>(*page, "profile-refresh"), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(page->editable());
        QCOMPARE(shownError(*page), QString());

        // After a profile was shown: it stays, read-only.
        fixture->server->enqueue({status, {{"Content-Type", "text/xml; charset=utf-8"}}, body, 0, {}, 0});
        QTest::mouseClick(findNamed<QToolButton>(*page, "profile-refresh"), Qt::LeftButton);
        QTRY_VERIFY(!page->isBusy());
        QCOMPARE(shownError(*page), QStringLiteral("The details could not be loaded."));
        QCOMPARE(findNamed<QLineEdit>(*page, "a:17:Morada1")->text(), QStringLiteral("Rua da Pedreira"));
        QVERIFY(!anyInputWritable(*page));
        // Either way of withholding the button is accepted, hidden or disabled.
        QVERIFY(!visible(*page, "profile-send") || !findNamed<QPushButton>(*page, "profile-send")->isEnabled());
    }

    // The profile is text from outside and must be displayed literally, however much it looks like
    // markup.
    void hostileProfileIsShownAsText()
    {
        // Escaped once here and once more by escaped(), matching the two parses. "&lt;" travels as
        // "&amp;lt;", becomes "&lt;" after the first parse and "<" after the second; likewise
        // "&amp;amp;" ends as the visible text "&amp;".
        const QByteArray markup = "&lt;b onclick=&quot;x&quot;&gt;bold&lt;/b&gt; &amp;amp; &#x202E;&#x9;[31m";
        const QByteArray huge(200000, 'W');
        QByteArray profile = changed(baseProfile, "<Morada1>Rua da Pedreira</Morada1>", "<Morada1>" + markup + "</Morada1>");
        profile = changed(profile, "<Name>Ana Lopes</Name>", "<Name>" + huge + "</Name>");
        profile = changed(profile, "<Localidade>Famalicão</Localidade>", "<Localidade><![CDATA[<script>alert(1)</script>]]></Localidade>");
        // Written out rather than taken from readReply(), which has a fixed name. This name lies
        // directly in the envelope and is parsed once, so one level of escaping is enough.
        auto page = open(soapReply("<Error>0</Error><Name>&lt;i&gt;Evil&lt;/i&gt; &amp; Co</Name><CanEdit>1</CanEdit><Profile>"
                                   + escaped(profile) + "</Profile>"));
        QCOMPARE(shownError(*page), QString());
        auto* name = findNamed<QLabel>(*page, "profile-name");
        QCOMPARE(name->text(), QStringLiteral("<i>Evil</i> & Co"));
        // A QLabel left to detect its format would render these tags as rich text; plain text has
        // to be set explicitly.
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(findNamed<QLineEdit>(*page, "a:17:Morada1")->text(),
                 QStringLiteral("<b onclick=\"x\">bold</b> &amp; \u202E\t[31m"));
        // All 200000 characters are kept, although typing into this field stops at 50.
        QCOMPARE(findNamed<QLineEdit>(*page, "c:301:name")->text().size(), huge.size());
        QCOMPARE(findNamed<QLineEdit>(*page, "a:17:Localidade")->text(), QStringLiteral("<script>alert(1)</script>"));

        // The over-long name fails validation instead of being sent.
        type(*page, "a:17:Numero", "119");
        QTest::mouseClick(findNamed<QPushButton>(*page, "profile-send"), Qt::LeftButton);
        QVERIFY(visible(*page, "c:301:name-error"));
        QCOMPARE(fixture->server->requests().size(), 1);
    }

    // A control character is no XML character, raw or by reference: such a
    // profile is not read at all.
    void profileWithAControlCharacterIsNotShown()
    {
        // The reference is escaped along with the rest, so the envelope still parses and it is the
        // profile document that gets refused.
        const QByteArray profile = changed(baseProfile, "<Morada1>Rua da Pedreira</Morada1>", "<Morada1>&#x1B;[31m</Morada1>");
        auto page = open(readReply(profile));
        QCOMPARE(shownError(*page), QStringLiteral("The details could not be loaded."));
        QVERIFY(!page->findChild<QLineEdit*>());
    }

    // The read is a coroutine that can still be waiting when its page goes. Its continuation must
    // not touch the destroyed page.
    void closingWhileReadingIsSafe()
    {
        fixture->server->enqueue({200, {}, readReply(), 300, {}, 0});
        auto page = std::make_unique<EntityProfilePage>(session(), [] {});
        // Waiting for the request proves that the read is under way, even though the page has not
        // been shown.
        QTRY_COMPARE(fixture->server->requests().size(), 1);
        QVERIFY(page->isBusy());
        page.reset();
        // Keeps the event loop running after the page is gone, so that anything still outstanding
        // from the read gets its chance to run.
        QTest::qWait(400);
    }

    void escapeGoesBack()
    {
        auto page = open();
        QTest::keyClick(page.get(), Qt::Key_Escape);
        QCOMPARE(backs, 1);
    }

    void settingsOpensThePageInItsLanguage()
    {
        fixture->server->enqueueXml(readReply());
        // The two languages differ on purpose: the settings say GB and the session PT. The page
        // must follow the settings, which its English title below shows.
        Settings settings(QStringLiteral("GB"), session(QStringLiteral("PT")), [](const QString&) {});
        QWidget* opened = nullptr;
        std::function<void()> closer;
        settings.setPageOpener([&](const std::function<QWidget*(std::function<void()>)>& make) {
            // Captures the pointer by reference because the page does not exist yet: the closer is
            // handed to make(), and only its result fills the pointer.
            closer = [&opened] { opened->hide(); };
            opened = make(closer);
        });
        auto* entry = findNamed<QPushButton>(settings, "settings-profile");
        QVERIFY(entry);
        QCOMPARE(entry->text(), QStringLiteral("Request changes to my details"));
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(opened);
        // The opener of this test gives the page no parent, so the test takes ownership. Declared
        // after the settings, the page is destroyed before them.
        std::unique_ptr<QWidget> owner(opened);
        auto* page = qobject_cast<EntityProfilePage*>(opened);
        QVERIFY(page);
        QCOMPARE(findNamed<QLabel>(*page, "profile-title")->text(), QStringLiteral("Request changes to my details"));
        QTRY_VERIFY(!page->isBusy());
        QVERIFY(page->profile().has_value());
        QVERIFY(fixture->server->requests().at(0).body.contains(sessionId.toUtf8()));

        // Without a session there is no one whose details could be changed, so the entry is not
        // offered at all.
        Settings signedOut(std::nullopt, std::nullopt, [](const QString&) {});
        QVERIFY(!signedOut.findChild<QPushButton*>("settings-profile"));
    }

    void shellOpensTheProfileOverSettingsAndGoesBack()
    {
        // The factory is global to the program. The destructor puts it back even when a failed
        // check leaves the test early, so that later pages do not get the canned service. The
        // guard has to exist before the factory is replaced, as it saves the current one when it
        // is made.
        struct FactoryGuard {
            EntityProfileService::Factory plain = EntityProfileService::factory;
            ~FactoryGuard() { EntityProfileService::factory = plain; }
        } guard;
        EntityProfileService::factory = [](const StringMap& session) { return std::make_shared<CannedProfileService>(session); };
        // Cleared so that a session found later can only come from a service made in this test.
        CannedProfileService::lastSession.reset();
        {
            Shell shell(session(QStringLiteral("PT")), [] {}, [](const QString&) {});
            shell.resize(1200, 800);
            shell.show();
            shell.open(Shell::settingsSection);
            // QPointer turns null when its object is deleted, which lets the checks below tell a
            // closed page from a hidden one.
            QPointer<Settings> settings = shell.findChild<Settings*>();
            QVERIFY(settings && settings->isVisible());
            auto* entry = findNamed<QPushButton>(*settings, "settings-profile");
            QCOMPARE(entry->text(), QStringLiteral("Pedir alteração dos meus dados"));
            QTest::mouseClick(entry, Qt::LeftButton);

            QPointer<EntityProfilePage> page = shell.findChild<EntityProfilePage*>();
            QVERIFY(page);
            QTRY_VERIFY(page->isVisible());
            QTRY_COMPARE(findNamed<QLabel>(*page, "profile-name")->text(), QStringLiteral("Canned Lda"));
            QVERIFY(visible(*page, "profile-empty"));
            // The service receives the session of the shell, with its language and id, without
            // passing through the network.
            QCOMPARE(CannedProfileService::lastSession->value("Lingua"), std::optional<QString>("PT"));
            QCOMPARE(CannedProfileService::lastSession->value("Sessao"), std::optional<QString>(sessionId));

            QTest::mouseClick(findNamed<QToolButton>(*page, "profile-back"), Qt::LeftButton);
            // Going back must delete the page, not just hide it, so the pointer has to become
            // null.
            QTRY_VERIFY(!page);
            // The settings stayed alive beneath the page: it is the same object that comes back
            // into view, not a new one.
            QVERIFY(settings && settings->isVisible());
        }
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because a class with Q_OBJECT defined in a source file needs its generated code in the same
// unit.
QTEST_MAIN(TestEntityProfilePage)
#include "test_entity_profile_page.moc"
