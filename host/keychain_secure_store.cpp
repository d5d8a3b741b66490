#include "keychain_secure_store.h"

#include "platform/secure_store_error.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <chrono>
#include <memory>

namespace {

// On Linux the keyring daemon may start after the app (autostart order, a
// session that unlocks late): the very first read gets one more chance after a
// short pause when the store looked absent or refused for no stated reason.
#if defined(Q_OS_LINUX)
constexpr bool retriesFirstRead = true;
#else
constexpr bool retriesFirstRead = false;
#endif
constexpr std::chrono::milliseconds firstReadRetryDelay{300};

bool mayBeStartingKeyring(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::AccessDenied
        || error == QKeychain::OtherError;
}

QString kindText(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return QStringLiteral("no error");
    case QKeychain::EntryNotFound:
        return QStringLiteral("entry not found");
    case QKeychain::CouldNotDeleteEntry:
        return QStringLiteral("the entry could not be deleted");
    case QKeychain::AccessDeniedByUser:
        return QStringLiteral("access denied by the user");
    case QKeychain::AccessDenied:
        return QStringLiteral("access denied");
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("no credential store available");
    case QKeychain::NotImplemented:
        return QStringLiteral("not supported on this system");
    case QKeychain::OtherError:
        break;
    }
    return QStringLiteral("credential store failure");
}

// The message names the operation and the kind of failure, with the library's
// own detail when that detail cannot carry the secret.
SecureStoreError failure(const char* operation, const QKeychain::Job& job, const QString& secret = {})
{
    QString message = QStringLiteral("Could not %1 the credential store: %2")
                          .arg(QLatin1String(operation), kindText(job.error()));
    const QString detail = job.errorString().trimmed();
    const bool detailIsSafe = secret.isEmpty() || !detail.contains(secret);
    if (!detail.isEmpty() && detailIsSafe)
        message += QStringLiteral(" (%1)").arg(detail);
    return SecureStoreError(message);
}

template <typename Job>
std::unique_ptr<Job> makeJob(const QString& service, const QString& key)
{
    auto job = std::make_unique<Job>(service);
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

// Starts the job and resumes when it has finished. Jobs start from the event
// loop, never inside start(), so the finished signal cannot be missed.
QCoro::Task<> run(QKeychain::Job& job)
{
    job.start();
    co_await qCoro(&job, &QKeychain::Job::finished);
}

QCoro::Task<> pause(std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    const QString serviceName = service;
    const bool mayRetry = retriesFirstRead && !firstReadStarted;
    firstReadStarted = true;

    auto job = makeJob<QKeychain::ReadPasswordJob>(serviceName, key);
    co_await run(*job);
    if (mayRetry && mayBeStartingKeyring(job->error())) {
        co_await pause(firstReadRetryDelay);
        job = makeJob<QKeychain::ReadPasswordJob>(serviceName, key);
        co_await run(*job);
    }

    switch (job->error()) {
    case QKeychain::NoError:
        co_return job->textData();
    case QKeychain::EntryNotFound:
        co_return std::nullopt;
    default:
        throw failure("read from", *job);
    }
}

QCoro::Task<void> KeychainSecureStore::write(QString key, QString value)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(service, key);
    job->setTextData(value);
    co_await run(*job);
    if (job->error() != QKeychain::NoError)
        throw failure("write to", *job, value);
}

QCoro::Task<void> KeychainSecureStore::remove(QString key)
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(service, key);
    co_await run(*job);
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw failure("delete from", *job);
}
