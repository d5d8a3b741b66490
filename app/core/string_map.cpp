/*
 * Keeps text pairs in order in two stores read as one sequence: positions below count are slots of
 * a block, later ones are entries in items. Lookups by key go through indexOf(), a linear scan,
 * while keyAt() and valueAt() hide which store a position falls in. The block is const and may be
 * shared with other rows, so changing one of its fields takes a detach() first, while a new key is
 * simply appended to items.
 */
#include "string_map.h"

StringMap::StringMap(std::initializer_list<Entry> entries)
{
    for (const auto& [key, value] : entries)
        set(key, value);
}

StringMap::StringMap(std::shared_ptr<const Block> block, std::uint32_t first, std::uint32_t count)
    : block(std::move(block)), first(first), count(count)
{
}

void StringMap::set(const QString& key, const QString& value)
{
    const std::optional<std::size_t> index = indexOf(key);
    if (!index) {
        items.emplace_back(key, value);
        return;
    }
    // With count 3, position 1 lies in the block: detach() moves the fields to items and zeroes
    // count, so the line below writes items[1]. Position 4 needs no detach and is items[4 - 3].
    if (*index < count)
        detach();
    items[*index - count].second = value;
}

std::optional<QString> StringMap::value(const QString& key) const
{
    const std::optional<std::size_t> index = indexOf(key);
    if (!index)
        return std::nullopt;
    if (*index >= count)
        return items[*index - count].second; // shared, not copied
    return valueAt(*index).toString();
}

std::optional<QStringView> StringMap::view(const QString& key) const
{
    if (const std::optional<std::size_t> index = indexOf(key))
        return valueAt(*index);
    return std::nullopt;
}

const QString& StringMap::keyAt(std::size_t index) const
{
    if (index < count)
        return block->keys[slot(index).key];
    return items[index - count].first;
}

QStringView StringMap::valueAt(std::size_t index) const
{
    if (index < count) {
        const Block::Slot& field = slot(index);
        return QStringView(block->texts).sliced(field.offset, field.length);
    }
    return items[index - count].second;
}

std::vector<QString> StringMap::keys() const
{
    std::vector<QString> result;
    result.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        result.push_back(keyAt(i));
    return result;
}

bool StringMap::operator==(const StringMap& other) const
{
    if (size() != other.size())
        return false;
    for (std::size_t i = 0; i < size(); ++i) {
        if (keyAt(i) != other.keyAt(i) || valueAt(i) != other.valueAt(i))
            return false;
    }
    return true;
}

std::optional<std::size_t> StringMap::indexOf(const QString& key) const
{
    for (std::size_t i = 0; i < size(); ++i) {
        if (keyAt(i) == key)
            return i;
    }
    return std::nullopt;
}

void StringMap::detach()
{
    // The copy is finished before items and the block are touched, because keyAt() and valueAt()
    // read from both.
    std::vector<Entry> copied;
    copied.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        copied.emplace_back(keyAt(i), valueAt(i).toString());
    items = std::move(copied);
    block.reset();
    first = 0;
    count = 0;
}
