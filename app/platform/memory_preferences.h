/*
 * Text and booleans share one hash of variants, so a key has a single value and the last write
 * also decides its type. The typed reads test that stored type and never convert.
 */
#pragma once

#include "preferences.h"

#include <QHash>
#include <QVariant>

// Preferences held in memory: the fallback when no store could be registered,
// and the store of the tests.
class MemoryPreferences : public Preferences {
public:
    std::optional<QString> string(const QString& key) const override
    {
        const auto it = values.find(key);
        // After setBoolean("x", true) this gives nullopt, although contains("x") is true; without
        // the type test the variant would convert to the text "true".
        if (it == values.end() || it->typeId() != QMetaType::QString)
            return std::nullopt;
        return it->toString();
    }
    std::optional<bool> boolean(const QString& key) const override
    {
        const auto it = values.find(key);
        if (it == values.end() || it->typeId() != QMetaType::Bool)
            return std::nullopt;
        return it->toBool();
    }
    void setString(const QString& key, const QString& value) override { values.insert(key, value); }
    void setBoolean(const QString& key, bool value) override { values.insert(key, value); }
    void remove(const QString& key) override { values.remove(key); }

    bool contains(const QString& key) const { return values.contains(key); }

private:
    QHash<QString, QVariant> values;
};
