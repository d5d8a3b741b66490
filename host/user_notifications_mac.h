#pragma once

#include "platform/notifier.h"

#include <memory>

// Desktop notifications through the UserNotifications framework. The system
// asks the user once whether Vardeno may notify; until allowed, or outside an
// app bundle, nothing is shown. A click on a notification is reported as
// clicked() on the GUI thread.
class UserNotificationsNotifier : public Notifier {
public:
    UserNotificationsNotifier();
    ~UserNotificationsNotifier() override;

    void show(const QString& id, const QString& title, const QString& body) override;

private:
    struct Objects; // the Objective-C side, kept out of this header
    std::unique_ptr<Objects> objects;
};
