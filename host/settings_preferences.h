#pragma once

#include "platform/preferences.h"

#include <QSettings>

#include <functional>
#include <memory>

// Preferences kept by QSettings: the native store of the system (a plist on
// macOS, ~/.config/Vardeno/Vardeno.conf on Linux), or an ini file at a given
// path.
class SettingsPreferences : public Preferences {
public:
    // The store of organisation "Vardeno", application "Vardeno".
    SettingsPreferences();
    // An ini file at `filePath` (tests, portable installs).
    explicit SettingsPreferences(const QString& filePath);
    ~SettingsPreferences() override;

    // The file of the system's store for organisation and application "Vardeno".
    static QString defaultFileName();

    std::optional<QString> string(const QString& key) const override;
    std::optional<bool> boolean(const QString& key) const override;
    void setString(const QString& key, const QString& value) override;
    void setBoolean(const QString& key, bool value) override;
    void remove(const QString& key) override;

private:
    explicit SettingsPreferences(std::function<std::unique_ptr<QSettings>()> open);
    // Writes the change to disk at once; raises AppError when it could not be.
    void commit(const QString& key);

    std::function<std::unique_ptr<QSettings>()> open;
    std::unique_ptr<QSettings> settings;
};
