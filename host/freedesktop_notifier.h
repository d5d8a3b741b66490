#pragma once

#include "platform/notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <chrono>

// Desktop notifications through the freedesktop notification service on the
// session bus (org.freedesktop.Notifications). Every call is asynchronous;
// without a bus or without the service nothing is shown and nothing is said.
// A click on a notification (its "default" action) is reported as clicked().
class FreedesktopNotifier : public Notifier {
    Q_OBJECT

public:
    // The service on the session bus, which is joined at the first show():
    // joining costs a round trip at start, and most users never turn the
    // notifications on.
    FreedesktopNotifier();
    // The service on `bus`; each Notify call gets `callTimeout` to be answered.
    explicit FreedesktopNotifier(const QDBusConnection& bus,
                                 std::chrono::milliseconds callTimeout = std::chrono::seconds(5));
    ~FreedesktopNotifier() override;

    void show(const QString& id, const QString& title, const QString& body) override;

    // False without a bus, before the session bus is joined, or when the bus
    // refused the subscription to the service's signals.
    bool isListening() const { return listening; }

private slots:
    // Connected by name: Qt D-Bus offers no other way to receive a bus signal.
    void onActionInvoked(uint notification, const QString& action);
    void onNotificationClosed(uint notification, uint reason);

private:
    void listen();
    void remember(const QString& id, uint notification);

    QDBusConnection bus;
    std::chrono::milliseconds callTimeout;
    bool joinSessionBus = false;
    bool listening = false;
    // The service's number of each notification on screen, both ways.
    QHash<QString, uint> numbers;
    QHash<uint, QString> ids;
};
