// The real Vardeno on a virtual X display, signed in against vardeno-sim with
// transport notifications switched on (checked every second for the test), on
// a session bus of the test's own with a notification service that records
// what it is asked to show: a transport moved on in the simulator arrives as a
// desktop notification in the session's language.

#include "app_environment.h"
#include "fake_notification_service.h"
#include "private_bus.h"
#include "simulator_process.h"
#include "virtual_display.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <httplib.h>
#include <nlohmann/json.hpp>

class TestTransportNoticeJourney : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    VirtualDisplay display;
    PrivateBus bus;
    FakeNotificationService service;
    QProcess app;
    QProcess simulator;
    QString simulatorAddress;
    QByteArray appErrors;

    QString settingsFile() const { return home.path() + QStringLiteral("/Vardeno.conf"); }

    // Moves a transport on through the simulator's control call; its new
    // description, or empty when it did not move.
    QString advance(const QString& transport)
    {
        httplib::Client client("127.0.0.1", QUrl(simulatorAddress).port());
        const nlohmann::json body = {{"transport", transport.toStdString()}};
        const auto answer = client.Post("/control/advance", body.dump(), "application/json");
        if (!answer || answer->status != 200)
            return {};
        const auto json = nlohmann::json::parse(answer->body, nullptr, false);
        return json.is_object() ? QString::fromStdString(json.value("description", std::string())) : QString();
    }

private slots:
    void initTestCase()
    {
        if (!VirtualDisplay::available())
            QSKIP("Xvfb and xdotool are needed (scripts/install-deps installs them)");
        if (!PrivateBus::available())
            QSKIP("dbus-daemon is needed");
        QVERIFY(home.isValid());
        connect(&app, &QProcess::readyReadStandardError, this, [this] { appErrors += app.readAllStandardError(); });
        QVERIFY(display.start());
        QVERIFY(bus.start());
        QDBusConnection serviceBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("notifications"));
        QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(serviceBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
        simulatorAddress = startSimulator(simulator, QStringLiteral(SIMULATOR_EXECUTABLE), QStringLiteral("s3cret!"));
        QVERIFY(!simulatorAddress.isEmpty());
    }

    void cleanup()
    {
        if (QTest::currentTestFailed() && !appErrors.isEmpty())
            qWarning("Vardeno wrote:\n%s", appErrors.constData());
    }

    void cleanupTestCase()
    {
        app.kill();
        app.waitForFinished(5000);
        VirtualDisplay::stop(simulator);
        display.stop();
        QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
    }

    void aMovedTransportArrivesAsANotification()
    {
        QSettings(settingsFile(), QSettings::IniFormat).setValue(QStringLiteral("transportNotices"), true);
        QProcessEnvironment environment = appEnvironment(display.environment(), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(QStringLiteral("VARDENO_SETTINGS_FILE"), settingsFile());
        environment.insert(QStringLiteral("VARDENO_KEYCHAIN_SERVICE"), QStringLiteral("Vardeno journey"));
        environment.insert(QStringLiteral("VARDENO_DEFAULT_HOST"), simulatorAddress);
        environment.insert(QStringLiteral("VARDENO_TRANSPORT_NOTICE_SECONDS"), QStringLiteral("1"));
        app.setProcessEnvironment(environment);

        // A second chance when the app ends before its window shows (a display
        // connection refused under load).
        QByteArray window;
        for (int attempt = 0; attempt < 2 && window.isEmpty(); ++attempt) {
            app.start(QStringLiteral(VARDENO_EXECUTABLE), {});
            QVERIFY(app.waitForStarted(10000));
            window = display.waitForWindow(app, 30000);
            if (window.isEmpty()) {
                app.kill();
                app.waitForFinished(5000);
            }
        }
        QVERIFY2(!window.isEmpty(), "the Vardeno window did not show");
        QTest::qWait(800);
        QVERIFY(display.key(QStringLiteral("shift+Tab")));
        QVERIFY(display.type(QStringLiteral("ana.lopes@granitos-norte.example")));
        QVERIFY(display.key(QStringLiteral("Tab")));
        QVERIFY(display.type(QStringLiteral("s3cret!")));
        QVERIFY(display.key(QStringLiteral("Return")));
        QTRY_VERIFY_WITH_TIMEOUT(QSettings(settingsFile(), QSettings::IniFormat).value(QStringLiteral("user")).toString()
                                     == QLatin1String("ana.lopes@granitos-norte.example"),
                                 30000);

        // A pending transport a few weeks ahead moves on one status at a time
        // until the app, reading every second, has noticed a move; a move made
        // before its first read is only recorded.
        const QString transport = QStringLiteral("24058");
        QString before = QStringLiteral("Pendente");
        QString after;
        for (int step = 0; step < 4; ++step) {
            if (step > 0)
                before = after;
            after = advance(transport);
            QVERIFY2(!after.isEmpty(), "the simulator did not move the transport on");
            if (QTest::qWaitFor([this] { return !service.calls.isEmpty(); }, 6000))
                break;
        }
        QCOMPARE(service.calls.size(), 1);
        const FakeNotificationService::Call call = service.calls.constFirst();
        QCOMPARE(call.application, QStringLiteral("Vardeno"));
        QCOMPARE(call.summary, QStringLiteral("Transporte n.º %1: %2 → %3").arg(transport, before, after));
        QVERIFY(call.actions.contains(QStringLiteral("default")));
        QCOMPARE(app.state(), QProcess::Running);
        QVERIFY(!appErrors.contains("s3cret"));
    }
};

QTEST_GUILESS_MAIN(TestTransportNoticeJourney)
#include "test_transport_notice_journey.moc"
