/*
 * Exercises the profile and password actions of the simulated platform, partly through whole
 * service calls and partly by handing a change straight to the profile domain. Small builders
 * assemble addresses, contacts and numbers into a job, which is wrapped in an envelope, parsed
 * again and reduced to the Profile node that the domain receives. Save tests compare the numeric
 * Error code and then look at the pending state, while read and password tests sign in first and
 * pass the session along. The test functions build their own platform, so a change left pending by
 * one data row can't disturb the next.
 */
#include "profile_domain.h"
#include "sim_call.h"

#include <QTest>
#include <memory>

namespace {

// The profile service writes its job itself and sends it as pure ASCII: every
// code point from 128 up becomes a decimal character reference.
std::string asciiReferences(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // ASCII bytes pass through untouched, tags and existing entities included, so the caller
        // must already have escaped its text.
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        // The lead byte tells how many continuation bytes follow. They are then taken by position,
        // so the input has to be complete, valid UTF-8.
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        // The shift leaves the payload bits of the lead byte: mask 0x1F, 0x0F or 0x07 for one, two
        // or three continuation bytes. For é, bytes C3 A9, this gives 3, and the loop makes it 3 *
        // 64 + 41 = 233.
        unsigned code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += "&#" + std::to_string(code) + ";";
        i += extra + 1;
    }
    return out;
}

std::string profileEnvelope(const std::string& session, const std::string& profileMarkup)
{
    // The empty xmlns takes the job out of the namespace that Mob declares. Session and markup are
    // inserted as they are; of the two, just the markup is turned into ASCII.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<Mob xmlns=\"http://platform.vardeno.example/\"><Session>" + session + "</Session><job>"
        + asciiReferences("<xml xmlns=\"\" ComId=\"profile-1765881600000000\"><Action>Trans.Profile.Save</Action>"
                          + profileMarkup + "</xml>")
        + "</job></Mob></soap:Body></soap:Envelope>";
}

// The `Profile` element of a job as it arrives on the platform.
pugi::xml_node arrivedProfile(pugi::xml_document& document, const std::string& envelope)
{
    // The caller supplies the document because the returned node is merely a handle into it and
    // goes stale once the document is destroyed. An envelope that doesn't parse gives an empty
    // node.
    if (!document.load_buffer(envelope.data(), envelope.size(), pugi::parse_default, pugi::encoding_utf8))
        return {};
    // Searching by local name at any depth spares the query the SOAP prefixes. Parsing has already
    // turned the decimal references back into characters.
    return document.select_node("//*[local-name()='xml']/Profile").node();
}

// Both lists are written even when their argument is empty, so a profile that lacks one has to be
// spelled out by hand, as the "no contacts list" row does.
std::string profileMarkup(const std::string& addresses, const std::string& contacts)
{
    return "<Profile><Addresses>" + addresses + "</Addresses><Contacts>" + contacts + "</Contacts></Profile>";
}

// Varies just the fields the tests care about. The "nothing changed" row depends on the fixed ones
// matching the stored address, so editing them here would turn that row into a real change.
// Arguments must be escaped already.
std::string address(const std::string& id, const std::string& version, const std::string& street,
                    const std::string& postcode = "4760-482")
{
    return "<Address><Id>" + id + "</Id><Version>" + version + "</Version><Morada1>" + street
        + "</Morada1><Numero>118</Numero><Morada2>Pavilhão 2 &lt;cais B&gt; &amp; armazém</Morada2>"
          "<Localidade>Vila Nova de Famalicão</Localidade><Codigo_Postal>" + postcode
        + "</Codigo_Postal><Descricao_Postal>Vila Nova de Famalicão</Descricao_Postal></Address>";
}

// Leaving out the numbers gives an empty list, which is acceptable in a save: the row with a name
// of 50 letters does so and expects code 0.
std::string contact(const std::string& id, const std::string& version, const std::string& name,
                    const std::string& numbers = {})
{
    return "<Contact><Id>" + id + "</Id><Version>" + version + "</Version><Name>" + name + "</Name><Numbers>" + numbers
        + "</Numbers></Contact>";
}

// A number has no Id; its Type picks it out within the contact, and it carries a version separate
// from the contact's.
std::string number(const std::string& type, const std::string& version, const std::string& value,
                   const std::string& extension = {})
{
    return "<Number><Type>" + type + "</Type><Version>" + version + "</Version><Value>" + value + "</Value><Extension>"
        + extension + "</Extension></Number>";
}

// Appends whole pieces, so a multi-byte letter stays intact: é repeated 50 times is 50 characters
// but 100 bytes.
std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A platform whose profile actions are answered by a domain the test can also call.
struct ProfileRig {
    SimPlatform platform{SimSettings{}};
    // Not owned: the platform holds the domain, so the pointer is good for as long as the rig's
    // platform lives.
    ProfileDomain* profile = nullptr;

    ProfileRig()
    {
        auto domain = std::make_unique<ProfileDomain>(platform);
        // Take the pointer before the move, which leaves the unique_ptr null.
        profile = domain.get();
        platform.addDomain(std::move(domain));
    }

    // Returns a copy of the account, or a default one when no account has that email.
    Account account(const std::string& email)
    {
        for (const auto& candidate : platform.accounts().all()) {
            if (candidate.email == email)
                return candidate;
        }
        return {};
    }

    // Skips the session: the account is looked up by email, and the session text in the envelope
    // isn't consulted on this path. That lets a test save as either user without signing in.
    int save(const std::string& email, const std::string& markup)
    {
        // Must outlive the call below, since the change is a handle into this document.
        pugi::xml_document document;
        const auto change = arrivedProfile(document, profileEnvelope("00000000-0000-0000-0000-000000000000", markup));
        const HttpAnswer answer = profile->save(account(email), change);
        // std::stoi throws when Error holds no number, so an answer without a code fails the test
        // instead of passing as 0.
        return std::stoi(SimCall::value(answer.body, "Error"));
    }
};

// These two accounts differ in their rights: the rows below let the first save, while the second
// gets code 2 for the same kind of change.
const std::string manager = "ana.lopes@granitos-norte.example";
const std::string clerk = "rui.costa@granitos-norte.example";

} // namespace

class TestSimProfile : public QObject {
    Q_OBJECT

private slots:
    void readAnswersTheProfileAsAnEscapedDocument()
    {
        SimPlatform platform{SimSettings{}};
        const std::string session = SimCall::signIn(platform);
        const HttpAnswer answer = SimCall::call(platform, "Trans.Profile.Read", {}, session);
        QCOMPARE(SimCall::value(answer.body, "Error"), std::string("0"));
        QCOMPARE(SimCall::value(answer.body, "Name"), std::string("Granitos do Norte, Lda."));
        QCOMPARE(SimCall::value(answer.body, "CanEdit"), std::string("1"));

        pugi::xml_document profile;
        // The Profile element carries a document as escaped text. Reading its value removes the
        // outer escaping, and the result needs a second parse.
        QVERIFY(profile.load_string(SimCall::value(answer.body, "Profile").c_str()));
        const auto root = profile.document_element();
        QCOMPARE(std::string(root.child_value("RequestOnly")), std::string("1"));
        QCOMPARE(std::string(root.child_value("Pending")), std::string("0"));

        const auto addresses = root.child("Addresses").select_nodes("Address");
        QCOMPARE(addresses.size(), std::size_t(2));
        QCOMPARE(root.select_nodes("Addresses/Address[Editable='0']").size(), std::size_t(1));
        // Checks that the elements exist, not that they have content, so an address may leave a
        // field empty but may not omit it.
        for (const auto& node : addresses) {
            for (const auto& [field, length] : ProfileDomain::addressFields())
                QVERIFY2(node.node().child(field.c_str()), field.c_str());
        }
        // Plain brackets and ampersand after both parses show that each level of escaping was
        // applied exactly once.
        QCOMPARE(std::string(addresses[0].node().child_value("Morada2")), std::string("Pavilhão 2 <cais B> & armazém"));

        const auto contacts = root.child("Contacts").select_nodes("Contact");
        QCOMPARE(contacts.size(), std::size_t(3));
        QCOMPARE(std::string(contacts[1].node().child_value("Name")), std::string("Expedição & Cargas"));
        for (const auto& node : contacts) {
            QVERIFY(node.node().select_node("Numbers/Number[Kind='email' and contains(Value, '@')]"));
            QVERIFY(node.node().select_node("Numbers/Number[Type='Tel']"));
        }
        // Two mobile numbers among three contacts mean at least one contact has none, so a reader
        // can't count on that type being there.
        QCOMPARE(root.select_nodes("Contacts/Contact/Numbers/Number[Type='Movel']").size(), std::size_t(2));
    }

    void readNeedsASessionAndShowsWhoMayEdit()
    {
        SimPlatform platform{SimSettings{}};
        const HttpAnswer anonymous = SimCall::call(platform, "Trans.Profile.Read", {});
        // Without a session the answer must lack the Profile element altogether, not merely carry
        // an empty one.
        QCOMPARE(SimCall::count(anonymous.body, "Profile"), 0);
        QVERIFY(SimCall::value(anonymous.body, "Error") != "0");

        const std::string session = SimCall::signIn(platform, clerk, "demo-3");
        const HttpAnswer answer = SimCall::call(platform, "Trans.Profile.Read", {}, session);
        QCOMPARE(SimCall::value(answer.body, "Error"), std::string("0"));
        QCOMPARE(SimCall::value(answer.body, "CanEdit"), std::string("0"));
    }

    // Codes expected here: 0 accepted, 2 no right to edit, 3 outdated version, 4 invalid or empty
    // change, 5 shared record. The current versions these rows rely on are 3 for address 17, 2 for
    // contact 301, 1 for its Tel and 2 for its E_Mail.
    void saveAnswersItsCode_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("markup");
        QTest::addColumn<int>("code");

        const QString ana = QString::fromStdString(manager);
        auto row = [&](const char* name, const QString& email, const std::string& markup, int code) {
            QTest::newRow(name) << email << QString::fromStdString(markup) << code;
        };
        row("changed street", ana, profileMarkup(address("17", "3", "Rua da Pedreira Nova"), ""), 0);
        row("changed extension", ana, profileMarkup("", contact("301", "2", "Ana Lopes", number("Tel", "1", "252 310 440", "22"))), 0);
        // 50 letters take 100 bytes in UTF-8, so this row and the one with 51 show that the limit
        // counts characters, not bytes.
        row("name of 50 accented letters", ana, profileMarkup("", contact("302", "1", repeated("é", 50))), 0);
        row("clerk may not edit", QString::fromStdString(clerk), profileMarkup(address("17", "3", "Rua Nova"), ""), 2);
        row("stale address version", ana, profileMarkup(address("17", "2", "Rua Nova"), ""), 3);
        // The contact's version is current here; the outdated version of one number is enough to
        // refuse the save.
        row("stale number version", ana, profileMarkup("", contact("301", "2", "Ana Lopes", number("E_Mail", "1", "ana@exemplo.pt"))), 3);
        // Three blanks count as an empty street.
        row("empty street", ana, profileMarkup(address("17", "3", "   "), ""), 4);
        row("postcode of 11", ana, profileMarkup(address("17", "3", "Rua Nova", "4760-482 VN"), ""), 4);
        row("name of 51 accented letters", ana, profileMarkup("", contact("302", "1", repeated("é", 51))), 4);
        row("unknown contact", ana, profileMarkup("", contact("999", "1", "Novo")), 4);
        row("unknown number type", ana, profileMarkup("", contact("302", "1", "Expedição &amp; Cargas", number("Fax", "1", "1"))), 4);
        row("e-mail without @", ana, profileMarkup("", contact("301", "2", "Ana Lopes", number("E_Mail", "2", "ana.lopes"))), 4);
        row("nothing changed", ana, profileMarkup(address("17", "3", "Rua da Pedreira"), ""), 4);
        row("no change at all", ana, profileMarkup("", ""), 4);
        row("no contacts list", ana, "<Profile><Addresses/></Profile>", 4);
        row("shared address", ana, profileMarkup(address("18", "1", "Avenida dos Aliados"), ""), 5);
        row("shared contact", ana, profileMarkup("", contact("303", "4", "Sónia Ferreira")), 5);
    }
    void saveAnswersItsCode()
    {
        QFETCH(QString, email);
        QFETCH(QString, markup);
        QFETCH(int, code);
        ProfileRig rig;
        QCOMPARE(rig.save(email.toStdString(), markup.toStdString()), code);
        // A refused save must leave nothing pending. The state is read through the manager even
        // when the clerk tried to save.
        QCOMPARE(rig.profile->profileOf(rig.account(manager)).pending, code == 0);
    }

    void aSavedChangeLeavesTheProfilePending()
    {
        ProfileRig rig;
        const std::string session = SimCall::signIn(rig.platform);
        const std::string change = profileMarkup(address("17", "3", "Rua da Pedreira Nova"), "");
        QCOMPARE(rig.save(manager, change), 0);

        const HttpAnswer read = SimCall::call(rig.platform, "Trans.Profile.Read", {}, session);
        pugi::xml_document profile;
        QVERIFY(profile.load_string(SimCall::value(read.body, "Profile").c_str()));
        QCOMPARE(std::string(profile.document_element().child_value("Pending")), std::string("1"));
        // The record itself waits for approval.
        QCOMPARE(std::string(profile.select_node("//Address[Id='17']/Morada1").node().child_value()),
                 std::string("Rua da Pedreira"));

        // This touches a different record from the first change and is still refused, so one
        // waiting request blocks the whole profile.
        QCOMPARE(rig.save(manager, profileMarkup("", contact("302", "1", "Expedição"))), 7);
        // The other user of the same company sees the same pending request.
        QCOMPARE(rig.save(clerk, change), 2);
    }

    void saveTakesTheTextAsTyped()
    {
        ProfileRig rig;
        const std::string name = "Expedição &amp; &lt;Cargas&gt; — Sónia";
        QCOMPARE(rig.save(manager, profileMarkup("", contact("302", "1", name))), 0);

        pugi::xml_document proposal;
        // The proposal is kept as XML, so one parse must give back the typed characters. Had it
        // been escaped twice, the name would still show entities here.
        QVERIFY(proposal.load_string(rig.profile->profileOf(rig.account(manager)).proposal.c_str()));
        QCOMPARE(std::string(proposal.select_node("//Contact[Id='302']/Name").node().child_value()),
                 std::string("Expedição & <Cargas> — Sónia"));
    }

    // Accepted lengths run from 8 to 50, with 7 and 51 as the nearest refusals. The password
    // column is what the account signs in with; current is what the form claims, and the two
    // differ where that claim is tested.
    void passwordChange_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("changed");

        const QString ana = QString::fromStdString(manager);
        QTest::newRow("eight characters") << ana << "demo-7" << "demo-7" << "Granito8" << true;
        QTest::newRow("fifty characters") << ana << "demo-7" << "demo-7" << QString(50, 'a') << true;
        QTest::newRow("eight accented letters") << ana << "demo-7" << "demo-7" << "ãõçéáíóú" << true;
        QTest::newRow("wrong current password") << ana << "demo-7" << "demo-8" << "Granito8" << false;
        QTest::newRow("empty current password") << ana << "demo-7" << "" << "Granito8" << false;
        QTest::newRow("seven characters") << ana << "demo-7" << "demo-7" << "Granito" << false;
        QTest::newRow("fifty-one characters") << ana << "demo-7" << "demo-7" << QString(51, 'a') << false;
        // 26 characters would fit, but each of these takes two UTF-16 units, and 52 is over 50.
        QTest::newRow("26 emoji are 52 code units") << ana << "demo-7" << "demo-7" << QString("😀").repeated(26) << false;
        // The passwords are fine in this row; the refusal comes from the user's level.
        QTest::newRow("level 3 user") << QString::fromStdString(clerk) << "demo-3" << "demo-3" << "Granito8" << false;
    }
    void passwordChange()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(bool, changed);
        SimPlatform platform{SimSettings{}};
        const std::string session = SimCall::signIn(platform, email.toStdString(), password.toStdString());
        const HttpAnswer answer = SimCall::call(
            platform, "Trans.Password.Change",
            {{"Password_Actual", current.toStdString()}, {"Password_Nova", next.toStdString()}}, session);

        QCOMPARE(SimCall::value(answer.body, "PasswordChanged"), std::string(changed ? "1" : "0"));
        QCOMPARE(SimCall::value(answer.body, "Error") == "0", changed);
        // Just the "wrong current password" row uses demo-8. The other refusals need merely a code
        // other than 0.
        if (current == "demo-8")
            QCOMPARE(SimCall::value(answer.body, "Error"), std::string("1"));
        // Signing in shows which password really holds, whatever the answer claimed: the new one
        // must work exactly when changed is true, the old one exactly when it is false.
        QCOMPARE(SimCall::signIn(platform, email.toStdString(), next.toStdString()).empty(), !changed);
        QCOMPARE(SimCall::signIn(platform, email.toStdString(), password.toStdString()).empty(), changed);
    }
};

// Runs without an application object. The moc output is included below because the Q_OBJECT class
// is defined in a source file, not a header.
QTEST_APPLESS_MAIN(TestSimProfile)
#include "test_sim_profile.moc"
