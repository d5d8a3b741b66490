/*
 * Reduces several possible endings to one recorded outcome. Final statuses, the service stopping,
 * cancel() and fail() all go through finish(), which keeps the first and ignores the rest. Since
 * ended may fire before anyone waits for it, callers check hasEnded() first.
 */
#include "fprintd_verification.h"

#include <QDBusServiceWatcher>

namespace {
const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
const QString verifyStatus = QStringLiteral("VerifyStatus");
} // namespace

FprintdVerification::FprintdVerification(const QDBusConnection& bus, const QString& owner, const QString& devicePath)
    : bus(bus)
    , owner(owner)
    , devicePath(devicePath)
{
    // The parameter hides the member and is const, while connect() needs a connection it can
    // change, hence this->bus.
    listening = this->bus.connect(owner, devicePath, deviceInterface, verifyStatus, this,
                                  SLOT(onVerifyStatus(QString, bool)));
    // fprintd ending (crash, restart) would leave the verification waiting for a
    // status that never comes.
    ownerWatcher = new QDBusServiceWatcher(owner, this->bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(ownerWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { fail(QStringLiteral("the fingerprint service stopped")); });
}

FprintdVerification::~FprintdVerification()
{
    // Must name the same owner, path, signal and slot as the subscription to undo it.
    if (listening)
        bus.disconnect(owner, devicePath, deviceInterface, verifyStatus, this, SLOT(onVerifyStatus(QString, bool)));
}

void FprintdVerification::cancel()
{
    finish(Outcome::cancelled);
}

void FprintdVerification::fail(const QString& why)
{
    finish(Outcome::failed, why);
}

void FprintdVerification::onVerifyStatus(const QString& result, bool done)
{
    // Statuses before the last one ask for another touch (verify-retry-scan,
    // verify-swipe-too-short, ...); the reader keeps waiting.
    if (!done)
        return;
    if (result == QLatin1String("verify-match"))
        finish(Outcome::match);
    else if (result == QLatin1String("verify-no-match"))
        finish(Outcome::noMatch);
    else
        finish(Outcome::failed, QStringLiteral("the fingerprint reader reported %1").arg(result));
}

void FprintdVerification::finish(Outcome outcome, const QString& why)
{
    // The first ending wins: a match that arrives after cancel() leaves the outcome cancelled.
    if (hasEnded())
        return;
    // Stored before the signal, so that receivers of ended already read the final outcome.
    outcome_ = outcome;
    failure_ = why;
    emit ended();
}
