#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment of a real Vardeno started by a test as a user would start
// it: its settings under `home` (XDG_CONFIG_HOME, the user's own place), no
// VARDENO_* overrides inherited from the test's environment, and no D-Bus
// (so no keychain or fingerprint service of the machine is touched). The
// release feed is a closed loopback port, so no test asks the network for it.
inline QProcessEnvironment appEnvironment(QProcessEnvironment base, const QString& home)
{
    for (const QString& name : base.keys()) {
        if (name.startsWith(QLatin1String("VARDENO_")))
            base.remove(name);
    }
    base.insert(QStringLiteral("VARDENO_UPDATE_FEED"), QStringLiteral("http://127.0.0.1:9/updates/feed.json"));
    base.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    base.insert(QStringLiteral("HOME"), home);
    base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    base.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
    return base;
}
