#include "user_notifications_mac.h"

#include <QMetaObject>
#include <QPointer>

#include <functional>

#import <Foundation/Foundation.h>
#import <UserNotifications/UserNotifications.h>

// Receives the user's answer to a notification. The system may call it on a
// queue of its own: the click goes to the GUI thread through `onClick`.
@interface VardenoNotificationDelegate : NSObject <UNUserNotificationCenterDelegate> {
@public
    std::function<void(const QString&)> onClick;
}
@end

@implementation VardenoNotificationDelegate

// Shown while the app is in front too: the window may be behind another one.
- (void)userNotificationCenter:(UNUserNotificationCenter*)center
       willPresentNotification:(UNNotification*)notification
         withCompletionHandler:(void (^)(UNNotificationPresentationOptions))completionHandler
{
    (void)center;
    (void)notification;
    // Banner and list need macOS 11, the bundle's minimum.
    completionHandler(UNNotificationPresentationOptionBanner | UNNotificationPresentationOptionList);
}

- (void)userNotificationCenter:(UNUserNotificationCenter*)center
    didReceiveNotificationResponse:(UNNotificationResponse*)response
             withCompletionHandler:(void (^)(void))completionHandler
{
    (void)center;
    if ([response.actionIdentifier isEqualToString:UNNotificationDefaultActionIdentifier] && onClick)
        onClick(QString::fromNSString(response.notification.request.identifier));
    completionHandler();
}

@end

namespace {

// The notification centre exists only for a process inside an app bundle; a
// bare executable (a test, a build tree run) has none and must not ask for it.
bool inBundle()
{
    return NSBundle.mainBundle.bundleIdentifier != nil;
}

} // namespace

struct UserNotificationsNotifier::Objects {
    VardenoNotificationDelegate* delegate = nil;
};

UserNotificationsNotifier::UserNotificationsNotifier() : objects(std::make_unique<Objects>())
{
    if (!inBundle())
        return;
    @autoreleasepool {
        objects->delegate = [[VardenoNotificationDelegate alloc] init];
        // (Not named self: this is C++ inside an Objective-C++ file.)
        const QPointer<UserNotificationsNotifier> guard(this);
        objects->delegate->onClick = [guard](const QString& id) {
            // Queued to the notifier's thread; dropped once it is gone.
            UserNotificationsNotifier* notifier = guard.data();
            if (!notifier)
                return;
            QMetaObject::invokeMethod(
                notifier, [guard, id] {
                    if (guard)
                        emit guard->clicked(id);
                },
                Qt::QueuedConnection);
        };
        UNUserNotificationCenter* center = [UNUserNotificationCenter currentNotificationCenter];
        center.delegate = objects->delegate;
        [center requestAuthorizationWithOptions:(UNAuthorizationOptionAlert | UNAuthorizationOptionSound)
                              completionHandler:^(BOOL, NSError*) {
                                  // Refused or undecided: later notifications are not shown.
                              }];
    }
}

UserNotificationsNotifier::~UserNotificationsNotifier()
{
    if (!objects->delegate)
        return;
    @autoreleasepool {
        UNUserNotificationCenter* center = [UNUserNotificationCenter currentNotificationCenter];
        if (center.delegate == objects->delegate)
            center.delegate = nil;
        objects->delegate->onClick = nullptr;
    }
}

void UserNotificationsNotifier::show(const QString& id, const QString& title, const QString& body)
{
    if (!objects->delegate)
        return;
    @autoreleasepool {
        UNMutableNotificationContent* content = [[UNMutableNotificationContent alloc] init];
        content.title = title.toNSString();
        content.body = body.toNSString();
        // The same identifier replaces the notification shown before.
        UNNotificationRequest* request = [UNNotificationRequest requestWithIdentifier:id.toNSString()
                                                                              content:content
                                                                              trigger:nil];
        [[UNUserNotificationCenter currentNotificationCenter] addNotificationRequest:request
                                                               withCompletionHandler:^(NSError*) {
                                                                   // Not allowed or not shown: nothing to do.
                                                               }];
    }
}
