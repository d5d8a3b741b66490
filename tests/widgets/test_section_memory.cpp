/*
 * Checks that the section left at sign-out or on quitting is stored under the user's e-mail and
 * opened again at that user's next sign-in. The first tests call SectionMemory directly for its
 * key and for the values it accepts; the others run the whole App through its login view against a
 * scripted server. Since replies are served from a queue, settle() must let the pages' own reads
 * finish before signIn() queues the login reply for a second sign-in. Counting summary requests
 * shows whether home figures were fetched for a page that needs them.
 */
#include "shell/app.h"
#include "shell/login.h"
#include "shell/mobile_menu.h"
#include "shell/mobile_nav.h"
#include "shell/section_memory.h"
#include "shell/section_pages.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "finance/finance_page.h"
#include "requests/mobile_request.h"
#include "transports/summary_page.h"
#include "platform_fixture.h"
#include "refusing_preferences.h"
#include "soap_fixtures.h"
#include "shown_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// QtTest stores data columns as QVariant values, so these optional types must be known to the
// meta-type system before addColumn() and QFETCH can use them.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)

// The section a user left the shell on opens again at their next sign-in; any
// other user starts on the first section.
class TestSectionMemory : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;


    // Waits until the pages' reads have all reached the server: the next
    // scripted reply is then the sign-in's.
    void settle()
    {
        // -1 matches no size, so the loop runs at least once. It ends when 300 ms pass without a
        // new request.
        qsizetype seen = -1;
        while (seen != platform->server->requests().size()) {
            seen = platform->server->requests().size();
            QTest::qWait(300);
        }
    }

    // Signs in through the sign-in view; false (with the server's requests in
    // the log) when no shell came.
    bool signIn(App& app, const QString& user)
    {
        // The reply is queued before the click. A page read still on its way would take it in
        // place of the login, which is why tests call settle() between two sign-ins.
        platform->server->enqueueXml(SoapFixtures::loginReply());
        Login* login = app.loginView();
        if (!login)
            return false;
        login->findChild<QLineEdit*>("login-user")->setText(user);
        login->findChild<QLineEdit*>("login-password")->setText(QStringLiteral("pw"));
        QTest::mouseClick(login->findChild<QPushButton*>("login-submit"), Qt::LeftButton);
        // Waits for both halves of the change, the shell present and the login view gone, for at
        // most 10 seconds.
        if (QTest::qWaitFor([&app] { return app.shellView() && !app.loginView(); }, 10000))
            return true;
        qWarning("no shell; the server was asked: %s", qPrintable(requestedActions()));
        return false;
    }

    // The name of the section page on screen ("section-<number>"), or empty.
    static QString shownPage(const App& app)
    {
        QString name;
        if (const Shell* shell = app.shellView()) {
            // Searches all descendants of the shell and skips hidden pages, as a page may exist
            // without being the one on screen. Without a shell the name stays empty.
            for (const QWidget* child : shell->findChildren<const QWidget*>()) {
                if (child->objectName().startsWith(QLatin1String("section-")) && child->isVisible())
                    name = child->objectName();
            }
        }
        return name;
    }

    // What the server was asked, for a failure's message.
    QString requestedActions() const
    {
        QStringList actions;
        for (const auto& request : platform->server->requests()) {
            // The 8 used below is the length of "<Action>". A body without a complete action
            // element is listed by its request path instead.
            const qsizetype start = request.body.indexOf("<Action>");
            const qsizetype end = request.body.indexOf("</Action>");
            actions << (start >= 0 && end > start ? QString::fromUtf8(request.body.mid(start + 8, end - start - 8))
                                                  : QString::fromUtf8(request.path));
        }
        return actions.join(QStringLiteral(", "));
    }

    // Counts requests as they reach the server, whatever the reply was, so an error answer still
    // counts as a read.
    int summaryReads() const
    {
        int count = 0;
        for (const auto& request : platform->server->requests())
            count += request.body.contains("<Action>Trans.Client.Summary</Action>") ? 1 : 0;
        return count;
    }

    // Reads through Platform and not the fixture, so it sees the store in use even after a test
    // has put in another one.
    std::optional<QString> stored(const QString& key) const { return Platform::preferences().string(key); }

private slots:
    void init() { platform = std::make_unique<PlatformFixture>(); }
    void cleanup() { platform.reset(); }

    void theKeyIsTheUsersEmail_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<std::optional<QString>>("key");
        QTest::newRow("plain") << "ana.lopes@granitos-norte.example"
                               << std::optional<QString>("section/ana.lopes@granitos-norte.example");
        // Trimming and lower case make this the same key as the row above, so the way an address
        // is typed at sign-in does not matter.
        QTest::newRow("case and spaces around") << "  Ana.Lopes@Granitos-Norte.EXAMPLE "
                                                << std::optional<QString>("section/ana.lopes@granitos-norte.example");
        QTest::newRow("a plus tag") << "ana+fin@acme.example" << std::optional<QString>("section/ana+fin@acme.example");
        // Slashes in a settings key separate groups, so the one inside the address is
        // percent-encoded, while the one after "section" stays. Letters outside ASCII are encoded
        // byte by byte from UTF-8, so ã becomes %C3%A3; + and @ stay readable.
        QTest::newRow("a slash makes no group") << "a/b@acme.example" << std::optional<QString>("section/a%2Fb@acme.example");
        QTest::newRow("a backslash") << "a\\b@acme.example" << std::optional<QString>("section/a%5Cb@acme.example");
        QTest::newRow("not ASCII") << "joão@acme.example" << std::optional<QString>("section/jo%C3%A3o@acme.example");
        QTest::newRow("the test word") << "test" << std::optional<QString>("section/test");
        QTest::newRow("no e-mail") << "" << std::optional<QString>();
        QTest::newRow("blank") << "   " << std::optional<QString>();
    }

    void theKeyIsTheUsersEmail()
    {
        QFETCH(QString, email);
        QFETCH(std::optional<QString>, key);
        StringMap session;
        // The row without an e-mail leaves the entry out altogether, while the blank row sets it
        // to spaces. Both must give no key.
        if (!email.isEmpty())
            session.set(QStringLiteral("Email"), email);
        QCOMPARE(SectionMemory::key(session), key);
    }

    void onlySectionPagesAreRecalled_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<int>>("section");
        QTest::newRow("statement") << "4" << std::optional<int>(4);
        QTest::newRow("history, the last") << "12" << std::optional<int>(12);
        QTest::newRow("the menu or wide home") << "0" << std::optional<int>(0);
        // The accepted numbers have a gap: 10 and 11 lie on top of another page and are refused,
        // though 12 after them is valid. A plain range check would not do.
        QTest::newRow("settings, a page on top") << "10" << std::optional<int>();
        QTest::newRow("help, a page on top") << "11" << std::optional<int>();
        QTest::newRow("past the last") << "13" << std::optional<int>();
        QTest::newRow("negative") << "-1" << std::optional<int>();
        QTest::newRow("not a number") << "statement" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
    }

    void onlySectionPagesAreRecalled()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<int>, section);
        const StringMap session{{"Email", "ana@acme.example"}};
        platform->preferences->setString(QStringLiteral("section/ana@acme.example"), text);
        QCOMPARE(SectionMemory::recall(session), section);
    }

    void theSectionOfASignOutOpensAtTheNextSignIn()
    {
        auto app = Test::shownApp();
        QVERIFY(signIn(*app, QStringLiteral("ana@acme.example")));
        QCOMPARE(app->shellView()->section(), 0);
        app->shellView()->open(SectionPages::statement);
        QTRY_COMPARE(shownPage(*app), QStringLiteral("section-4"));
        app->logout();
        QVERIFY(app->loginView());
        QCOMPARE(stored("section/ana@acme.example"), std::optional<QString>("4"));

        settle();
        // Taken after settle(), so it includes the reads of the first sign-in, which opened on
        // section 0. The second sign-in must add nothing to it.
        const int summariesBefore = summaryReads();
        QVERIFY(signIn(*app, QStringLiteral("ana@acme.example")));
        QCOMPARE(app->shellView()->section(), SectionPages::statement);
        QTRY_COMPARE(shownPage(*app), QStringLiteral("section-4"));
        QVERIFY(app->shellView()->findChild<FinancePage*>());
        // The sign-in asked for no home figures that no page would show.
        settle();
        QCOMPARE(summaryReads(), summariesBefore);
    }

    void anotherUserStartsOnTheFirstSection()
    {
        platform->preferences->setString(QStringLiteral("section/ana@acme.example"), QStringLiteral("4"));
        auto app = Test::shownApp();
        QVERIFY(signIn(*app, QStringLiteral("rui@acme.example")));
        QCOMPARE(app->shellView()->section(), 0);
        QTRY_COMPARE(shownPage(*app), QStringLiteral("section-0"));
        QVERIFY(app->shellView()->findChild<SummaryPage*>());
        settle();
        QCOMPARE(summaryReads(), 1);
        // Signing in as someone else must neither use nor overwrite the first user's entry.
        QCOMPARE(stored("section/ana@acme.example"), std::optional<QString>("4"));
    }

    void quittingUnderSettingsKeepsTheSectionBelow()
    {
        auto app = Test::shownApp();
        QVERIFY(signIn(*app, QStringLiteral("ana@acme.example")));
        app->shellView()->open(SectionPages::agenda);
        app->shellView()->open(Shell::settingsSection);
        QTRY_VERIFY(app->shellView()->findChild<Settings*>() && app->shellView()->findChild<Settings*>()->isVisible());
        // Settings opens over the agenda without becoming the current section, so 3 is what
        // remains to be stored.
        QCOMPARE(app->shellView()->section(), SectionPages::agenda);
        app.reset(); // the window ends: quitting
        QCOMPARE(stored("section/ana@acme.example"), std::optional<QString>("3"));
    }

    void aRememberedSectionOpensForTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("summaries");
        QTest::newRow("statement, wide") << 1194 << "4" << 4 << "section-4" << 0;
        QTest::newRow("statement, narrow: the page, not the menu") << 800 << "4" << 4 << "section-4" << 0;
        QTest::newRow("request, narrow") << 800 << "7" << 7 << "section-7" << 0;
        QTest::newRow("section 0, wide: home") << 1194 << "0" << 0 << "section-0" << 1;
        // Section 0 depends on the width: home figures when wide, the menu when narrow. The menu
        // shows no figures, so no summary is read, whereas section 1 is the home page at either
        // width and reads it once.
        QTest::newRow("section 0, narrow: the menu") << 800 << "0" << 0 << "section-0" << 0;
        QTest::newRow("home, narrow: the home page") << 800 << "1" << 1 << "section-1" << 1;
        QTest::newRow("home, wide") << 1194 << "1" << 1 << "section-1" << 1;
        // 10 is refused on recall, so the shell starts as if nothing were stored: section 0, with
        // one summary read when wide.
        QTest::newRow("settings is never the first page") << 1194 << "10" << 0 << "section-0" << 1;
    }

    void aRememberedSectionOpensForTheWidth()
    {
        QFETCH(int, width);
        QFETCH(QString, remembered);
        QFETCH(int, section);
        QFETCH(QString, page);
        QFETCH(int, summaries);
        platform->preferences->setString(QStringLiteral("section/ana@acme.example"), remembered);
        // Answers the pages' reads with an error, so no row needs its own scripted data. The login
        // reply is queued and is served ahead of this fallback.
        platform->server->setFallback({200, {{"Content-Type", "text/xml; charset=utf-8"}}, soapReply("<Error>1</Error>"), 0, {}, 0});
        auto app = Test::shownApp(width);
        QVERIFY(signIn(*app, QStringLiteral("ana@acme.example")));
        QCOMPARE(app->shellView()->section(), section);
        QTRY_COMPARE(shownPage(*app), page);
        if (page == QLatin1String("section-0") && width < Shell::wideWidth)
            QVERIFY(app->shellView()->findChild<MobileMenu*>());
        if (section == SectionPages::request)
            QVERIFY(app->shellView()->findChild<MobileRequest*>());
        // The bar belongs to narrow windows, so its presence must match the width exactly; the
        // cast turns the found pointer into a yes or no.
        QCOMPARE(bool(app->shellView()->findChild<MobileNav*>()), width < Shell::wideWidth);
        // The figures read at sign-in go to a first home page, and only then.
        settle();
        QCOMPARE(summaryReads(), summaries);
    }

    void theNarrowMenuIsRememberedAsTheMenu()
    {
        auto app = Test::shownApp(800);
        QVERIFY(signIn(*app, QStringLiteral("ana@acme.example")));
        app->shellView()->open(SectionPages::statement);
        // Opening 0 at this width shows the menu, and that replaces the statement as the place to
        // return to.
        app->shellView()->open(0);
        QTRY_COMPARE(shownPage(*app), QStringLiteral("section-0"));
        app->logout();
        QCOMPARE(stored("section/ana@acme.example"), std::optional<QString>("0"));
    }

    void aStoreThatRefusesTheSectionStillSignsOut()
    {
        auto refusing = std::make_unique<RefusingPreferences>();
        // The new store replaces the fixture's, so the server's address has to be written to it
        // before the app is built.
        refusing->setString(QStringLiteral("api"), platform->server->url().toString());
        refusing->refused.insert(QStringLiteral("section/ana@acme.example"));
        // Ownership moves to Platform here and the local pointer is empty afterwards, so the
        // refused key has to be set before this line.
        Platform::setPreferences(std::move(refusing));
        auto app = Test::shownApp();
        QVERIFY(signIn(*app, QStringLiteral("ana@acme.example")));
        app->shellView()->open(SectionPages::debt);
        app->logout();
        settle();
        QVERIFY(app->loginView());
        // The refused write leaves no entry, and signing out completes all the same. The next
        // sign-in therefore finds nothing to recall and opens section 0.
        QVERIFY(!stored("section/ana@acme.example"));
        QVERIFY(signIn(*app, QStringLiteral("ana@acme.example")));
        QCOMPARE(app->shellView()->section(), 0);
        app.reset(); // quitting with the same store: no failure either
    }
};

QTEST_MAIN(TestSectionMemory)
#include "test_section_memory.moc"
