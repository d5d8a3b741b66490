// The freedesktop notification backend against a notification service of the
// test's own on a private bus: what Notify is sent, how a click comes back,
// and that without a bus or without the service nothing is shown, nothing is
// logged and nothing waits.

#include "freedesktop_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVariantMap>

// The notification service, as far as the app uses it: records each Notify
// and numbers the notifications from 7.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString application;
        uint replaces;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;
    uint next = 7;

public slots:
    uint Notify(const QString& application, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(icon);
        Q_UNUSED(timeout);
        calls.append({application, replaces, summary, body, actions, hints});
        return replaces != 0 ? replaces : next++;
    }

signals:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);
};

class TestFreedesktopNotifier : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QProcess busDaemon;
    QString busAddress;
    FakeNotificationService service;
    int connections = 0;
    QString serviceConnection;

    QDBusConnection clientBus()
    {
        return QDBusConnection::connectToBus(busAddress, QStringLiteral("client-%1").arg(++connections));
    }

    bool startService()
    {
        serviceConnection = QStringLiteral("service-%1").arg(++connections);
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, serviceConnection);
        return bus.isConnected()
            && bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
            && bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    void stopService()
    {
        if (!serviceConnection.isEmpty())
            QDBusConnection::disconnectFromBus(serviceConnection);
        serviceConnection.clear();
    }

private slots:
    void initTestCase()
    {
        // Never the machine's own session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
        QVERIFY(dir.isValid());
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        const QString config = dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig>\n"
                                  "  <type>session</type>\n"
                                  "  <listen>unix:path=%1</listen>\n"
                                  "  <policy context=\"default\">\n"
                                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                  "    <allow eavesdrop=\"true\"/>\n"
                                  "    <allow own=\"*\"/>\n"
                                  "  </policy>\n"
                                  "</busconfig>\n")
                       .arg(dir.filePath(QStringLiteral("bus")))
                       .toUtf8());
        file.close();
        busDaemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address")});
        QVERIFY(busDaemon.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(busDaemon.canReadLine(), 10000);
        busAddress = QString::fromUtf8(busDaemon.readLine()).trimmed();
        QVERIFY(!busAddress.isEmpty());
    }

    void cleanupTestCase()
    {
        stopService();
        if (busDaemon.state() != QProcess::NotRunning) {
            busDaemon.terminate();
            busDaemon.waitForFinished();
        }
    }

    void init()
    {
        service.calls.clear();
        service.next = 7;
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void cleanup() { stopService(); }

    void withoutASessionBusNothingHappens()
    {
        FreedesktopNotifier notifier;
        QVERIFY(!notifier.isListening());
        QSignalSpy clicked(&notifier, &Notifier::clicked);
        notifier.show(QStringLiteral("transport-1"), QStringLiteral("Transport #1: Confirmed → In progress"), QString());
        QTest::qWait(50);
        QCOMPARE(clicked.size(), 0);
    }

    void withoutTheServiceNothingIsShownAndLaterNotificationsStillGo()
    {
        if (busAddress.isEmpty())
            QSKIP("dbus-daemon is not installed");
        const QDBusConnection bus = clientBus();
        FreedesktopNotifier notifier(bus);
        QVERIFY(notifier.isListening());
        // Nobody owns the name: the call fails, quietly, without waiting here.
        notifier.show(QStringLiteral("transport-1"), QStringLiteral("first"), QString());
        // The bus handles one connection's messages in order: once it answers
        // this, it has answered the notification too.
        QVERIFY(!bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value());
        QVERIFY(startService());
        notifier.show(QStringLiteral("transport-2"), QStringLiteral("second"), QString());
        QTRY_COMPARE(service.calls.size(), 1);
        QCOMPARE(service.calls.constFirst().summary, QStringLiteral("second"));
        QTest::qWait(50);
        QCOMPARE(service.calls.size(), 1); // the failed one is not sent again
    }

    void notifyCarriesTheTextsAndAClickComesBack()
    {
        if (busAddress.isEmpty())
            QSKIP("dbus-daemon is not installed");
        QVERIFY(startService());
        FreedesktopNotifier notifier(clientBus());
        QSignalSpy clicked(&notifier, &Notifier::clicked);
        notifier.show(QStringLiteral("transport-24046"), QStringLiteral("Transport #24046: <b>A</b> → B"),
                      QStringLiteral("Porto & <Madrid>"));
        QTRY_COMPARE(service.calls.size(), 1);
        const FakeNotificationService::Call call = service.calls.constFirst();
        QCOMPARE(call.application, QStringLiteral("Vardeno"));
        QCOMPARE(call.replaces, 0u);
        // The summary is plain text to the service; the body may be markup.
        QCOMPARE(call.summary, QStringLiteral("Transport #24046: <b>A</b> → B"));
        QCOMPARE(call.body, QStringLiteral("Porto &amp; &lt;Madrid&gt;"));
        QVERIFY(call.actions.size() == 2 && call.actions.constFirst() == QStringLiteral("default"));
        QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("vardeno"));

        // Another application's notification, and another action of ours, are not clicks.
        emit service.ActionInvoked(99, QStringLiteral("default"));
        emit service.ActionInvoked(7, QStringLiteral("other"));
        emit service.ActionInvoked(7, QStringLiteral("default"));
        QTRY_COMPARE(clicked.size(), 1);
        QCOMPARE(clicked.constFirst().constFirst().toString(), QStringLiteral("transport-24046"));

        // The next notification of the same transport replaces the one on screen...
        notifier.show(QStringLiteral("transport-24046"), QStringLiteral("again"), QString());
        QTRY_COMPARE(service.calls.size(), 2);
        QCOMPARE(service.calls.at(1).replaces, 7u);
        // ...until it is closed; a click on a closed one opens nothing.
        notifier.show(QStringLiteral("transport-24047"), QStringLiteral("other"), QString());
        QTRY_COMPARE(service.calls.size(), 3);
        emit service.NotificationClosed(7, 2);
        emit service.ActionInvoked(7, QStringLiteral("default"));
        emit service.ActionInvoked(8, QStringLiteral("default"));
        QTRY_COMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(1).constFirst().toString(), QStringLiteral("transport-24047"));
        notifier.show(QStringLiteral("transport-24046"), QStringLiteral("fourth"), QString());
        QTRY_COMPARE(service.calls.size(), 4);
        QCOMPARE(service.calls.at(3).replaces, 0u);
    }
};

QTEST_GUILESS_MAIN(TestFreedesktopNotifier)
#include "test_freedesktop_notifier.moc"
