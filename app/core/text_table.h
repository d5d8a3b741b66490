#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <string_view>

// Shared shapes of the compiled-in text tables. Every table holds the 15 display
// languages; Portuguese is the first row and the fallback.
namespace TextTable {

inline constexpr std::size_t languageCount = 15;

inline constexpr std::array<std::string_view, languageCount> languageKeys = {
    "PT", "GB", "ES", "GL", "CA", "EU", "FR", "DE", "IT", "NL", "GA", "SV", "DA", "FI", "NB"};

template <std::size_t N>
struct Row {
    std::string_view language;
    std::array<std::string_view, N> texts;
};

template <std::size_t N>
using Rows = std::array<Row<N>, languageCount>;

// True when the rows are the 15 languages in the order above and no text is
// missing; tables static_assert it so a forgotten translation does not compile.
template <std::size_t N>
constexpr bool complete(const Rows<N>& rows)
{
    for (std::size_t i = 0; i < languageCount; ++i) {
        if (rows[i].language != languageKeys[i])
            return false;
        for (const auto& text : rows[i].texts) {
            if (text.empty())
                return false;
        }
    }
    return true;
}

// The table key of any language code: the normalised code, with "US" read as
// "GB" and "BR" as "PT".
QString listKey(const QString& lingua);

// Index of the row for a list key; 0 (Portuguese) when the table has none.
std::size_t rowIndex(const QString& key);

inline QString text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Keyed and positional lists.
template <std::size_t N>
QString lookup(const Rows<N>& rows, const QString& lingua, std::size_t position)
{
    return text(rows[rowIndex(listKey(lingua))].texts.at(position));
}

// A single text: looked up by the normalised code itself (no US/BR step), with
// the table's own fallback when that code has no entry.
struct SingleEntry {
    std::string_view language;
    std::string_view text;
};

QString single(const SingleEntry* entries, std::size_t count, const QString& lingua, std::string_view fallback);

template <std::size_t M>
QString single(const std::array<SingleEntry, M>& entries, const QString& lingua, std::string_view fallback)
{
    return single(entries.data(), M, lingua, fallback);
}

} // namespace TextTable
