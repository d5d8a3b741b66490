#include "core/update_texts.h"
#include "service/http_client.h"
#include "service/update_checker.h"
#include "shell/app.h"
#include "shell/settings.h"
#include "shell/update_notice.h"
#include "platform_fixture.h"
#include "signed_in.h"
#include "wait_for.h"
#include "shown_app.h"

#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

const QByteArray download = "https://downloads.vardeno.example/vardeno-1.10.0.deb";

ScriptedHttpServer::Reply feedReply(const QByteArray& body, int status = 200)
{
    return {status, {{"Content-Type", "application/json"}}, body, 0, {}, 0};
}

ScriptedHttpServer::Reply feedOf(const QByteArray& version, const QByteArray& url = download)
{
    return feedReply("{\"version\": \"" + version + "\", \"url\": \"" + url + "\", \"notes\": \"Faster lists.\"}");
}

} // namespace

// The app reads the release feed while the update switch is on and shows a
// newer release above the sign-in view and the shell.
class TestUpdateNotice : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    std::unique_ptr<ScriptedHttpServer> feed;
    std::chrono::milliseconds startDelayBefore{};


    static UpdateNotice* noticeOf(const App& app) { return app.findChild<UpdateNotice*>(QStringLiteral("update-notice")); }
    static QString noticeText(const App& app) { return noticeOf(app)->findChild<QLabel*>("update-notice-text")->text(); }

    // A request of the test's own to the feed's server, answered after any the
    // app made at its start: once it is back, the app has had its turn.
    void probe()
    {
        HttpClient client;
        Test::waitFor(client.get(feed->url(QStringLiteral("/probe")), {}, 10s, 1024));
    }

    int feedRequests() const
    {
        int count = 0;
        for (const auto& request : feed->requests())
            count += request.path == "/updates/feed.json" ? 1 : 0;
        return count;
    }

    // Turns the update switch on or off on the settings page and saves, as a user does.
    static void saveSwitch(bool on)
    {
        Settings page(std::nullopt, std::nullopt, {});
        page.findChild<QCheckBox*>("settings-updates")->setChecked(on);
        QSignalSpy closed(&page, &Settings::closeRequested);
        page.findChild<QPushButton*>("settings-save")->click();
        QTRY_COMPARE(closed.count(), 1);
    }

private slots:
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        platform->package->versionText = QStringLiteral("1.9.2");
        feed = std::make_unique<ScriptedHttpServer>();
        qputenv("VARDENO_UPDATE_FEED", feed->url(QStringLiteral("/updates/feed.json")).toString().toUtf8());
        startDelayBefore = UpdateChecker::startDelay;
        UpdateChecker::startDelay = 0ms;
    }

    void cleanup()
    {
        UpdateChecker::interval = std::chrono::hours(24);
        UpdateChecker::startDelay = startDelayBefore;
        qunsetenv("VARDENO_UPDATE_FEED");
        feed.reset();
        platform.reset();
    }

    // Numbers compare as numbers: 1.10.0 is newer than 1.9.2.
    void aNewerReleaseIsShownAndItsButtonOpensItsAddress()
    {
        feed->enqueue(feedOf("1.10.0"));
        auto app = Test::shownApp();
        QSignalSpy ended(app->updateChecker(), &UpdateChecker::checkEnded);
        QTRY_COMPARE(ended.count(), 1);

        QCOMPARE(feed->requests().size(), 1);
        QCOMPARE(feed->requests()[0].method, QByteArray("GET"));
        QCOMPARE(feed->requests()[0].path, QByteArray("/updates/feed.json"));

        UpdateNotice* notice = noticeOf(*app);
        QVERIFY(notice->isVisible());
        QCOMPARE(noticeText(*app), QStringLiteral("A versão 1.10.0 está disponível"));
        // Above the sign-in view, across the window.
        QVERIFY(app->loginView()->isVisible());
        QVERIFY(notice->geometry().bottom() < app->loginView()->geometry().top());

        auto* button = notice->findChild<QPushButton*>("update-notice-download");
        QCOMPARE(button->text(), QStringLiteral("Transferir"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(platform->launcher->opened, QList<QUrl>{QUrl(QString::fromLatin1(download))});
    }

    // The notice stays in view when the user signs in, in the session's language.
    void theNoticeStaysAboveTheShellInItsLanguage()
    {
        feed->enqueue(feedOf("2.0"));
        auto app = Test::shownApp();
        QTRY_VERIFY(noticeOf(*app)->isVisible());

        Test::waitFor(app->openSession(Test::session(QStringLiteral("GB"))));
        QVERIFY(app->shellView());
        QTRY_VERIFY(app->shellView()->isVisible());
        UpdateNotice* notice = noticeOf(*app);
        QVERIFY(notice->isVisible());
        QVERIFY(notice->geometry().bottom() < app->shellView()->geometry().top());
        QCOMPARE(noticeText(*app), QStringLiteral("Version 2.0 is available"));
        QCOMPARE(notice->findChild<QPushButton*>("update-notice-download")->text(), QStringLiteral("Download"));
        QCOMPARE(notice->findChild<QToolButton*>("update-notice-close")->accessibleName(), QStringLiteral("Close"));
    }

    // Signing in from the keyboard leaves the keyboard in the shell: a second
    // Enter must never open the download address.
    void signingInNeverHandsTheKeyboardToTheNotice()
    {
        feed->enqueue(feedOf("2.0"));
        auto app = Test::shownApp();
        app->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QTRY_VERIFY(noticeOf(*app)->isVisible());
        auto* password = app->loginView()->findChild<QLineEdit*>("login-password");
        password->setFocus();
        QTRY_VERIFY(password->hasFocus());

        Test::waitFor(app->openSession(Test::session(QStringLiteral("GB"))));
        QTRY_VERIFY(app->shellView() && app->shellView()->isVisible());
        QCoreApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY2(focused == app->shellView() || app->shellView()->isAncestorOf(focused), qPrintable(focused->objectName()));
        QTest::keyClick(focused, Qt::Key_Return);
        QVERIFY(platform->launcher->opened.isEmpty());
    }

    // A release that is not newer, or a feed that is not usable, shows nothing
    // and leaves the app working.
    void noNoticeWithoutAUsableNewerRelease_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray url = download;
        QTest::newRow("same version") << 200 << feedOf("1.9.2").body;
        QTest::newRow("same version, more numbers") << 200 << feedOf("1.9.2.0").body;
        QTest::newRow("older version") << 200 << feedOf("1.9.1").body;
        QTest::newRow("older by number, not by text") << 200 << feedOf("1.8.10").body;
        QTest::newRow("garbage version") << 200 << feedOf("newest").body;
        QTest::newRow("version with markup") << 200 << feedOf("<b>9.0</b>").body;
        QTest::newRow("http address") << 200 << feedOf("9.0.0", "http://downloads.vardeno.example/v.deb").body;
        QTest::newRow("url missing") << 200 << QByteArray("{\"version\": \"9.0.0\"}");
        QTest::newRow("version missing") << 200 << QByteArray("{\"url\": \"" + url + "\"}");
        QTest::newRow("version a number") << 200 << QByteArray("{\"version\": 9, \"url\": \"" + url + "\"}");
        QTest::newRow("not JSON") << 200 << QByteArray("<html><body>Maintenance</body></html>");
        QTest::newRow("cut short") << 200 << QByteArray("{\"version\": \"9.0.0\", \"url\": \"");
        QTest::newRow("oversized") << 200
                                   << QByteArray("{\"version\": \"9.0.0\", \"url\": \"" + url + "\", \"notes\": \"")
                + QByteArray(80 * 1024, 'n') + "\"}";
        QTest::newRow("not found") << 404 << feedOf("9.0.0").body;
        QTest::newRow("server error") << 500 << feedOf("9.0.0").body;
    }
    void noNoticeWithoutAUsableNewerRelease()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        feed->enqueue(feedReply(body, status));
        auto app = Test::shownApp();
        QSignalSpy ended(app->updateChecker(), &UpdateChecker::checkEnded);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(feedRequests(), 1);
        QVERIFY(!noticeOf(*app)->isVisible());
        QVERIFY(noticeOf(*app)->version().isEmpty());
        QVERIFY(platform->launcher->opened.isEmpty());
        // Still waiting for the next day's check.
        QVERIFY(app->updateChecker()->isScheduled());
    }

    // Switched off, the app asks for nothing: not at its start, not later.
    void switchedOffTheFeedIsNeverAsked()
    {
        platform->preferences->setBoolean(QStringLiteral("updates"), false);
        // A timer left running would ask at once and again and again.
        UpdateChecker::interval = 1ms;
        feed->setFallback(feedOf("9.0.0"));
        auto app = Test::shownApp();
        probe();
        QCOMPARE(feedRequests(), 0);
        QVERIFY(!app->updateChecker()->isScheduled());
        QVERIFY(!noticeOf(*app)->isVisible());
    }

    // At start the feed waits: reading it must not slow the first frame or
    // the sign-in.
    void theFirstCheckWaitsForTheStartToSettle()
    {
        UpdateChecker::startDelay = std::chrono::hours(1);
        feed->setFallback(feedOf("9.0.0"));
        auto app = Test::shownApp();
        probe();
        QCOMPARE(feedRequests(), 0);
        QVERIFY(app->updateChecker()->isEnabled());
        QVERIFY(app->updateChecker()->isScheduled());
        QVERIFY(!noticeOf(*app)->isVisible());
    }

    // Saving the switch on in Settings starts the checks at once; saving it
    // off stops the daily timer.
    void savingTheSwitchStartsAndStopsTheChecks()
    {
        platform->preferences->setBoolean(QStringLiteral("updates"), false);
        feed->setFallback(feedOf("1.10.0"));
        auto app = Test::shownApp();
        QSignalSpy ended(app->updateChecker(), &UpdateChecker::checkEnded);
        probe();
        QCOMPARE(feedRequests(), 0);

        saveSwitch(true);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(feedRequests(), 1);
        QVERIFY(noticeOf(*app)->isVisible());
        QVERIFY(app->updateChecker()->isScheduled());

        saveSwitch(false);
        QVERIFY(!app->updateChecker()->isScheduled());
        probe();
        QCOMPARE(feedRequests(), 1);
    }

    // While the app runs it asks again each interval; a version is shown once:
    // closed, it stays closed, and only a later release brings the notice back.
    void eachVersionIsShownOncePerRun()
    {
        UpdateChecker::interval = 20ms;
        feed->setFallback(feedOf("1.10.0"));
        auto app = Test::shownApp();
        QSignalSpy ended(app->updateChecker(), &UpdateChecker::checkEnded);
        UpdateNotice* notice = noticeOf(*app);
        QTRY_VERIFY(notice->isVisible());

        QTest::mouseClick(notice->findChild<QToolButton*>("update-notice-close"), Qt::LeftButton);
        QVERIFY(!notice->isVisible());
        const int before = ended.count();
        QTRY_VERIFY(ended.count() >= before + 3);
        QVERIFY(!notice->isVisible());

        feed->setFallback(feedOf("1.11.0", "https://downloads.vardeno.example/vardeno-1.11.0.deb"));
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->version(), QStringLiteral("1.11.0"));
        QTest::mouseClick(notice->findChild<QPushButton*>("update-notice-download"), Qt::LeftButton);
        QCOMPARE(platform->launcher->opened, QList<QUrl>{QUrl("https://downloads.vardeno.example/vardeno-1.11.0.deb")});
    }

    // Switched off between two checks, the daily checks stop for good.
    void switchingOffStopsTheDailyChecks()
    {
        UpdateChecker::interval = 20ms;
        feed->setFallback(feedOf("1.9.2"));
        auto app = Test::shownApp();
        UpdateChecker* checker = app->updateChecker();
        int atSwitchOff = -1;
        // Right after a check ends no other is under way: nothing is in flight
        // when the switch goes off.
        connect(checker, &UpdateChecker::checkEnded, this, [&] {
            if (atSwitchOff < 0 && feedRequests() >= 2) {
                atSwitchOff = feedRequests();
                saveSwitch(false);
            }
        });
        QTRY_VERIFY(atSwitchOff >= 2);
        QVERIFY(!checker->isScheduled());
        probe();
        QCOMPARE(feedRequests(), atSwitchOff);
    }
};

QTEST_MAIN(TestUpdateNotice)
#include "test_update_notice.moc"
