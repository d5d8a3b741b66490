#include "platform_registration.h"

#include "build_package_info.h"
#include "desktop_url_launcher.h"
#include "keychain_secure_store.h"
#include "make_biometrics.h"
#include "make_notifier.h"
#include "platform/platform.h"
#include "settings_preferences.h"
#include "system_clipboard.h"

#include <QtGlobal>

#include <exception>

namespace {

void logUnavailable(const char* service, const QString& reason)
{
    // One line of printable text, whatever the reason holds: no line breaks to
    // forge further lines, no escape sequences for the terminal.
    QString line = reason.simplified();
    line.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    if (line.isEmpty())
        line = QStringLiteral("unknown error");
    qWarning("Platform service \"%s\" is unavailable: %s", service, qUtf8Printable(line));
}

// Builds one backend and hands it to the registry; a failure leaves the
// registry's default in place.
template <typename Make, typename Register>
void registerService(const char* service, Make make, Register registerWith)
{
    try {
        registerWith(make());
    } catch (const std::exception& error) {
        logUnavailable(service, QString::fromUtf8(error.what()));
    } catch (...) {
        logUnavailable(service, {});
    }
}

} // namespace

QString settingsFileInUse()
{
    const QString settingsFile = qEnvironmentVariable("VARDENO_SETTINGS_FILE");
    return settingsFile.isEmpty() ? SettingsPreferences::defaultFileName() : settingsFile;
}

void registerPlatformServices()
{
    // The demo and the end-to-end tests keep their settings and remembered
    // password apart from the user's own: an ini file and another keychain entry.
    const QString settingsFile = qEnvironmentVariable("VARDENO_SETTINGS_FILE");
    const QString keychainService = qEnvironmentVariable("VARDENO_KEYCHAIN_SERVICE", QStringLiteral("Vardeno"));

    registerService("credential store", [&] { return std::make_unique<KeychainSecureStore>(keychainService); },
                    [](auto service) { Platform::setSecureStore(std::move(service)); });
    registerService("biometrics", [] { return makeBiometrics(); },
                    [](auto service) { Platform::setBiometrics(std::move(service)); });
    registerService("package information", [] { return std::make_unique<BuildPackageInfo>(); },
                    [](auto service) { Platform::setPackageInfo(std::move(service)); });
    registerService("preferences",
                    [&] {
                        return settingsFile.isEmpty() ? std::make_unique<SettingsPreferences>()
                                                      : std::make_unique<SettingsPreferences>(settingsFile);
                    },
                    [](auto service) { Platform::setPreferences(std::move(service)); });
    registerService("URL launcher", [] { return std::make_unique<DesktopUrlLauncher>(); },
                    [](auto service) { Platform::setUrlLauncher(std::move(service)); });
    registerService("clipboard", [] { return std::make_unique<SystemClipboard>(); },
                    [](auto service) { Platform::setClipboard(std::move(service)); });
    registerService("notifications", [] { return makeNotifier(); },
                    [](auto service) { Platform::setNotifier(std::move(service)); });
}
