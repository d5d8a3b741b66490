#pragma once

#include "core/client_texts.h"
#include "material_icon.h"

#include <QList>
#include <QString>
#include <optional>

// The entries of the client menu, in menu order: their keys, labels, icons and
// sections. The menus of the shell show them; the help pages name them.
class MenuEntries {
public:
    struct Entry {
        const char* key;
        std::optional<ClientTexts::Key> text; // none for "help", labelled with the help title
        MaterialIcon::Glyph icon;
        int section;
        std::optional<ClientTexts::Key> heading;
    };
    static const QList<Entry>& all();
    // The entry of that key, or none.
    static const Entry* named(const QString& key);
    static QString label(const Entry& entry, const QString& lingua);
};
