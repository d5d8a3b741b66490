#pragma once

#include "biometrics.h"
#include "clipboard.h"
#include "notifier.h"
#include "package_info.h"
#include "preferences.h"
#include "secure_store.h"
#include "url_launcher.h"

#include <memory>

// Registry of the native services. The host registers its backends at start;
// a service that was not registered answers as unavailable (no biometrics, a
// credential store that fails, preferences kept in memory, an unknown version,
// notifications that show nothing).
class Platform {
public:
    static Preferences& preferences();
    static SecureStore& secureStore();
    static Biometrics& biometrics();
    static PackageInfo& packageInfo();
    static UrlLauncher& urlLauncher();
    static Clipboard& clipboard();
    static Notifier& notifier();

    static void setPreferences(std::unique_ptr<Preferences> service);
    static void setSecureStore(std::unique_ptr<SecureStore> service);
    static void setBiometrics(std::unique_ptr<Biometrics> service);
    static void setPackageInfo(std::unique_ptr<PackageInfo> service);
    static void setUrlLauncher(std::unique_ptr<UrlLauncher> service);
    static void setClipboard(std::unique_ptr<Clipboard> service);
    static void setNotifier(std::unique_ptr<Notifier> service);

    // Back to the unavailable services (tests).
    static void reset();
};
