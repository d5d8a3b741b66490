/*
 * Keeps the menu's entries in one constant table, which named() searches by key. label() turns an
 * entry into text in the given language. An entry without a text key takes its label from
 * HelpTexts.
 */
#include "menu_entries.h"

#include "core/help_texts.h"

const QList<MenuEntries::Entry>& MenuEntries::all()
{
    using Key = ClientTexts::Key;
    using Glyph = MaterialIcon::Glyph;
    // Built at the first call and kept until the program ends, so pointers from named() stay
    // valid.
    static const QList<Entry> table = {
        {"home", Key::home, Glyph::home, 1, Key::main},
        {"agenda", Key::agenda, Glyph::calendar, 3, std::nullopt},
        {"request", Key::request, Glyph::document, 7, std::nullopt},
        {"drafts", Key::drafts, Glyph::magnifier, 8, std::nullopt},
        {"confirmed", Key::confirmed, Glyph::checklist, 9, std::nullopt},
        {"history", Key::history, Glyph::history, 12, std::nullopt},
        {"ai", Key::ai, Glyph::sparkles, 6, std::nullopt},
        {"statement", Key::statement, Glyph::wallet, 4, Key::billing},
        {"debt", Key::debt, Glyph::receipt, 5, std::nullopt},
        {"settings", Key::settings, Glyph::gear, 10, Key::configuration},
        {"help", std::nullopt, Glyph::question, 11, std::nullopt},
    };
    return table;
}

const MenuEntries::Entry* MenuEntries::named(const QString& key)
{
    for (const Entry& entry : all()) {
        if (key == QLatin1String(entry.key))
            return &entry;
    }
    // An unknown key gives null, which callers must check for.
    return nullptr;
}

QString MenuEntries::label(const Entry& entry, const QString& lingua)
{
    // Tested before the dereference below, as the help entry has no text key.
    if (!entry.text)
        return HelpTexts(lingua).title();
    return ClientTexts(lingua)[*entry.text];
}
