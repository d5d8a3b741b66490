/*
 * Keeps one object per native service in a static registry and hands out references to them. Each
 * slot starts with a fallback that answers without a backend, so callers need no check for a
 * service that was not registered. The setters take ownership and destroy the object they replace,
 * so a reference fetched earlier must not be used after a setter for the same service, or after
 * reset().
 */
#include "platform.h"

#include "memory_preferences.h"
#include "secure_store_error.h"

namespace {

class UnavailableSecureStore : public SecureStore {
public:
    // None of these three is a coroutine: the exception leaves the call itself, before a task
    // exists, so a caller needs the call as well as the co_await inside its try block.
    QCoro::Task<std::optional<QString>> read(QString) override { throw unavailable(); }
    QCoro::Task<void> write(QString, QString) override { throw unavailable(); }
    QCoro::Task<void> remove(QString) override { throw unavailable(); }

private:
    static SecureStoreError unavailable() { return SecureStoreError(QStringLiteral("No credential store")); }
};

class UnavailableBiometrics : public Biometrics {
public:
    // co_return makes these coroutines, so the answer arrives through the task; "not available" is
    // a plain false here, not an error.
    QCoro::Task<bool> canCheckBiometrics() override { co_return false; }
    QCoro::Task<bool> isDeviceSupported() override { co_return false; }
    QCoro::Task<bool> authenticate(QString) override { co_return false; }
};

class UnknownPackageInfo : public PackageInfo {
public:
    QString version() const override { return {}; }
    QString buildNumber() const override { return {}; }
};

class NoUrlLauncher : public UrlLauncher {
public:
    bool open(const QUrl&) override { return false; }
};

class NoClipboard : public Clipboard {
public:
    void setText(const QString&) override {}
};

class NoNotifier : public Notifier {
public:
    void show(const QString&, const QString&, const QString&) override {}
};

struct Services {
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<SecureStore> secureStore;
    std::unique_ptr<Biometrics> biometrics;
    std::unique_ptr<PackageInfo> packageInfo;
    std::unique_ptr<UrlLauncher> urlLauncher;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<Notifier> notifier;

    // Filling the slots in the constructor means that no getter can meet a null pointer before the
    // host has registered anything.
    Services() { reset(); }
    void reset()
    {
        preferences = std::make_unique<MemoryPreferences>();
        secureStore = std::make_unique<UnavailableSecureStore>();
        biometrics = std::make_unique<UnavailableBiometrics>();
        packageInfo = std::make_unique<UnknownPackageInfo>();
        urlLauncher = std::make_unique<NoUrlLauncher>();
        clipboard = std::make_unique<NoClipboard>();
        notifier = std::make_unique<NoNotifier>();
    }
};

Services& services()
{
    // Built on the first call, so a registration made during static initialisation of another
    // source file also finds it ready.
    static Services instance;
    return instance;
}

} // namespace

Preferences& Platform::preferences() { return *services().preferences; }
SecureStore& Platform::secureStore() { return *services().secureStore; }
Biometrics& Platform::biometrics() { return *services().biometrics; }
PackageInfo& Platform::packageInfo() { return *services().packageInfo; }
UrlLauncher& Platform::urlLauncher() { return *services().urlLauncher; }
Clipboard& Platform::clipboard() { return *services().clipboard; }
Notifier& Platform::notifier() { return *services().notifier; }

// The getters dereference without a check, so the pointer given to any of these setters must not
// be null.
void Platform::setPreferences(std::unique_ptr<Preferences> service) { services().preferences = std::move(service); }
void Platform::setSecureStore(std::unique_ptr<SecureStore> service) { services().secureStore = std::move(service); }
void Platform::setBiometrics(std::unique_ptr<Biometrics> service) { services().biometrics = std::move(service); }
void Platform::setPackageInfo(std::unique_ptr<PackageInfo> service) { services().packageInfo = std::move(service); }
void Platform::setUrlLauncher(std::unique_ptr<UrlLauncher> service) { services().urlLauncher = std::move(service); }
void Platform::setClipboard(std::unique_ptr<Clipboard> service) { services().clipboard = std::move(service); }
void Platform::setNotifier(std::unique_ptr<Notifier> service) { services().notifier = std::move(service); }
void Platform::reset() { services().reset(); }
