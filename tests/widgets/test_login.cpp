/*
 * Drives the login view the way a user would, finding its widgets by object name, typing and
 * clicking, then checks what reached the sign-in action, the preferences, the credential store and
 * the server. Each test seeds the fixture first, because the view may read it and act on it during
 * startup, and then builds the view with makeLogin(). Work that finishes later is awaited with the
 * QTRY macros, while plain checks cover what must already hold when the click returns. The
 * fixture, the captured record and the counter are shared members that are renewed before each
 * test.
 */
#include "service/config.h"
#include "shell/login.h"
#include "core/login_texts.h"
#include "platform_fixture.h"
#include "soap_fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TestLogin : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    // Empty until the sign-in action runs, so has_value() doubles as the success signal and an
    // empty value after an error shows that the action was not reached.
    std::optional<StringMap> signedIn;
    int testSelections = 0;

    // The actions capture this and write into the members above. Each test keeps the returned view
    // in a local, so the view is destroyed before cleanup() takes the fixture away. The default
    // language is pt-PT, which is why tests that compare English texts pass en-GB.
    std::unique_ptr<Login> makeLogin(bool testMode = false, const QString& lingua = QStringLiteral("pt-PT"))
    {
        // The actions are filled by position, so their order here must follow the order of the
        // fields in Login::Actions.
        Login::Actions actions{
            [this](const StringMap& record) -> QCoro::Task<> {
                signedIn = record;
                // This makes the lambda a coroutine. Without it the body would run off its end
                // without producing the Task it promises.
                co_return;
            },
            [](const QString&) {},
            [this] { ++testSelections; },
        };
        auto login = std::make_unique<Login>(actions, testMode, lingua);
        login->resize(900, 700);
        // Children of a window that was not shown report isVisible() as false, so the checks on
        // the error label and the biometric button depend on this call.
        login->show();
        return login;
    }

    // setText() replaces the whole content, so anything the view filled in beforehand is
    // overwritten. When a test types before startup has finished, it relies on startup leaving
    // these fields alone.
    static void type(Login& login, const QString& user, const QString& password)
    {
        login.findChild<QLineEdit*>("login-user")->setText(user);
        login.findChild<QLineEdit*>("login-password")->setText(password);
    }
    // findChild() matches type as well as name and gives null if either differs. The eye button is
    // a QToolButton, so its test looks it up directly.
    static QPushButton* button(Login& login, const char* name) { return login.findChild<QPushButton*>(name); }

private slots:
    // Qt Test calls this before every test function and again for each data row, all on the same
    // TestLogin object, so leftovers in the members would leak into the next run.
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        signedIn.reset();
        testSelections = 0;
    }
    // Releasing the fixture here means the old one is gone before init() builds the next. With the
    // assignment in init() alone, the new fixture would be constructed while the old one still
    // existed.
    void cleanup() { platform.reset(); }

    void signsInAndRemembers()
    {
        platform->preferences->setString("lang", "en-GB");
        // Three languages compete: pt-PT from makeLogin(), en-GB from the preferences and fr-FR in
        // this reply. The GB checked below can therefore be traced to the preference.
        platform->server->enqueueXml(SoapFixtures::loginReply(SoapFixtures::session, "42", "ACME", "7", "fr-FR"));
        platform->store->entries.insert(Config::unboundPasswordKey, QStringLiteral("an older version's"));
        auto login = makeLogin();
        QTRY_VERIFY(login->startupFinished());
        // The spaces test two different rules: the user name is trimmed before it is sent on and
        // stored, while the password keeps its spaces, since they may be part of it.
        type(*login, QStringLiteral("  ana@acme.example "), QStringLiteral(" secret "));
        QTest::mouseClick(button(*login, "login-submit"), Qt::LeftButton);
        QTRY_VERIFY(signedIn.has_value());
        QCOMPARE(signedIn->value("Lingua"), std::optional<QString>("GB")); // stored language wins
        QCOMPARE(signedIn->value("Email"), std::optional<QString>("ana@acme.example"));
        QCOMPARE(platform->preferences->string("user"), std::optional<QString>("ana@acme.example"));
        QCOMPARE(platform->store->entries.value(Config::passwordKey()), QStringLiteral(" secret "));
        // Polled because the old entry may be removed after the sign-in action has already run.
        QTRY_VERIFY(!platform->store->entries.contains(Config::unboundPasswordKey));
        QTRY_VERIFY(!login->isBusy());
    }

    void wrongPasswordShowsTheGenericTextAndStoresNothing()
    {
        platform->server->enqueueXml(SoapFixtures::wrongPasswordReply());
        auto login = makeLogin(false, QStringLiteral("en-GB"));
        type(*login, QStringLiteral("ana"), QStringLiteral("bad"));
        // Return in the password field has to submit just as the button does.
        QTest::keyClick(login->findChild<QLineEdit*>("login-password"), Qt::Key_Return);
        QTRY_VERIFY(!login->errorText().isEmpty());
        QCOMPARE(login->errorText(), QStringLiteral("Unable to sign in. Check your credentials and API address."));
        QVERIFY(login->findChild<QLabel*>("login-error")->isVisible());
        QCOMPARE(login->findChild<QLineEdit*>("login-user")->text(), QStringLiteral("ana"));
        QCOMPARE(login->findChild<QLineEdit*>("login-password")->text(), QStringLiteral("bad"));
        QVERIFY(!platform->preferences->contains("user"));
        // Counts write attempts rather than entries, so even a write that was later undone would
        // show up.
        QCOMPARE(platform->store->writes, 0);
        QVERIFY(!signedIn);
        QVERIFY(button(*login, "login-submit")->isEnabled());
    }

    void timeoutAndBadReplyShowTheGenericText_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("html 500") << 500 << QByteArray("<html><body>down<br></body></html>") << 0;
        // The reply itself is valid but comes after 2000 ms, ten times the 200 ms limit set in the
        // test, so the time limit decides. The other row answers at once with a body that is not
        // well-formed XML, because its br tag is never closed.
        QTest::newRow("slow") << 200 << SoapFixtures::loginReply() << 2000;
    }
    void timeoutAndBadReplyShowTheGenericText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, delayMs);
        // Must be set before the click that starts the request.
        CustomerSoap::timeLimit = std::chrono::milliseconds(200);
        platform->server->enqueue({status, {{"Content-Type", "text/xml"}}, body, delayMs, {}, 0});
        auto login = makeLogin();
        type(*login, QStringLiteral("ana"), QStringLiteral("pw"));
        QTest::mouseClick(button(*login, "login-submit"), Qt::LeftButton);
        QTRY_COMPARE(login->errorText(), LoginTexts(QStringLiteral("pt-PT")).failed());
        QVERIFY(!signedIn);
    }

    void missingFieldsAreReportedWithoutARequest()
    {
        auto login = makeLogin(false, QStringLiteral("en-GB"));
        // Three spaces count as a missing user name, even though a password is present.
        type(*login, QStringLiteral("   "), QStringLiteral("pw"));
        QTest::mouseClick(button(*login, "login-submit"), Qt::LeftButton);
        // Compared without polling, so the message has to be set before the click returns.
        QCOMPARE(login->errorText(), QStringLiteral("Enter your user name and password."));
        QCOMPARE(platform->server->requests().size(), 0);
    }

    void testWordSelectsTheTestService()
    {
        auto login = makeLogin();
        // The word is recognised despite its spaces and mixed case, and with an empty password. It
        // must therefore be handled before the check for missing fields, which would otherwise set
        // an error text.
        type(*login, QStringLiteral("  TeSt "), QString());
        QTest::mouseClick(button(*login, "login-submit"), Qt::LeftButton);
        QCOMPARE(testSelections, 1);
        QVERIFY(login->errorText().isEmpty());
        QCOMPARE(platform->server->requests().size(), 0);
        QVERIFY(!login->isBusy());
    }

    void testModeSignsInByItselfWithoutRemembering()
    {
        // The flag and the endpoint are set together, and before the view exists, because in test
        // mode the view sends its sign-in without any click.
        AppState::testApiSelected = true;
        ApiEndpoint::current().set(ApiEndpoint::test());
        platform->preferences->setString("lang", "de-DE");
        platform->testServer->enqueueXml(SoapFixtures::loginReply(SoapFixtures::session, "9", "X"));
        auto login = makeLogin(true);
        QTRY_VERIFY(signedIn.has_value());
        QVERIFY(platform->testServer->requests().first().body.contains("<Email>test</Email><Password>test</Password>"));
        QCOMPARE(signedIn->value("Test"), std::optional<QString>("1"));
        // Here the language arrives whole as de-DE, whereas the normal sign-in above turns en-GB
        // into GB.
        QCOMPARE(signedIn->value("Lingua"), std::optional<QString>("de-DE"));
        QCOMPARE(platform->store->writes, 0);
    }

    void normalSignInFromTestModeRestoresTheEndpoint()
    {
        AppState::testApiSelected = true;
        ApiEndpoint::current().set(ApiEndpoint::test());
        // Makes the automatic sign-in fail, which leaves the form open for the manual one below.
        platform->testServer->enqueueXml(SoapFixtures::wrongPasswordReply());
        auto login = makeLogin(true);
        // The automatic attempt must be over before typing, or the click could collide with it.
        QTRY_VERIFY(login->startupFinished());
        platform->server->enqueueXml(SoapFixtures::loginReply());
        type(*login, QStringLiteral("ana"), QStringLiteral("pw"));
        QTest::mouseClick(button(*login, "login-submit"), Qt::LeftButton);
        QTRY_VERIFY(signedIn.has_value());
        QVERIFY(!AppState::testApiSelected);
        QCOMPARE(ApiEndpoint::current().value(), platform->server->url());
        QCOMPARE(platform->store->writes, 0); // made in test mode: the password is not remembered
    }

    void biometricButtonNeedsAStoredPassword_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("hardware");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("storeFails");
        QTest::addColumn<bool>("offered");
        // Across the rows, the button is offered when a password is stored, biometrics are
        // supported and the store works. The second row shows that missing hardware alone does not
        // hide it.
        QTest::newRow("stored, hardware") << true << true << true << false << true;
        QTest::newRow("stored, device support only") << true << false << true << false << true;
        QTest::newRow("nothing stored") << false << true << true << false << false;
        QTest::newRow("no biometrics") << true << false << false << false << false;
        QTest::newRow("keychain unavailable") << true << true << true << true << false;
    }
    void biometricButtonNeedsAStoredPassword()
    {
        QFETCH(bool, stored);
        QFETCH(bool, hardware);
        QFETCH(bool, supported);
        QFETCH(bool, storeFails);
        QFETCH(bool, offered);
        // Written straight into the entries, so in the last row the password exists but cannot be
        // read through the failing store.
        if (stored)
            platform->store->entries.insert(Config::passwordKey(), QStringLiteral("pw"));
        platform->store->failing = storeFails;
        platform->biometrics->hardware = hardware;
        platform->biometrics->supported = supported;
        auto login = makeLogin();
        QTRY_VERIFY(login->startupFinished());
        QCOMPARE(login->biometricIsOffered(), offered);
        QCOMPARE(button(*login, "login-biometric")->isVisible(), offered);
        // Offering the button must not prompt by itself, as the automatic preference is not set
        // here.
        QCOMPARE(platform->biometrics->prompts, 0);
    }

    void signingInDoesNotWaitForTheCredentialStore()
    {
        platform->store->stallingWrites = true;
        platform->server->enqueueXml(SoapFixtures::loginReply());
        auto login = makeLogin();
        QTRY_VERIFY(login->startupFinished());
        type(*login, QStringLiteral("ana@acme.example"), QStringLiteral("secret"));
        QTest::mouseClick(button(*login, "login-submit"), Qt::LeftButton);
        QTRY_VERIFY(signedIn.has_value());
        // Checked as well as the record, because a view still waiting for the stalled write could
        // sign in and yet stay busy.
        QTRY_VERIFY(!login->isBusy());
    }

    void aPasswordRememberedForAnotherAddressIsNeverOffered()
    {
        platform->preferences->setBoolean("biometricAutomatic", true);
        // Neither entry matches the key for the address in use: this one is bound to another
        // address and the next to none. With the automatic preference on, a wrong match would show
        // up as a prompt or a request.
        platform->store->entries.insert(Config::passwordKey(QUrl(QStringLiteral("https://elsewhere.example/service.asmx"))),
                                        QStringLiteral("pw"));
        platform->store->entries.insert(Config::unboundPasswordKey, QStringLiteral("old pw"));
        auto login = makeLogin();
        QTRY_VERIFY(login->startupFinished());
        QVERIFY(!login->biometricIsOffered());
        QCOMPARE(platform->biometrics->prompts, 0);
        QCOMPARE(platform->server->requests().size(), 0);
    }

    void automaticPromptCancelledLeavesTheViewIdle()
    {
        platform->preferences->setBoolean("biometricAutomatic", true);
        platform->store->entries.insert(Config::passwordKey(), QStringLiteral("pw"));
        platform->biometrics->answer = FakeBiometrics::Answer::cancel;
        auto login = makeLogin();
        QTRY_VERIFY(login->startupFinished());
        // The prompt belongs to startup, so it has been counted by the time startupFinished() is
        // true.
        QCOMPARE(platform->biometrics->prompts, 1);
        QCOMPARE(platform->biometrics->lastReason, QStringLiteral("Identifique-se para entrar nos Transportes"));
        QVERIFY(login->errorText().isEmpty());
        QCOMPARE(platform->server->requests().size(), 0);
    }

    void biometricConfirmationSignsInWithTheStoredPassword()
    {
        platform->preferences->setString("user", "ana@acme.example");
        platform->store->entries.insert(Config::passwordKey(), QStringLiteral("kept pw"));
        platform->server->enqueueXml(SoapFixtures::loginReply());
        auto login = makeLogin();
        QTRY_VERIFY(login->startupFinished());
        QTest::mouseClick(button(*login, "login-biometric"), Qt::LeftButton);
        QTRY_VERIFY(signedIn.has_value());
        // Nothing was typed, so the user name must come from the preferences and the password from
        // the store.
        QVERIFY(platform->server->requests().first().body.contains("<Email>ana@acme.example</Email><Password>kept pw</Password>"));
    }

    void biometricFailureShowsItsText()
    {
        platform->store->entries.insert(Config::passwordKey(), QStringLiteral("pw"));
        // Unlike a cancelled prompt, which leaves the error text empty, a failed one has to be
        // reported.
        platform->biometrics->answer = FakeBiometrics::Answer::fail;
        auto login = makeLogin(false, QStringLiteral("en-GB"));
        QTRY_VERIFY(login->startupFinished());
        QTest::mouseClick(button(*login, "login-biometric"), Qt::LeftButton);
        QTRY_COMPARE(login->errorText(), QStringLiteral("Biometric authentication is unavailable."));
    }

    void keychainUnavailableStillSignsIn()
    {
        platform->store->failing = true;
        platform->server->enqueueXml(SoapFixtures::loginReply());
        auto login = makeLogin();
        type(*login, QStringLiteral("ana"), QStringLiteral("pw"));
        QTest::mouseClick(button(*login, "login-submit"), Qt::LeftButton);
        QTRY_VERIFY(signedIn.has_value());
        QVERIFY(login->errorText().isEmpty());
    }

    void unusableStoredAddressShowsTheGenericText()
    {
        // The query at the end makes the address unusable. Startup still completes, and the error
        // appears on submit without a request reaching the server.
        platform->preferences->setString("api", "https://h/service.asmx?wsdl");
        auto login = makeLogin();
        QTRY_VERIFY(login->startupFinished());
        type(*login, QStringLiteral("ana"), QStringLiteral("pw"));
        QTest::mouseClick(button(*login, "login-submit"), Qt::LeftButton);
        QTRY_COMPARE(login->errorText(), LoginTexts(QStringLiteral("pt-PT")).failed());
        QCOMPARE(platform->server->requests().size(), 0);
    }

    void eyeButtonTogglesTheDots()
    {
        auto login = makeLogin(false, QStringLiteral("en-GB"));
        auto* field = login->findChild<QLineEdit*>("login-password");
        auto* eye = login->findChild<QToolButton*>("login-eye");
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(eye->toolTip(), QStringLiteral("Show password"));
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(field->echoMode(), QLineEdit::Normal);
        // The tip names what the next click will do, so it changes together with the echo mode.
        QCOMPARE(eye->toolTip(), QStringLiteral("Hide password"));
    }

    void footerShowsTheVersionWhenKnown()
    {
        auto login = makeLogin();
        // The footer is compared once without retrying, so startup has to be finished first.
        QTRY_VERIFY(login->startupFinished());
        QCOMPARE(login->findChild<QLabel*>("login-footer")->text(), QStringLiteral("www.vardeno.example · v1.2.3"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
QTEST_MAIN(TestLogin)
#include "test_login.moc"
