#pragma once

#include <QObject>
#include <QString>

// Desktop notifications: a short message outside the window that the user can
// click. A QObject so that any part of the app can follow the clicks and stops
// following them when it goes away.
class Notifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~Notifier() override = default;

    // Shows a notification; one shown before with the same id is replaced.
    // Never waits and never fails: without a notification service nothing is
    // shown. title and body are plain text.
    virtual void show(const QString& id, const QString& title, const QString& body) = 0;

signals:
    // The user clicked the notification shown with this id.
    void clicked(const QString& id);
};
