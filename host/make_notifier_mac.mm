#include "make_notifier.h"

#include "user_notifications_mac.h"

std::unique_ptr<Notifier> makeNotifier()
{
    return std::make_unique<UserNotificationsNotifier>();
}
