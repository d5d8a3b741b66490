/*
 * Drives the password change page by keyboard against the scripted server and store of a
 * PlatformFixture, then checks what was sent, shown and remembered. Each test gets a new fixture
 * and an empty log from init(); most then queue a reply or prepare the store, call open(),
 * typeAndSubmit() and finish(), and compare. Replies are queued before the submit because the
 * request goes out during it. The input rule is tested without a page, and the last test reaches
 * the page through Settings. After each test cleanup() searches the collected log for both
 * passwords.
 */
#include "service/config.h"
#include "account/password_page.h"
#include "account/password_service.h"
#include "shell/settings.h"
#include "core/state_error.h"
#include "find_named.h"
#include "platform_fixture.h"
#include "wait_for.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The request body expected further down and the log search in cleanup() both use these exact
// texts. A test that types some other password is not covered by the log search.
const QString oldPassword = QStringLiteral("old-secret");
const QString newPassword = QStringLiteral("new-secret-1");

// The defaults describe a user who may change the password. Level 6, Test "1" or an empty Sessao
// each turn that into a refusal.
StringMap session(const QString& level = QStringLiteral("7"), const QString& test = QStringLiteral("0"))
{
    return {{QStringLiteral("Sessao"), QStringLiteral("11111111-2222-3333-4444-555555555555")},
            {QStringLiteral("Level"), level},
            {QStringLiteral("Test"), test},
            {QStringLiteral("Lingua"), QStringLiteral("GB")}};
}

// Only "1" is used as a confirmed change; "0" arrives as a normal reply and still has to count as
// a failure.
QByteArray changedReply(const QByteArray& value) { return soapReply("<PasswordChanged>" + value + "</PasswordChanged>"); }

// Everything the app logs while a test runs.
QStringList& logged()
{
    // A message handler is a plain function with no room for captured state, so the lines live in
    // a function static. It outlasts each test, which is why init() empties it.
    static QStringList lines;
    return lines;
}

// Keeps the message without passing it on, so nothing logged during a test reaches the usual
// output until cleanup() puts the old handler back.
void collect(QtMsgType, const QMessageLogContext&, const QString& message) { logged().append(message); }

} // namespace

class TestPasswordPage : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> fixture;
    // Declared after the fixture, so that it is also destroyed before the server and store it
    // works with.
    std::unique_ptr<PasswordPage> page;
    QtMessageHandler previousHandler = nullptr;

    QLineEdit* field(int index) { return findNamed<QLineEdit>(*page, QStringLiteral("password-%1").arg(index)); }
    QString message() { return findNamed<QLabel>(*page, QStringLiteral("password-message"))->text(); }

    // The session's Lingua stays "GB" whatever language is passed here. A failed check leaves only
    // this helper, not the test that called it.
    void open(const StringMap& record, const QString& language = QStringLiteral("en-GB"))
    {
        page = std::make_unique<PasswordPage>(record, language);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    // Types the three fields and submits with Enter, moving on with Enter too.
    void typeAndSubmit(const QString& current, const QString& next, const QString& confirmation)
    {
        // Focus has to start here, because the checks below follow it from field to field. Enter
        // in the first two fields only moves on; Enter in the third submits.
        field(0)->setFocus();
        QTest::keyClicks(field(0), current);
        QTest::keyClick(field(0), Qt::Key_Return);
        QVERIFY(field(1)->hasFocus());
        QTest::keyClicks(field(1), next);
        QTest::keyClick(field(1), Qt::Key_Return);
        QVERIFY(field(2)->hasFocus());
        QTest::keyClicks(field(2), confirmation);
        QTest::keyClick(field(2), Qt::Key_Return);
    }

    // Saving is asynchronous, so this keeps the event loop running until it ends. When the input
    // was refused and no save began, it passes at once.
    void finish() { QTRY_VERIFY(!page->isSaving()); }

private slots:
    void init()
    {
        fixture = std::make_unique<PlatformFixture>();
        logged().clear();
        previousHandler = qInstallMessageHandler(collect);
    }

    void cleanup()
    {
        // Comes first because a failed QVERIFY2 returns from cleanup() at once, and the collecting
        // handler would otherwise stay installed.
        qInstallMessageHandler(previousHandler);
        // No password, old or new, ever reaches the log.
        for (const QString& line : logged())
            QVERIFY2(!line.contains(oldPassword) && !line.contains(newPassword), qPrintable(line));
        // The page goes before the fixture, so it never outlives the server and store.
        page.reset();
        fixture.reset();
    }

    void theInputRule_data()
    {
        // The rows pin the limits from both sides: current password 1 to 50 units, new password 8
        // to 50, confirmation identical to the new one.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("valid");
        const QString emoji = QString::fromUtf8("\xF0\x9F\x9A\x9A"); // two UTF-16 units
        QTest::newRow("8 characters") << "a" << "12345678" << "12345678" << true;
        QTest::newRow("7 characters") << "a" << "1234567" << "1234567" << false;
        QTest::newRow("50 characters") << "a" << QString(50, 'x') << QString(50, 'x') << true;
        QTest::newRow("51 characters") << "a" << QString(51, 'x') << QString(51, 'x') << false;
        QTest::newRow("confirmation with a trailing space") << "a" << "12345678" << "12345678 " << false;
        // Two spaces, four digits and two spaces make 8 units. Trimming would leave 4 and turn
        // this row invalid.
        QTest::newRow("spaces are kept, not trimmed") << "a" << "  1234  " << "  1234  " << true;
        QTest::newRow("empty current") << "" << "12345678" << "12345678" << false;
        QTest::newRow("current of 50") << QString(50, 'c') << "12345678" << "12345678" << true;
        QTest::newRow("current of 51") << QString(51, 'c') << "12345678" << "12345678" << false;
        // Length is counted in UTF-16 units, not in visible characters: 4 × 2 = 8 is just enough,
        // 3 × 2 + 1 = 7 is too short and 26 × 2 = 52 is too long.
        QTest::newRow("4 non-BMP characters are 8 units") << "a" << emoji.repeated(4) << emoji.repeated(4) << true;
        QTest::newRow("3 non-BMP and 1 are 7 units") << "a" << emoji.repeated(3) + "x" << emoji.repeated(3) + "x" << false;
        QTest::newRow("26 non-BMP are 52 units") << "a" << emoji.repeated(26) << emoji.repeated(26) << false;
    }

    void theInputRule()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirmation);
        QFETCH(bool, valid);
        QCOMPARE(PasswordPage::valid(current, next, confirmation), valid);
    }

    void aPasswordOver50IsRefusedNotCut()
    {
        // Cutting a pasted password to 50 and setting that would lock the user out.
        open(session());
        QCOMPARE(field(0)->echoMode(), QLineEdit::Password);
        QCOMPARE(findNamed<QPushButton>(*page, QStringLiteral("password-save"))->text(), QStringLiteral("Change password"));
        // Ten over the limit. A field with a maximum length of 50 would keep only the first 50,
        // and the comparison with the pasted text would fail.
        const QString pasted(60, 'x');
        QGuiApplication::clipboard()->setText(pasted);
        field(0)->setFocus();
        QTest::keyClicks(field(0), oldPassword);
        for (int i : {1, 2}) {
            field(i)->setFocus();
            // Pastes with the shortcut rather than calling setText(), so the text takes the same
            // way into the field as a user's paste.
            QTest::keyClick(field(i), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field(i)->text(), pasted);
        }
        QTest::keyClick(field(2), Qt::Key_Return);
        QCOMPARE(message(), QStringLiteral("Enter the current password. The new password must contain 8–50 characters "
                                           "and match the confirmation."));
        // There is no event to wait for when nothing is sent, so a request sent by mistake gets 50
        // ms to arrive before the list is checked.
        QTest::qWait(50);
        QVERIFY(fixture->server->requests().isEmpty());
    }

    void aChangeReplacesTheRememberedPassword()
    {
        fixture->store->entries.insert(Config::passwordKey(), oldPassword);
        // A second entry that must survive, which shows that only the password's own key is
        // rewritten.
        fixture->store->entries.insert(QStringLiteral("vardeno.user"), QStringLiteral("ana"));
        fixture->server->enqueueXml(changedReply("1"));
        open(session());
        typeAndSubmit(oldPassword, newPassword, newPassword);
        finish();

        // value(0) gives an empty request when none arrived, so the test fails at the checks below
        // instead of reading past the end.
        const auto& request = fixture->server->requests().value(0);
        QVERIFY(request.body.contains("<Session>11111111-2222-3333-4444-555555555555</Session>"));
        QVERIFY(request.body.contains("<Action>Trans.Password.Change</Action><Password_Actual>old-secret</Password_Actual>"
                                      "<Password_Nova>new-secret-1</Password_Nova></xml>"));
        QVERIFY(page->isDone());
        QCOMPARE(message(), QStringLiteral("Password changed. Use the new password next time you sign in."));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(field(i)->text().isEmpty());
            // Clearing the text is not enough: with the undo history left in place, Ctrl+Z could
            // bring a password back.
            QVERIFY(!field(i)->isUndoAvailable());
            QVERIFY(!field(i)->isEnabled());
        }
        QVERIFY(!findNamed<QPushButton>(*page, QStringLiteral("password-save"))->isEnabled());
        QCOMPARE(fixture->store->entries.value(Config::passwordKey()), newPassword);
        QCOMPARE(fixture->store->entries.value(QStringLiteral("vardeno.user")), QStringLiteral("ana"));

        // Done stays done.
        Test::waitFor(page->save());
        // Still the one request from the typed change; calling save() on a finished page sent no
        // second one.
        QCOMPARE(fixture->server->requests().size(), 1);
    }

    void withoutARememberedPasswordTheStoreIsLeftAlone()
    {
        fixture->server->enqueueXml(changedReply("1"));
        open(session(QStringLiteral("8")));
        typeAndSubmit(oldPassword, newPassword, newPassword);
        finish();
        QVERIFY(page->isDone());
        // Nothing was remembered beforehand, so the new password must not be stored either. The
        // counters also rule out a write followed by a removal.
        QVERIFY(fixture->store->entries.isEmpty());
        QCOMPARE(fixture->store->writes, 0);
        QCOMPARE(fixture->store->removals, 0);
    }

    void aStoreThatFailsLosesTheOldPassword()
    {
        fixture->store->entries.insert(Config::passwordKey(), oldPassword);
        // The server accepts the change but the new password can't be stored. Keeping the old
        // entry would leave a password that no longer works, so it is removed, and the page still
        // reports success.
        fixture->store->failingWrites = true;
        fixture->server->enqueueXml(changedReply("1"));
        open(session());
        typeAndSubmit(oldPassword, newPassword, newPassword);
        finish();
        QVERIFY(page->isDone());
        // The page's own message() gives the number of the text; the helper of the same name in
        // this class gives the text on the label.
        QCOMPARE(page->message(), std::optional<int>(PasswordTexts::changed));
        QVERIFY(!fixture->store->entries.contains(Config::passwordKey()));
        QCOMPARE(fixture->store->removals, 1);
    }

    void failuresShowOneTextAndKeepEverything_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        // Three of the four failures arrive with status 200, so the status alone can't decide; the
        // page has to read the reply.
        QTest::newRow("not confirmed") << changedReply("0") << 200;
        QTest::newRow("no answer value") << soapReply("") << 200;
        QTest::newRow("refused") << soapReply("<Error>Senha atual errada</Error>") << 200;
        QTest::newRow("server error") << QByteArray("<html>oops</html>") << 500;
    }

    void failuresShowOneTextAndKeepEverything()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        fixture->store->entries.insert(Config::passwordKey(), oldPassword);
        fixture->server->enqueueXml(reply, status);
        open(session(), QStringLiteral("pt-PT"));
        typeAndSubmit(oldPassword, newPassword, newPassword);
        finish();
        QCOMPARE(fixture->server->requests().size(), 1);
        QVERIFY(!page->isDone());
        // The same sentence is expected for every row, so the server's own error text isn't shown.
        // It is Portuguese although the session says "GB": the language given to the page decides.
        QCOMPARE(message(), QStringLiteral("Não foi possível alterar a senha. Verifique a senha atual e a sessão."));
        QVERIFY(!message().contains(oldPassword));
        QCOMPARE(fixture->store->entries.value(Config::passwordKey()), oldPassword);
        QCOMPARE(fixture->store->writes, 0);
        // What was typed stays in the fields, so the user can correct it and submit again.
        QCOMPARE(field(0)->text(), oldPassword);
        QCOMPARE(field(2)->text(), newPassword);
        QVERIFY(field(0)->isEnabled());
        // Submitted with Enter: the focus is back on the first field, not on the back arrow.
        QVERIFY(field(0)->hasFocus());
    }

    void refusedSessionsSendNothing_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("test");
        QTest::addColumn<bool>("sessionId");
        QTest::newRow("level 6") << "6" << "0" << true;
        QTest::newRow("test session") << "7" << "1" << true;
        QTest::newRow("no session") << "7" << "0" << false;
    }

    void refusedSessionsSendNothing()
    {
        QFETCH(QString, level);
        QFETCH(QString, test);
        QFETCH(bool, sessionId);
        StringMap record = session(level, test);
        if (!sessionId)
            record.set(QStringLiteral("Sessao"), QString());
        // Asks the service directly first: it refuses on its own, without relying on the page. The
        // request list checked at the end covers both this call and the page's attempt.
        QCOMPARE(Test::errorOf(PasswordService::change(record, oldPassword, newPassword)), PasswordService::accessDenied);
        open(record);
        typeAndSubmit(oldPassword, newPassword, newPassword);
        finish();
        QCOMPARE(page->message(), std::optional<int>(PasswordTexts::failed));
        QTest::qWait(50);
        QVERIFY(fixture->server->requests().isEmpty());
    }

    void invalidInputSendsNothing()
    {
        open(session());
        // "short12" has 7 units, one fewer than the minimum, while the confirmation matches, so
        // only the length can be the reason for the refusal.
        typeAndSubmit(oldPassword, QStringLiteral("short12"), QStringLiteral("short12"));
        QCOMPARE(message(), QStringLiteral("Enter the current password. The new password must contain 8–50 characters "
                                           "and match the confirmation."));
        QVERIFY(!page->isSaving());
        QTest::qWait(50);
        QVERIFY(fixture->server->requests().isEmpty());
    }

    void anUnreachableServiceFails()
    {
        // Removed before the page opens, so nothing answers the request. The failure must still
        // end the save, or finish() would time out.
        fixture->server.reset();
        open(session());
        typeAndSubmit(oldPassword, newPassword, newPassword);
        finish();
        QCOMPARE(page->message(), std::optional<int>(PasswordTexts::failed));
    }

    void settingsOfferTheChangeOnlyToAllowedUsers_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("test");
        QTest::addColumn<bool>("offered");
        QTest::newRow("level 7") << "7" << "0" << true;
        QTest::newRow("level 8") << "8" << "0" << true;
        QTest::newRow("level 6") << "6" << "0" << false;
        QTest::newRow("test session") << "7" << "1" << false;
    }

    void settingsOfferTheChangeOnlyToAllowedUsers()
    {
        QFETCH(QString, level);
        QFETCH(QString, test);
        QFETCH(bool, offered);
        Settings settings(QStringLiteral("fr-FR"), session(level, test), [](const QString&) {});
        QWidget* opened = nullptr;
        // Settings hands over a function that makes the page instead of showing it itself. This
        // opener calls it with an empty callback and keeps the result, which the test then owns
        // and deletes.
        settings.setPageOpener([&opened](const std::function<QWidget*(std::function<void()>)>& make) { opened = make([] {}); });
        auto* entry = settings.findChild<QPushButton*>(QStringLiteral("settings-password"));
        // For users who may not change the password the button doesn't exist at all; it isn't
        // merely disabled.
        QCOMPARE(entry != nullptr, offered);
        if (!offered)
            return;
        QCOMPARE(entry->text(), QStringLiteral("Modifier le mot de passe"));
        entry->click();
        // Also fails when the click never reached the opener, since the cast of a null pointer is
        // null.
        QVERIFY(qobject_cast<PasswordPage*>(opened));
        QCOMPARE(opened->findChild<QLabel*>(QStringLiteral("password-title"))->text(), entry->text());
        delete opened;
    }
};

QTEST_MAIN(TestPasswordPage)
#include "test_password_page.moc"
