// The freedesktop notification backend against a notification service of the
// test's own on a private bus: what Notify is sent, how a click comes back,
// and that without a bus or without the service nothing is shown, nothing is
// logged and nothing waits.

#include "fake_notification_service.h"
#include "freedesktop_notifier.h"
#include "private_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

class TestFreedesktopNotifier : public QObject {
    Q_OBJECT

    PrivateBus privateBus;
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
        if (!PrivateBus::available())
            return;
        QVERIFY(privateBus.start());
        busAddress = privateBus.address();
    }

    void cleanupTestCase() { stopService(); }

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
        // The session bus was looked for at the first notification, and is not there.
        QVERIFY(!notifier.isListening());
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
