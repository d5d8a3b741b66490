#pragma once

#include "string_map.h"

#include <QString>
#include <QStringDecoder>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Builds the rows of a list read from a reply into one StringMap::Block, so
// that the list's texts live in a few large allocations. Rows are filled in
// any order; each text is stored trimmed, as QString::trimmed() would.
class RowBlockBuilder {
public:
    RowBlockBuilder();

    // A new, empty row; returns its index.
    std::size_t startRow();
    // Sets the row's field `key` (UTF-8) to the trimmed text: a key already in
    // the row keeps its place and takes the new text.
    void set(std::size_t row, std::string_view key, std::string_view utf8Text);
    void set(std::size_t row, std::string_view key, QStringView text);

    // A copy of row with its texts as they are (not trimmed); returns its index.
    std::size_t addRow(const StringMap& row);
    // Sets the row's field `key` to the text as it is, not trimmed.
    void setExact(std::size_t row, const QString& key, QStringView text);

    // The rows, sharing the block; the builder is empty afterwards.
    std::vector<StringMap> take();

private:
    struct Row {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        // Which of the first 64 keys the row has: a row's fields are nearly
        // always distinct, so most are appended without a search.
        std::uint64_t keysSeen = 0;
        // Index in rowsApart when the row's fields go on apart, or -1.
        std::int64_t apart = -1;
    };
    static constexpr std::size_t linearLimit = 64;
    std::uint32_t keyIndex(std::string_view key);
    std::uint32_t keyIndex(const QString& key);
    // The slot for key in row, made at the row's end when the row has none.
    StringMap::Block::Slot& slotFor(std::size_t row, std::uint32_t key);
    // Room for `more` characters after the texts written so far.
    QChar* reserveTexts(qsizetype more);
    // Points slot at the texts written from start to end, trimmed or not.
    void keep(StringMap::Block::Slot& slot, qsizetype start, qsizetype end, bool trim);
    // Copies text after the texts written so far and points slot at it.
    void keepCopy(StringMap::Block::Slot& slot, QStringView text, bool trim);

    std::shared_ptr<StringMap::Block> block;
    qsizetype written = 0;
    std::vector<Row> rows;
    std::vector<std::vector<StringMap::Block::Slot>> rowsApart;
    std::vector<std::string> keyBytes;
    std::unordered_map<std::string, std::uint32_t> laterKeys;     // names past the first 64
    std::unordered_map<std::uint64_t, std::uint32_t> laterFields; // (row, name past 64) to place in row
    // QString::fromUtf8 drops a byte order mark at the start of a text and
    // keeps one anywhere else: one decoder for a text's start, one for the
    // rest of a text after its first bytes were widened here.
    QStringDecoder startDecoder;
    QStringDecoder restDecoder;
};
