/*
 * Runs fingerprint checks as coroutines over D-Bus calls to fprintd. Each public check first asks
 * for the default reader, then talks to the process that answered. authenticate() subscribes to
 * the reader's statuses, claims it, starts verification, waits for the outcome, and then stops and
 * releases in reverse order. A match gives true, a mismatch or a cancellation gives false, and
 * other failures are thrown as AppError once the reader has been given back.
 */
#include "fprintd_biometrics.h"

#include "core/app_error.h"
#include "fingerprint_prompt.h"
#include "fprintd_verification.h"

#include <QApplication>
#include <QCoroDBus>
#include <QCoroSignal>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString fprintService = QStringLiteral("net.reactivated.Fprint");
const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString managerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
constexpr QLatin1String methodGetDefaultDevice("GetDefaultDevice");
constexpr QLatin1String methodListEnrolledFingers("ListEnrolledFingers");
constexpr QLatin1String methodClaim("Claim");
constexpr QLatin1String methodVerifyStart("VerifyStart");
constexpr QLatin1String methodVerifyStop("VerifyStop");
constexpr QLatin1String methodRelease("Release");

// Claiming and starting may wait for an authorisation agent, so they get longer
// than the plain queries.
constexpr std::chrono::milliseconds actionTimeout = std::chrono::seconds(30);

// Both values come from one reply, so later calls reach the process that named the path even if
// another one takes over the service name.
struct Device {
    QString owner; // unique bus name of the fprintd process
    QString path;
};

// The login name of the user running the app; fprintd keeps prints per user.
QString loginName()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system states no limit; 16384 bytes are used then.
    if (size <= 0)
        size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means the user has no entry, so both are checked. The
    // name points into buffer and is copied before that goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

// Parameters are taken by value because the coroutine outlives the caller's temporaries when it
// suspends. A refused or timed-out call comes back as an error message, not as an exception, so
// callers test the reply with isError().
QCoro::Task<QDBusMessage> call(QDBusConnection bus, QString destination, QString path, QString interface,
                               QLatin1String method, QVariantList arguments, std::chrono::milliseconds timeout)
{
    QDBusMessage message = QDBusMessage::createMethodCall(destination, path, interface, QString(method));
    message.setArguments(arguments);
    const QDBusPendingCall pending = bus.asyncCall(message, static_cast<int>(timeout.count()));
    co_return co_await pending;
}

bool isError(const QDBusMessage& reply)
{
    return reply.type() != QDBusMessage::ReplyMessage;
}

bool isCancellation(const QDBusMessage& reply)
{
    // Case-sensitive, and matched anywhere in the name. A successful reply has an empty error name
    // and is never taken for a cancellation.
    return reply.errorName().contains(QLatin1String("Cancel"));
}

AppError failure(const char* step, const QDBusMessage& reply)
{
    return AppError(QStringLiteral("Fingerprint %1 failed: %2").arg(QLatin1String(step), reply.errorName()));
}

AppError noReader()
{
    return AppError(QStringLiteral("No fingerprint reader is available"));
}

AppError notListening()
{
    return AppError(QStringLiteral("The fingerprint reader's answers cannot be received"));
}

AppError verificationFailed(const QString& why)
{
    return AppError(QStringLiteral("Fingerprint verification failed: %1").arg(why));
}

// Argument lists are built outside the co_await expressions: g++ 12 cannot
// keep the array of an initializer list across a suspension ("array used as
// initializer").
QVariantList anyFinger()
{
    return {QStringLiteral("any")};
}

QVariantList currentUser()
{
    return {loginName()};
}

// The default reader and the process that serves it; nullopt when there is no
// bus, no fprintd or no reader.
QCoro::Task<std::optional<Device>> defaultDevice(QDBusConnection bus, std::chrono::milliseconds timeout)
{
    if (!bus.isConnected())
        co_return std::nullopt;
    const QDBusMessage reply = co_await call(bus, fprintService, managerPath, managerInterface,
                                             methodGetDefaultDevice, {}, timeout);
    if (isError(reply) || reply.arguments().isEmpty())
        co_return std::nullopt;
    const QString path = qdbus_cast<QDBusObjectPath>(reply.arguments().constFirst()).path();
    // The reply's service is the sender's unique bus name, which becomes Device::owner.
    if (path.isEmpty() || reply.service().isEmpty())
        co_return std::nullopt;
    co_return Device{reply.service(), path};
}

} // namespace

FprintdBiometrics::FprintdBiometrics()
    : FprintdBiometrics(QDBusConnection::systemBus())
{
}

FprintdBiometrics::FprintdBiometrics(const QDBusConnection& bus, std::chrono::milliseconds callTimeout)
    : bus(bus)
    , callTimeout(callTimeout)
{
}

FprintdBiometrics::~FprintdBiometrics() = default;

QCoro::Task<bool> FprintdBiometrics::isDeviceSupported()
{
    const std::optional<Device> device = co_await defaultDevice(bus, callTimeout);
    co_return device.has_value();
}

QCoro::Task<bool> FprintdBiometrics::canCheckBiometrics()
{
    // Copied into the coroutine's own frame, so nothing after a suspension reads the object's
    // members.
    const QDBusConnection connection = bus;
    const std::chrono::milliseconds timeout = callTimeout;
    const std::optional<Device> device = co_await defaultDevice(connection, timeout);
    if (!device)
        co_return false;
    // fprintd answers an error (NoEnrolledPrints) rather than an empty list when
    // the user has no prints; both mean no.
    const QDBusMessage reply = co_await call(connection, device->owner, device->path, deviceInterface,
                                             methodListEnrolledFingers, currentUser(), timeout);
    if (isError(reply) || reply.arguments().isEmpty())
        co_return false;
    co_return !qdbus_cast<QStringList>(reply.arguments().constFirst()).isEmpty();
}

QCoro::Task<bool> FprintdBiometrics::authenticate(QString reason)
{
    const QDBusConnection connection = bus;
    const std::chrono::milliseconds timeout = callTimeout;

    const std::optional<Device> device = co_await defaultDevice(connection, timeout);
    if (!device)
        throw noReader();

    // Listen before starting, so that no status can slip by.
    auto verification = std::make_unique<FprintdVerification>(connection, device->owner, device->path);
    // Without the subscription no status could arrive, and the wait for a finger would have no
    // result to end it.
    if (!verification->isListening())
        throw notListening();
    // A QPointer, so it turns null by itself when verification is destroyed at the end of this
    // coroutine, and a later cancel() does nothing.
    running = verification.get();

    std::unique_ptr<FingerprintPrompt> prompt;
    std::exception_ptr error;
    // These two flags record what fprintd has granted, so the cleanup below undoes exactly those
    // steps.
    bool claimed = false;
    bool verifying = false;
    try {
        const QDBusMessage claim = co_await call(connection, device->owner, device->path, deviceInterface,
                                                 methodClaim, currentUser(), actionTimeout);
        // Dismissing the authorisation request counts as the user cancelling: the result is false
        // rather than an error.
        if (isCancellation(claim))
            verification->cancel();
        else if (isError(claim))
            throw failure("claim", claim);
        else
            claimed = true;

        // cancel() or the service stopping may have ended the verification while the claim was
        // pending; starting is skipped then, but the release still happens.
        if (claimed && !verification->hasEnded()) {
            const QDBusMessage start = co_await call(connection, device->owner, device->path, deviceInterface,
                                                     methodVerifyStart, anyFinger(),
                                                     actionTimeout);
            if (isCancellation(start))
                verification->cancel();
            else if (isError(start))
                throw failure("verification start", start);
            else
                verifying = true;
        }

        // Checked again because ended is emitted once: if it came during the start call, waiting
        // for it now would never finish.
        if (verifying && !verification->hasEnded()) {
            // Widgets need a QApplication; under a plain QCoreApplication the wait goes on without
            // a prompt.
            if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
                prompt = std::make_unique<FingerprintPrompt>(reason);
                // Closing the prompt cancels the verification, which emits ended and so resumes
                // the wait below.
                QObject::connect(prompt.get(), &QDialog::rejected, verification.get(), &FprintdVerification::cancel);
                prompt->show();
            }
            co_await qCoro(verification.get(), &FprintdVerification::ended);
        }
        if (verification->outcome() == FprintdVerification::Outcome::failed)
            throw verificationFailed(verification->failure());
    } catch (...) {
        // C++ forbids co_await inside a catch handler, so the exception is kept here and rethrown
        // after the reader is released.
        error = std::current_exception();
    }
    // Taken down before the bus calls, so the prompt does not linger while they wait for their
    // replies.
    prompt.reset();

    // The reader stays claimed by this process until released, whatever happened.
    if (verifying)
        co_await call(connection, device->owner, device->path, deviceInterface, methodVerifyStop, {},
                      timeout);
    // Release follows VerifyStop. Neither reply is examined, so a failed cleanup does not replace
    // the verification's own result.
    if (claimed)
        co_await call(connection, device->owner, device->path, deviceInterface, methodRelease, {},
                      timeout);

    if (error)
        std::rethrow_exception(error);
    co_return verification->outcome() == FprintdVerification::Outcome::match;
}

void FprintdBiometrics::cancel()
{
    if (running)
        running->cancel();
}
