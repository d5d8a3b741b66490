#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Text keys to text values in insertion order. Setting a key that exists keeps
// its position and takes the new value; "absent" and "empty" stay different.
//
// The rows of a long list read from a reply keep their texts in one block
// shared by the whole list (see RowBlockBuilder) instead of two QStrings per
// field: a list then holds a few large allocations, which go back to the
// system at once when it is let go, instead of hundreds of thousands of small
// ones. Such a row copies its texts out only when one of them is changed.
class StringMap {
public:
    using Entry = std::pair<QString, QString>;

    // The texts of many rows: every value one after another in `texts`, each
    // row a run of fields naming a key and a stretch of the texts.
    struct Block {
        struct Slot {
            qsizetype offset = 0;
            std::uint32_t length = 0;
            std::uint32_t key = 0;
        };
        QString texts;
        std::vector<QString> keys;
        std::vector<Slot> fields;
    };

    StringMap() = default;
    StringMap(std::initializer_list<Entry> entries);
    // The row whose fields are block->fields[first .. first + count).
    StringMap(std::shared_ptr<const Block> block, std::uint32_t first, std::uint32_t count);

    void set(const QString& key, const QString& value);

    std::optional<QString> value(const QString& key) const;
    // The same without copying the text; valid while this map is unchanged.
    std::optional<QStringView> view(const QString& key) const;
    QString valueOr(const QString& key, const QString& fallback) const { return value(key).value_or(fallback); }
    bool contains(const QString& key) const { return indexOf(key).has_value(); }
    bool isEmpty() const { return size() == 0; }
    std::size_t size() const { return count + items.size(); }

    // Fields by position, in insertion order.
    const QString& keyAt(std::size_t index) const;
    QStringView valueAt(std::size_t index) const;
    std::vector<QString> keys() const;

    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        const_iterator(const StringMap* map, std::size_t index) : map(map), index(index) {}
        Entry operator*() const { return {map->keyAt(index), map->valueAt(index).toString()}; }
        const_iterator& operator++()
        {
            ++index;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return index == other.index; }

    private:
        const StringMap* map;
        std::size_t index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Same fields with the same texts in the same order, wherever the texts live.
    bool operator==(const StringMap& other) const;

private:
    const Block::Slot& slot(std::size_t index) const { return block->fields[first + index]; }
    std::optional<std::size_t> indexOf(const QString& key) const;
    // Copies the block's fields into `items` and lets go of the block.
    void detach();

    std::shared_ptr<const Block> block;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // Fields after the block's, or all of them when there is no block.
    std::vector<Entry> items;
};
