/*
 * Drives the application from start to sign-out against a fixture with two fake servers, one for
 * ordinary sessions and one for test sessions, plus its own stored preferences. A test stores
 * preferences and queues replies first, because the app looks at both once it is running. It then
 * fills in the real sign-in fields, and the QTRY_ macros keep the event loop turning until the
 * reply has been handled and the shell has taken the place of the sign-in view. Checks that follow
 * a call with no wait in between also require that the change is complete when the call returns.
 * The fixture is made anew for each test, so recorded requests are counted from zero.
 */
#include "shell/app.h"
#include "shell/login.h"
#include "shell/mobile_menu.h"
#include "shell/mobile_nav.h"
#include "shell/shell.h"
#include "shell/tablet_shell.h"
#include "service/client_service.h"
#include "transports/summary_page.h"
#include "platform_fixture.h"
#include "refusing_preferences.h"
#include "soap_fixtures.h"
#include "shown_app.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <algorithm>

// How many test sign-ins reached the test service (the home page reads its summary there too).
int testSignIns(const PlatformFixture& platform)
{
    int count = 0;
    for (const auto& request : platform.testServer->requests())
        count += request.body.contains("<Action>Trans.Test.Login</Action>") ? 1 : 0;
    return count;
}

// Every event any widget of the application gets passes by here first: what
// a shell holds is looked at from the moment it is made.
class ShellWatch : public QObject {
public:
    // The three flags only ever go from false to true, so a part that is made and deleted again
    // before the checks still counts as made.
    bool madeMobileMenu = false;
    bool madeMobileNav = false;
    bool madeTabletShell = false;

    // A filter on the application object sees events before their receivers do, so the watch can
    // be in place before there is any shell to attach it to.
    ShellWatch() { qApp->installEventFilter(this); }
    ~ShellWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Climbs from the widget that gets the event to the shell around it, so an event for any
        // child is enough to have the shell looked at. For an object that is no widget the cast
        // gives null and the loop does not run.
        for (QWidget* widget = qobject_cast<QWidget*>(watched); widget; widget = widget->parentWidget()) {
            if (auto* shell = qobject_cast<Shell*>(widget)) {
                // findChild searches the whole subtree, hidden widgets included. The flag stands
                // first, so the search is no longer made once the part has been seen.
                madeMobileMenu = madeMobileMenu || shell->findChild<MobileMenu*>();
                madeMobileNav = madeMobileNav || shell->findChild<MobileNav*>();
                madeTabletShell = madeTabletShell || shell->findChild<TabletShell*>();
                break;
            }
        }
        // The base class returns false, which lets the event go on to its receiver; the watch must
        // not change what it observes.
        return QObject::eventFilter(watched, event);
    }
};

// A summary reply whose first tile counts `transports`.
QByteArray summaryReply(const QByteArray& transports)
{
    return soapReply("<Resumo>42</Resumo><Transportes>" + transports + "</Transportes><Actualizado>2024-05-01T10:20:30</Actualizado>");
}

// Looks through all widgets and not just the visible or top-level ones, so a shell that has been
// made but not yet shown is found too.
bool anyShell()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](QWidget* widget) { return qobject_cast<Shell*>(widget); });
}

class TestApp : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;


    // Only starts the sign-in. The reply is handled later in the event loop, so callers have to
    // wait for the shell or for the error text before they check the result.
    static void signIn(App& app, const QString& user, const QString& password)
    {
        Login* login = app.loginView();
        QVERIFY(login);
        login->findChild<QLineEdit*>("login-user")->setText(user);
        login->findChild<QLineEdit*>("login-password")->setText(password);
        QTest::mouseClick(login->findChild<QPushButton*>("login-submit"), Qt::LeftButton);
    }

private slots:
    void init() { platform = std::make_unique<PlatformFixture>(); }
    void cleanup() { platform.reset(); }

    void startsInTheStoredLanguage()
    {
        platform->preferences->setString("lang", "en-GB");
        auto app = Test::shownApp();
        QCOMPARE(app->language(), QStringLiteral("en-GB"));
        // The app keeps the tag with a hyphen, while QLocale writes its name with an underscore:
        // en-GB becomes en_GB.
        QCOMPARE(app->locale().name(), QStringLiteral("en_GB"));
        QVERIFY(app->loginView());
        QCOMPARE(app->loginView()->findChild<QPushButton*>("login-submit")->text(), QStringLiteral("Sign in"));
        QCOMPARE(app->window()->windowTitle(), QStringLiteral("Vardeno"));
    }

    void signInBuildsTheShellOnceForTheWindowsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        // The two widths lie on either side of the point where the shell changes its layout.
        QTest::newRow("wide window: side menu and home page") << 1194 << true;
        QTest::newRow("narrow window: menu page and bottom bar") << 800 << false;
    }

    void signInBuildsTheShellOnceForTheWindowsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        platform->server->enqueueXml(SoapFixtures::loginReply());
        platform->server->enqueueXml(summaryReply("314"));
        auto app = Test::shownApp(width);
        // Has to exist before the sign-in starts, otherwise parts made and dropped early in the
        // shell's life would go unnoticed.
        const ShellWatch watch;
        signIn(*app, QStringLiteral("ana"), QStringLiteral("pw"));
        // The sign-in view may outlast the arrival of the shell, so both conditions are waited for
        // together.
        QTRY_VERIFY(app->shellView() && !app->loginView());
        QCOMPARE(app->shellView()->isWide(), wide);
        // The checks below are partly about things that must not happen. Waiting a little gives a
        // part that is made late the chance to show up.
        QTest::qWait(50);

        // Only the parts of the shell's own layout are ever made.
        QCOMPARE(watch.madeTabletShell, wide);
        QCOMPARE(watch.madeMobileMenu, !wide);
        QCOMPARE(watch.madeMobileNav, !wide);
    }

    // Replaces the factory for service clients with one that notes, at its first call, whether a
    // shell exists yet. A wide window is expected to ask for the summary while the sign-in view is
    // still the only one, and to hand the figures to the home page.
    void aWideSignInAsksForTheFiguresBeforeTheShellIsMade()
    {
        platform->server->enqueueXml(SoapFixtures::loginReply());
        platform->server->enqueueXml(summaryReply("314"));
        // Stays empty if the factory is never called, so the comparison with false below fails in
        // that case as well as when a shell came first.
        std::optional<bool> shellMadeFirst;
        const auto soapFactory = ClientService::soapFactory;
        ClientService::soapFactory = [&] {
            // Only the first call counts; later clients may well be made when the shell is there.
            if (!shellMadeFirst)
                shellMadeFirst = anyShell();
            return std::make_unique<CustomerSoap>();
        };
        auto app = Test::shownApp();
        signIn(*app, QStringLiteral("ana"), QStringLiteral("pw"));
        QTRY_VERIFY(app->shellView());
        auto* home = app->shellView()->findChild<SummaryPage*>();
        QVERIFY(home);
        QTRY_VERIFY(!home->isLoading());
        // The replacement writes to a local variable of this test, so it must not stay in the
        // static member for later tests to call.
        ClientService::soapFactory = soapFactory;

        QCOMPARE(shellMadeFirst, std::optional<bool>(false));
        // The home page shows that read's figures and asks for nothing more.
        QCOMPARE(home->findChild<QLabel*>(QStringLiteral("summary-value-Transportes"))->text(), QStringLiteral("314"));
        QTest::qWait(50);
        // One request for the sign-in and one for the summary. A third would mean that the home
        // page fetched the figures again.
        QCOMPARE(platform->server->requests().size(), 2);
        QVERIFY(platform->server->requests()[1].body.contains("<Action>Trans.Client.Summary</Action>"));
    }

    void signInShowsTheShellWithTheStoredLanguage()
    {
        platform->preferences->setString("lang", "es-ES");
        // No summary reply is queued here, so the shell has to open without figures for its home
        // page.
        platform->server->enqueueXml(SoapFixtures::loginReply());
        auto app = Test::shownApp();
        signIn(*app, QStringLiteral("ana"), QStringLiteral("pw"));
        QTRY_VERIFY(app->shellView());
        // The session holds a short code and not the stored tag: es-ES gives ES, as en-GB gives GB
        // in the next test.
        QCOMPARE(app->session()->value("Lingua"), std::optional<QString>("ES"));
        QVERIFY(!app->showsTestRibbon());
        QTRY_VERIFY(!app->loginView());
    }

    void languageChangeWhileSignedInRewritesTheRecord()
    {
        platform->server->enqueueXml(SoapFixtures::loginReply());
        auto app = Test::shownApp();
        signIn(*app, QStringLiteral("ana"), QStringLiteral("pw"));
        QTRY_VERIFY(app->shellView());
        app->changeLanguage(QStringLiteral("en-GB"));
        QCOMPARE(app->session()->value("Lingua"), std::optional<QString>("GB"));
        QCOMPARE(app->locale().name(), QStringLiteral("en_GB"));
        // The shell is asked for its session separately, because the new language has to reach it
        // as well as the app.
        QCOMPARE(app->shellView()->session().value("Lingua"), std::optional<QString>("GB"));
    }

    void testWordLeadsIntoTestModeAndTheRibbon()
    {
        platform->preferences->setString("lang", "pt-PT");
        // The reply waits at the test server only, so the shell can open only if the typed word
        // sends the sign-in there. The next test types the word in lower case with the same
        // effect.
        platform->testServer->enqueueXml(SoapFixtures::loginReply(SoapFixtures::session, "9", "X"));
        auto app = Test::shownApp();
        signIn(*app, QStringLiteral("TEST"), QString());
        QTRY_VERIFY(app->shellView());
        QCOMPARE(app->loginGeneration(), 0);
        QCOMPARE(app->session()->value("Test"), std::optional<QString>("1"));
        QVERIFY(app->showsTestRibbon());
        QCOMPARE(testSignIns(*platform), 1);

        // Signing out of a test session: normal sign-in view, configured endpoint back.
        app->logout();
        QVERIFY(app->loginView());
        QVERIFY(!app->showsTestRibbon());
        QVERIFY(!AppState::testApiSelected);
        QCOMPARE(ApiEndpoint::current().value(), platform->server->url());
        // Leaves time for the new sign-in view to start a test sign-in by itself; the count must
        // still be 1 afterwards.
        QTest::qWait(50);
        QCOMPARE(testSignIns(*platform), 1);
    }

    void aNormalSignInAfterAFailedTestSignInKeepsTheView()
    {
        platform->testServer->enqueueXml(SoapFixtures::wrongPasswordReply());
        auto app = Test::shownApp();
        signIn(*app, QStringLiteral("test"), QString());
        // The sign-in view is there from the start, so its presence alone says nothing. The error
        // text shows that the refusal has arrived.
        QTRY_VERIFY(app->loginView() && app->loginView()->startupFinished() && !app->loginView()->errorText().isEmpty());
        // QPointer becomes null when the view is deleted, so the comparison further down cannot be
        // met by a new view that happens to get the same address.
        QPointer<Login> failedTest = app->loginView();
        QCOMPARE(testSignIns(*platform), 1);

        // The user types their own account into the same view; it must stay under them.
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}}, SoapFixtures::loginReply(), 300, {}, 0});
        signIn(*app, QStringLiteral("ana@acme.example"), QStringLiteral("pw"));
        // Looks at the view while the sign-in is still under way, when it has to be the same
        // object and still hold the typed name.
        QTest::qWait(100);
        QCOMPARE(app->loginView(), failedTest.data());
        QCOMPARE(failedTest->findChild<QLineEdit*>("login-user")->text(), QStringLiteral("ana@acme.example"));
        QVERIFY(!failedTest->isInTestMode());
        QCOMPARE(app->loginGeneration(), 0);
        QTRY_VERIFY(app->shellView());
        // The key is absent from an ordinary session, where a test session has it with the value
        // 1.
        QVERIFY(!app->session()->value("Test"));
        QCOMPARE(ApiEndpoint::current().value(), platform->server->url());
        QCOMPARE(testSignIns(*platform), 1); // no second, doomed test sign-in
    }

    void aRefusedUserNameWriteStillOpensTheSession()
    {
        auto refusing = std::make_unique<RefusingPreferences>();
        // These preferences take the place of the fixture's, so the server address has to be
        // stored in them again for the app to reach the fake server.
        refusing->setString("api", platform->server->url().toString());
        refusing->refused.insert("user");
        Platform::setPreferences(std::move(refusing));
        platform->server->enqueueXml(SoapFixtures::loginReply());
        auto app = Test::shownApp();
        signIn(*app, QStringLiteral("ana"), QStringLiteral("pw"));
        QTRY_VERIFY(app->shellView());
        // Read through Platform because the local pointer gave up its object in the move. The
        // missing name shows that the session opened although nothing was stored.
        QVERIFY(!Platform::preferences().string("user"));
    }

    void nothingCanBeChangedWhileASignInRuns()
    {
        // The reply has to take longer than the checks below, or the view would no longer be busy
        // when they run.
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}}, SoapFixtures::loginReply(), 400, {}, 0});
        auto app = Test::shownApp();
        Login* login = app->loginView();
        auto* password = login->findChild<QLineEdit*>("login-password");
        login->findChild<QLineEdit*>("login-user")->setText(QStringLiteral("ana"));
        password->setText(QStringLiteral("pw"));
        password->setFocus();
        QTest::keyClick(password, Qt::Key_Return);
        QVERIFY(login->isBusy());
        for (const char* name : {"login-user", "login-password", "login-submit", "login-test"})
            QVERIFY2(!login->findChild<QWidget*>(name)->isEnabled(), name);
        for (const char* name : {"login-settings", "login-eye"})
            QVERIFY2(!login->findChild<QToolButton*>(name)->isEnabled(), name);
        // The focus stays on the view, not on a control further along the window.
        QWidget* focused = app->window()->focusWidget();
        // Qt moves the focus along the chain when the focused widget is disabled, as happens here
        // to the password field.
        QVERIFY(focused == login || login->isAncestorOf(focused));
        QTRY_VERIFY(app->shellView());
    }

    void anEndpointChangeSignsOut()
    {
        platform->server->enqueueXml(SoapFixtures::loginReply());
        auto app = Test::shownApp();
        signIn(*app, QStringLiteral("ana"), QStringLiteral("pw"));
        QTRY_VERIFY(app->shellView());
        ApiEndpoint::current().set(platform->server->url()); // the same address: nothing happens
        QVERIFY(app->shellView());
        // A different host has to end the session before set() returns, as the checks follow
        // without a wait.
        ApiEndpoint::current().set(ApiEndpoint::parse(QStringLiteral("elsewhere.example")));
        QVERIFY(!app->session());
        QVERIFY(app->loginView());
    }

    void languageChosenBeforeSignInIsKept()
    {
        platform->preferences->setString("lang", "de-DE");
        auto app = Test::shownApp();
        // German is stored and Italian chosen, so the button text below can come only from the
        // choice.
        app->changeLanguage(QStringLiteral("it-IT"));
        QVERIFY(app->languageChosen());
        QCOMPARE(app->loginView()->findChild<QPushButton*>("login-submit")->text(), QStringLiteral("Accedi"));
    }

    // The whole window follows a language change, a failure already on the
    // sign-in view included.
    void theSignInFailureFollowsALanguageChange_data()
    {
        // The rows cover two kinds of failure: a sign-in refused by the service, and an empty
        // password, for which the message asks for the input.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("translated");
        QTest::newRow("refused, to Norwegian")
            << "bad" << "Unable to sign in. Check your credentials and API address." << "nb-NO"
            << "Kunne ikke logge på. Kontroller påloggingsopplysningene og API-adressen.";
        QTest::newRow("refused, to Portuguese")
            << "bad" << "Unable to sign in. Check your credentials and API address." << "pt-PT"
            << "Não foi possível entrar. Verifique os dados de acesso e a API.";
        QTest::newRow("no password, to Basque")
            << "" << "Enter your user name and password." << "eu-ES" << "Idatzi erabiltzailea eta pasahitza.";
    }
    void theSignInFailureFollowsALanguageChange()
    {
        QFETCH(QString, password);
        QFETCH(QString, english);
        QFETCH(QString, language);
        QFETCH(QString, translated);
        platform->preferences->setString("lang", "en-GB");
        platform->server->enqueueXml(SoapFixtures::wrongPasswordReply());
        auto app = Test::shownApp();
        QTRY_VERIFY(app->loginView()->startupFinished());
        signIn(*app, QStringLiteral("ana"), password);
        // The pointer is used again after the language change, so the view has to translate this
        // label in place and not build a new one.
        auto* shown = app->loginView()->findChild<QLabel*>("login-error");
        QTRY_COMPARE(shown->text(), english);

        app->changeLanguage(language);
        // The view's own text and the label on screen are checked separately, since both have to
        // follow.
        QCOMPARE(app->loginView()->errorText(), translated);
        QCOMPARE(shown->text(), translated);
        QVERIFY(shown->isVisible());
    }

    void unusableStoredAddressStillOpens()
    {
        // The address carries a user name before the host. It must not keep the window from
        // opening; the sign-in then fails with the general message. This test stores no language
        // and expects Portuguese.
        platform->preferences->setString("api", "https://u@h/service.asmx");
        auto app = Test::shownApp();
        QVERIFY(app->loginView());
        QCOMPARE(app->language(), QStringLiteral("pt-PT"));
        signIn(*app, QStringLiteral("ana"), QStringLiteral("pw"));
        QTRY_COMPARE(app->loginView()->errorText(), QStringLiteral("Não foi possível entrar. Verifique os dados de acesso e a API."));
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
