/*
 * Shows desktop notifications over D-Bus and reports clicks on them. The service gives each
 * notification a number; numbers maps the app's id to it and ids maps it back. show() uses the
 * first to replace an earlier notification, and the two signal handlers use the second to find
 * whose notification was clicked or closed. Both tables are filled only when the service has
 * answered.
 */
#include "freedesktop_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString notificationService = QStringLiteral("org.freedesktop.Notifications");
const QString notificationPath = QStringLiteral("/org/freedesktop/Notifications");
const QString notificationInterface = QStringLiteral("org.freedesktop.Notifications");
const QString defaultAction = QStringLiteral("default");

} // namespace

// Starts with an unconnected bus; the session bus is joined by the first show().
FreedesktopNotifier::FreedesktopNotifier()
    : bus(QString()), callTimeout(std::chrono::seconds(5)), joinSessionBus(true)
{
}

FreedesktopNotifier::FreedesktopNotifier(const QDBusConnection& bus, std::chrono::milliseconds callTimeout)
    : bus(bus)
    , callTimeout(callTimeout)
{
    listen();
}

void FreedesktopNotifier::listen()
{
    if (!bus.isConnected())
        return;
    // Any sender: the service is whichever process owns the name at the time.
    listening = bus.connect(QString(), notificationPath, notificationInterface, QStringLiteral("ActionInvoked"), this,
                            SLOT(onActionInvoked(uint, QString)))
        && bus.connect(QString(), notificationPath, notificationInterface, QStringLiteral("NotificationClosed"), this,
                       SLOT(onNotificationClosed(uint, uint)));
}

FreedesktopNotifier::~FreedesktopNotifier()
{
    if (!bus.isConnected())
        return;
    bus.disconnect(QString(), notificationPath, notificationInterface, QStringLiteral("ActionInvoked"), this,
                   SLOT(onActionInvoked(uint, QString)));
    bus.disconnect(QString(), notificationPath, notificationInterface, QStringLiteral("NotificationClosed"), this,
                   SLOT(onNotificationClosed(uint, uint)));
}

void FreedesktopNotifier::show(const QString& id, const QString& title, const QString& body)
{
    // Cleared before connecting, so the session bus is tried once, even if it turns out to be
    // unavailable.
    if (joinSessionBus) {
        joinSessionBus = false;
        bus = QDBusConnection::sessionBus();
        listen();
    }
    if (!bus.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(notificationService, notificationPath, notificationInterface,
                                                          QStringLiteral("Notify"));
    // The summary is plain text to the service; the body may be read as
    // markup, so it is escaped.
    const QStringList actions{defaultAction, title};
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("vardeno")}};
    // Number 0 asks for a new notification, while a remembered number replaces the one on screen.
    // The casts and types matter because the message carries them as its signature; -1 leaves the
    // display time to the service.
    message << QStringLiteral("Vardeno") << numbers.value(id, 0u) << QStringLiteral("vardeno") << title
            << body.toHtmlEscaped() << actions << hints << qint32(-1);
    const QDBusPendingCall pending = bus.asyncCall(message, int(callTimeout.count()));
    auto* watcher = new QDBusPendingCallWatcher(pending, this);
    // The watcher is a child of this object, so a reply that comes after its destruction runs
    // nothing. The id is captured by value because show() has long returned.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, id](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<uint> reply = *call;
        // No service, or one that refused: the notification is simply not shown.
        if (reply.isError())
            return;
        remember(id, reply.value());
    });
}

void FreedesktopNotifier::remember(const QString& id, uint notification)
{
    // If "a" had number 5 and the service now answers 9, entry 5 is dropped from ids, so a late
    // signal for 5 no longer leads to "a". The same number again only rewrites both entries.
    const uint earlier = numbers.value(id, 0u);
    if (earlier != 0u && earlier != notification)
        ids.remove(earlier);
    numbers.insert(id, notification);
    ids.insert(notification, id);
}

void FreedesktopNotifier::onActionInvoked(uint notification, const QString& action)
{
    // Other applications' notifications are announced on the same signal.
    const auto found = ids.constFind(notification);
    if (found == ids.constEnd() || action != defaultAction)
        return;
    // Copied first, because a receiver of clicked may change ids and leave the iterator dangling.
    const QString id = found.value();
    emit clicked(id);
}

void FreedesktopNotifier::onNotificationClosed(uint notification, uint)
{
    const auto found = ids.constFind(notification);
    if (found == ids.constEnd())
        return;
    // Uses the iterator's value before erase() invalidates it. With both entries gone, the next
    // show() for this id sends 0 and opens a new notification.
    numbers.remove(found.value());
    ids.erase(found);
}
