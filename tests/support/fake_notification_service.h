#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

// The freedesktop notification service as far as the app uses it, to be
// registered on a test's private bus: records each Notify and numbers the
// notifications from 7; the test emits the user's clicks and closings.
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
