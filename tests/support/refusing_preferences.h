#pragma once

#include "core/app_error.h"
#include "platform/memory_preferences.h"

#include <QSet>

// Preferences in memory that refuse to store some keys, as a read-only or full
// settings folder does.
class RefusingPreferences : public MemoryPreferences {
public:
    QSet<QString> refused;

    void setString(const QString& key, const QString& value) override
    {
        if (refused.contains(key))
            throw AppError(QStringLiteral("Preferences could not be saved while changing \"%1\"").arg(key));
        MemoryPreferences::setString(key, value);
    }
};
