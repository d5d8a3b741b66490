#include "row_block_builder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

RowBlockBuilder::RowBlockBuilder()
    : block(std::make_shared<StringMap::Block>()),
      startDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless),
      restDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom)
{
}

std::size_t RowBlockBuilder::startRow()
{
    rows.push_back({std::uint32_t(block->fields.size()), 0});
    return rows.size() - 1;
}

std::uint32_t RowBlockBuilder::keyIndex(std::string_view key)
{
    // Rows repeat the same few names: a short linear search beats hashing. A
    // reply with many more names (a hostile one) is looked up by hash, so it
    // cannot make the read quadratic.
    const std::size_t searched = std::min(keyBytes.size(), linearLimit);
    for (std::size_t i = 0; i < searched; ++i) {
        if (keyBytes[i] == key)
            return std::uint32_t(i);
    }
    if (keyBytes.size() > linearLimit) {
        if (const auto found = laterKeys.find(std::string(key)); found != laterKeys.end())
            return found->second;
    }
    if (keyBytes.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many names in one list");
    const auto index = std::uint32_t(keyBytes.size());
    keyBytes.emplace_back(key);
    if (index >= linearLimit)
        laterKeys.emplace(std::string(key), index);
    block->keys.push_back(QString::fromUtf8(key.data(), qsizetype(key.size())));
    return index;
}

std::uint32_t RowBlockBuilder::keyIndex(const QString& key)
{
    const std::size_t searched = std::min(block->keys.size(), linearLimit);
    for (std::size_t i = 0; i < searched; ++i) {
        if (block->keys[i] == key)
            return std::uint32_t(i);
    }
    return keyIndex(std::string_view(key.toStdString()));
}

StringMap::Block::Slot& RowBlockBuilder::slotFor(std::size_t rowIndex, std::uint32_t key)
{
    Row& row = rows[rowIndex];
    auto& fields = block->fields;
    // A row is nearly always the last one started, its fields the last run.
    // When a nested list started rows after it, its fields go on apart and
    // join the block at the end, so no row is ever moved twice.
    if (row.apart < 0 && std::size_t(row.first) + row.count != fields.size()) {
        row.apart = std::int64_t(rowsApart.size());
        rowsApart.emplace_back(fields.begin() + row.first, fields.begin() + row.first + row.count);
    }
    StringMap::Block::Slot* run = row.apart < 0 ? fields.data() + row.first : rowsApart[std::size_t(row.apart)].data();

    // A row's fields are nearly always distinct: the first 64 names are
    // marked in a bit set, the rest looked up by hash.
    const std::uint64_t laterKey = (std::uint64_t(rowIndex) << 32) | key;
    if (key < 64) {
        const std::uint64_t bit = std::uint64_t(1) << key;
        if ((row.keysSeen & bit) != 0) {
            for (std::uint32_t i = 0; i < row.count; ++i) {
                if (run[i].key == key)
                    return run[i];
            }
        }
        row.keysSeen |= bit;
    } else if (const auto found = laterFields.find(laterKey); found != laterFields.end()) {
        return run[found->second];
    } else {
        laterFields.emplace(laterKey, row.count);
    }

    if (fields.size() >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("too many fields in one list");
    ++row.count;
    StringMap::Block::Slot& added = row.apart < 0 ? fields.emplace_back() : rowsApart[std::size_t(row.apart)].emplace_back();
    added.key = key;
    return added;
}

QChar* RowBlockBuilder::reserveTexts(qsizetype more)
{
    QString& texts = block->texts;
    if (written + more > texts.size()) {
        // Doubling keeps the copies few; the end is cut back in take().
        texts.resize(std::max(written + more, texts.size() * 2 + 4096));
    }
    return texts.data() + written;
}

void RowBlockBuilder::keep(StringMap::Block::Slot& slot, qsizetype start, qsizetype end, bool trim)
{
    const QStringView text = QStringView(block->texts).sliced(start, end - start);
    const QStringView kept = trim ? text.trimmed() : text;
    if (kept.size() > qsizetype(std::numeric_limits<std::uint32_t>::max()))
        throw std::length_error("text too long for a list");
    slot.offset = start + (kept.data() - text.data());
    slot.length = std::uint32_t(kept.size());
    written = end;
}

void RowBlockBuilder::keepCopy(StringMap::Block::Slot& slot, QStringView text, bool trim)
{
    const qsizetype start = written;
    std::copy(text.begin(), text.end(), reserveTexts(text.size()));
    keep(slot, start, start + text.size(), trim);
}

void RowBlockBuilder::set(std::size_t row, std::string_view key, std::string_view utf8Text)
{
    StringMap::Block::Slot& slot = slotFor(row, keyIndex(key));
    const qsizetype start = written;
    // UTF-8 never takes fewer bytes than the UTF-16 units it decodes to.
    QChar* out = reserveTexts(startDecoder.requiredSpace(qsizetype(utf8Text.size())));
    // Most texts are short and ASCII: widened here, without the decoder's set-up.
    std::size_t ascii = 0;
    while (ascii < utf8Text.size() && uchar(utf8Text[ascii]) < 0x80) {
        out[ascii] = QChar(uchar(utf8Text[ascii]));
        ++ascii;
    }
    QChar* end = out + ascii;
    if (ascii < utf8Text.size()) {
        QStringDecoder& decoder = ascii == 0 ? startDecoder : restDecoder;
        const std::string_view rest = utf8Text.substr(ascii);
        end = decoder.appendToBuffer(end, QByteArrayView(rest.data(), qsizetype(rest.size())));
    }
    keep(slot, start, start + (end - out), true);
}

void RowBlockBuilder::set(std::size_t row, std::string_view key, QStringView text)
{
    keepCopy(slotFor(row, keyIndex(key)), text, true);
}

void RowBlockBuilder::setExact(std::size_t row, const QString& key, QStringView text)
{
    keepCopy(slotFor(row, keyIndex(key)), text, false);
}

std::size_t RowBlockBuilder::addRow(const StringMap& row)
{
    const std::size_t added = startRow();
    for (std::size_t i = 0; i < row.size(); ++i)
        setExact(added, row.keyAt(i), row.valueAt(i));
    return added;
}

std::vector<StringMap> RowBlockBuilder::take()
{
    for (Row& row : rows) {
        if (row.apart < 0)
            continue;
        const std::vector<StringMap::Block::Slot>& run = rowsApart[std::size_t(row.apart)];
        row.first = std::uint32_t(block->fields.size());
        block->fields.insert(block->fields.end(), run.begin(), run.end());
    }
    block->texts.truncate(written);
    block->texts.squeeze();
    const std::shared_ptr<const StringMap::Block> shared = std::move(block);
    std::vector<StringMap> result;
    result.reserve(rows.size());
    for (const Row& row : rows)
        result.emplace_back(shared, row.first, row.count);
    block = std::make_shared<StringMap::Block>();
    written = 0;
    rows.clear();
    rowsApart.clear();
    keyBytes.clear();
    laterKeys.clear();
    laterFields.clear();
    return result;
}
