// A notification of a transport's new status, in the real window signed in
// against the platform simulator: clicking it brings the window forward with
// that transport's detail on top of the section; signing out or switching the
// notifications off in the settings stops the reads.

#include "fake_notifier.h"
#include "service/transport_service.h"
#include "shell/app.h"
#include "shell/settings.h"
#include "simulated_platform.h"
#include "transports/transport_detail_page.h"
#include "transports/transport_status_watcher.h"
#include "wait_for.h"
#include "shown_app.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestTransportNoticeClick : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;
    FakeNotifier* notifier = nullptr;

    // The window signed in as the demo manager in English, the first read of
    // the statuses made.
    std::unique_ptr<App> signedInWindow()
    {
        auto app = Test::shownApp();
        StringMap session = Test::waitFor(TransportService::login(QStringLiteral("ana.lopes@granitos-norte.example"),
                                                                  QStringLiteral("demo-7")));
        session.set(QStringLiteral("Lingua"), QStringLiteral("GB"));
        Test::waitFor(app->openSession(session));
        if (!app->shellView())
            return nullptr;
        TransportStatusWatcher* watcher = app->shellView()->transportWatcher();
        // The first read was asked for when the shell was made.
        if (!watcher->isRunning() || watcher->readCount() != 1)
            return nullptr;
        if (!QTest::qWaitFor([watcher] { return watcher->hasRecorded(); }, 20000))
            return nullptr;
        return app;
    }

    static bool checkOnce(TransportStatusWatcher* watcher)
    {
        QSignalSpy checked(watcher, &TransportStatusWatcher::checked);
        watcher->check();
        return checked.wait(20000) && checked.constFirst().constFirst().toBool();
    }

private slots:
    void init()
    {
        world = std::make_unique<SimulatedPlatform>();
        QVERIFY(world->started);
        auto fake = std::make_unique<FakeNotifier>();
        notifier = fake.get();
        Platform::setNotifier(std::move(fake));
        world->fixture.preferences->setBoolean(QStringLiteral("transportNotices"), true);
    }

    void cleanup() { world.reset(); }

    void clickingANotificationOpensThatTransport()
    {
        auto app = signedInWindow();
        QVERIFY(app);
        Shell* shell = app->shellView();
        const int section = shell->section();
        // A language picked after sign-in is the one the notification speaks.
        shell->changeLanguage(QStringLiteral("de-DE"));
        QCOMPARE(app->shellView(), shell);
        QVERIFY(world->simulator.advance(QStringLiteral("24046")) == QStringLiteral("F"));
        QVERIFY(checkOnce(shell->transportWatcher()));
        QCOMPARE(notifier->shown.size(), 1);
        QCOMPARE(notifier->shown.constFirst().title, QStringLiteral("Transport Nr. 24046: In Bearbeitung → Abgeschlossen"));
        QVERIFY(app->findChildren<TransportDetailPage*>().isEmpty());

        app->showMinimized();
        notifier->click(notifier->shown.constFirst().id);
        QVERIFY(!(app->windowState() & Qt::WindowMinimized));
        QTRY_COMPARE(app->findChildren<TransportDetailPage*>().size(), 1);
        TransportDetailPage* detail = app->findChildren<TransportDetailPage*>().constFirst();
        QTRY_VERIFY_WITH_TIMEOUT(detail->data().has_value(), 20000);
        QCOMPARE(detail->data()->detail.value(QStringLiteral("Agenda")), std::optional<QString>(QStringLiteral("24046")));
        QVERIFY(detail->isVisible());
        // On top of the section, which stays where it was.
        QCOMPARE(shell->section(), section);
    }

    void signingOutEndsTheWatcher()
    {
        auto app = signedInWindow();
        QVERIFY(app);
        const QPointer<TransportStatusWatcher> watcher = app->shellView()->transportWatcher();
        QVERIFY(watcher->isRunning());
        app->logout();
        QTRY_VERIFY(!watcher);
    }

    void switchingOffInTheSettingsStopsTheReads()
    {
        auto app = signedInWindow();
        QVERIFY(app);
        Shell* shell = app->shellView();
        TransportStatusWatcher* watcher = shell->transportWatcher();
        QVERIFY(watcher->isRunning());
        shell->open(Shell::settingsSection);
        auto* settings = app->findChild<Settings*>();
        QVERIFY(settings);
        auto* notices = settings->findChild<QCheckBox*>(QStringLiteral("settings-transport-notices"));
        QVERIFY(notices->isChecked());
        QTest::keyClick(notices, Qt::Key_Space);
        QSignalSpy closed(settings, &Settings::closeRequested);
        QTest::mouseClick(settings->findChild<QPushButton*>(QStringLiteral("settings-save")), Qt::LeftButton);
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!watcher->isRunning());
        const int reads = watcher->readCount();
        watcher->check();
        QCOMPARE(watcher->readCount(), reads);
    }
};

QTEST_MAIN(TestTransportNoticeClick)
#include "test_transport_notice_click.moc"
