/*
 * Picks the text for a language from compiled-in tables, either by row for the keyed and
 * positional lists or by searching the entries of a single text.
 */
#include "text_table.h"

#include "language_code.h"

namespace TextTable {

QString listKey(const QString& lingua)
{
    const QString key = LanguageCode::of(lingua);
    if (key == QLatin1String("US"))
        return QStringLiteral("GB");
    if (key == QLatin1String("BR"))
        return QStringLiteral("PT");
    return key;
}

std::size_t rowIndex(const QString& key)
{
    for (std::size_t i = 0; i < languageCount; ++i) {
        if (key == text(languageKeys[i]))
            return i;
    }
    return 0;
}

QString single(const SingleEntry* entries, std::size_t count, const QString& lingua, std::string_view fallback)
{
    // With entries for PT and GB only, a code normalised to "US" gets the fallback here, while
    // lookup() would give it the GB row.
    const QString key = LanguageCode::of(lingua);
    for (std::size_t i = 0; i < count; ++i) {
        if (key == text(entries[i].language))
            return text(entries[i].text);
    }
    return text(fallback);
}

} // namespace TextTable
