// The update notice against the platform simulator running in this process:
// its release feed announces a release newer than this build, which the app
// shows on the sign-in view and keeps after signing in; the simulator's
// control call turns the feed into garbage, which shows nothing; switched
// off, the app never asks the simulator for its feed.

#include "core/build_settings.h"
#include "core/release_version.h"
#include "service/http_client.h"
#include "service/update_checker.h"
#include "shell/app.h"
#include "shell/update_notice.h"
#include "simulated_platform.h"
#include "wait_for.h"
#include "shown_app.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

class TestUpdateJourney : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;
    std::chrono::milliseconds startDelayBefore{};


    HttpResponse call(const QString& path, const QByteArray& body)
    {
        HttpClient client;
        return Test::waitFor(client.post(world->simulator.url(path), {{"Content-Type", "application/json"}}, body, 10s));
    }

private slots:
    void init()
    {
        world = std::make_unique<SimulatedPlatform>();
        QVERIFY(world->started);
        // The version the host registers for the real app.
        world->fixture.package->versionText = BuildSettings::version();
        qputenv("VARDENO_UPDATE_FEED", world->simulator.url(QStringLiteral("/updates/feed.json")).toString().toUtf8());
        startDelayBefore = UpdateChecker::startDelay;
        UpdateChecker::startDelay = 0ms;
    }

    void cleanup()
    {
        UpdateChecker::startDelay = startDelayBefore;
        qunsetenv("VARDENO_UPDATE_FEED");
        world.reset();
    }

    void theSimulatorsNewerReleaseIsShownBeforeAndAfterSigningIn()
    {
        auto app = Test::shownApp();
        auto* notice = app->findChild<UpdateNotice*>(QStringLiteral("update-notice"));
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(ReleaseVersion::isNewer(notice->version(), BuildSettings::version()));
        QCOMPARE(notice->version(), QString::fromStdString(UpdateFeed::defaultVersion));
        QCOMPARE(notice->address().scheme(), QStringLiteral("https"));

        Login* login = app->loginView();
        login->findChild<QLineEdit*>("login-user")->setText(QStringLiteral("ana.lopes@granitos-norte.example"));
        login->findChild<QLineEdit*>("login-password")->setText(QStringLiteral("demo-7"));
        QTest::mouseClick(login->findChild<QPushButton*>("login-submit"), Qt::LeftButton);
        QTRY_VERIFY(app->shellView() && app->shellView()->isVisible());
        QVERIFY(notice->isVisible());
        QCOMPARE(world->simulator.updateFeed().requests(), 1);

        QTest::mouseClick(notice->findChild<QPushButton*>("update-notice-download"), Qt::LeftButton);
        QCOMPARE(world->fixture.launcher->opened, QList<QUrl>{notice->address()});
    }

    void aGarbageFeedShowsNothing()
    {
        QCOMPARE(call(QStringLiteral("/control/update-feed"), "{\"kind\": \"garbage\"}").status, 200);
        auto app = Test::shownApp();
        QSignalSpy ended(app->updateChecker(), &UpdateChecker::checkEnded);
        QTRY_COMPARE(ended.count(), 1);
        QCOMPARE(world->simulator.updateFeed().requests(), 1);
        QVERIFY(!app->findChild<UpdateNotice*>(QStringLiteral("update-notice"))->isVisible());
    }

    void switchedOffTheSimulatorIsNeverAskedForItsFeed()
    {
        world->fixture.preferences->setBoolean(QStringLiteral("updates"), false);
        auto app = Test::shownApp();
        // Answered after anything the app would have asked at its start.
        QCOMPARE(call(QStringLiteral("/control/update-feed"), "{}").status, 200);
        QCOMPARE(world->simulator.updateFeed().requests(), 0);
        QVERIFY(!app->updateChecker()->isScheduled());
        QVERIFY(!app->findChild<UpdateNotice*>(QStringLiteral("update-notice"))->isVisible());
    }
};

QTEST_MAIN(TestUpdateJourney)
#include "test_update_journey.moc"
