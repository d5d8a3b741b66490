#pragma once

#include "core/string_map.h"

#include <QHash>
#include <QString>

// Labels the status of a transport row in the user's language, recognising the
// carrier's free description in any of the 15 languages, with or without accents.
class StatusTexts {
public:
    enum class Key { confirmed, planned, pending, inProgress, completed, cancelled };

    explicit StatusTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString label(const StringMap& row) const;
    QString operator[](Key key) const;

    static QString normalized(const QString& text);

private:
    static const QHash<QString, Key>& translatedKeys();

    QString lingua;
};
