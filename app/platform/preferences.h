#pragma once

#include <QString>
#include <optional>

// The store of small settings by key (text and boolean values).
class Preferences {
public:
    virtual ~Preferences() = default;

    // Absent keys give nullopt, never a default.
    virtual std::optional<QString> string(const QString& key) const = 0;
    virtual std::optional<bool> boolean(const QString& key) const = 0;
    // Writes fail with AppError when the store cannot be written.
    virtual void setString(const QString& key, const QString& value) = 0;
    virtual void setBoolean(const QString& key, bool value) = 0;
    virtual void remove(const QString& key) = 0;
};
