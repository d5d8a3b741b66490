#include "local_auth_biometrics_mac.h"

#include "core/app_error.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>

#import <Foundation/Foundation.h>
#import <LocalAuthentication/LocalAuthentication.h>

// Objective-C objects stay inside these plain functions: coroutine frames hold
// only C++ values.
namespace {

enum class Outcome { confirmed, declined, failed };

bool canEvaluate(LAPolicy policy)
{
    @autoreleasepool {
        LAContext* context = [[LAContext alloc] init];
        NSError* error = nil;
        return [context canEvaluatePolicy:policy error:&error];
    }
}

// Cancelled, dismissed, the fallback button, or a finger that is not recognised:
// the user did not confirm. Everything else means the prompt could not be shown.
Outcome outcomeOf(NSError* error)
{
    switch (error.code) {
    case LAErrorUserCancel:
    case LAErrorAppCancel:
    case LAErrorSystemCancel:
    case LAErrorUserFallback:
    case LAErrorAuthenticationFailed:
        return Outcome::declined;
    default:
        return Outcome::failed;
    }
}

// Starts the evaluation; the reply arrives on a queue of the system, and the
// promise carries it back to the thread awaiting the future.
QFuture<Outcome> evaluate(const QString& reason)
{
    auto promise = std::make_shared<QPromise<Outcome>>();
    QFuture<Outcome> future = promise->future();
    promise->start();
    @autoreleasepool {
        LAContext* context = [[LAContext alloc] init];
        // Biometrics only: no button that falls back to the account password.
        context.localizedFallbackTitle = @"";
        [context evaluatePolicy:LAPolicyDeviceOwnerAuthenticationWithBiometrics
                localizedReason:reason.toNSString()
                          reply:^(BOOL success, NSError* error) {
                              // The block keeps the context alive until the reply.
                              (void)context;
                              promise->addResult(success ? Outcome::confirmed : outcomeOf(error));
                              promise->finish();
                          }];
    }
    return future;
}

} // namespace

QCoro::Task<bool> LocalAuthBiometrics::canCheckBiometrics()
{
    co_return canEvaluate(LAPolicyDeviceOwnerAuthenticationWithBiometrics);
}

QCoro::Task<bool> LocalAuthBiometrics::isDeviceSupported()
{
    co_return canEvaluate(LAPolicyDeviceOwnerAuthentication);
}

QCoro::Task<bool> LocalAuthBiometrics::authenticate(QString reason)
{
    if (reason.isEmpty())
        throw AppError(QStringLiteral("Biometric prompt needs a reason"));
    const Outcome outcome = co_await evaluate(reason);
    if (outcome == Outcome::failed)
        throw AppError(QStringLiteral("Biometric prompt could not be shown"));
    co_return outcome == Outcome::confirmed;
}
