#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Text keys to text values in insertion order. Setting a key that exists keeps
// its position and takes the new value; "absent" and "empty" stay different.
class StringMap {
public:
    using Entry = std::pair<QString, QString>;

    StringMap() = default;
    StringMap(std::initializer_list<Entry> entries)
    {
        for (const auto& [key, value] : entries)
            set(key, value);
    }

    void reserve(std::size_t count) { items.reserve(count); }

    void set(const QString& key, const QString& value)
    {
        for (auto& entry : items) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        items.emplace_back(key, value);
    }

    // For a key known to be absent: no search.
    void append(const QString& key, QString value) { items.emplace_back(key, std::move(value)); }

    std::optional<QString> value(const QString& key) const
    {
        for (const auto& entry : items) {
            if (entry.first == key)
                return entry.second;
        }
        return std::nullopt;
    }

    QString valueOr(const QString& key, const QString& fallback) const { return value(key).value_or(fallback); }
    bool contains(const QString& key) const { return value(key).has_value(); }
    bool isEmpty() const { return items.empty(); }
    std::size_t size() const { return items.size(); }

    std::vector<QString> keys() const
    {
        std::vector<QString> result;
        for (const auto& entry : items)
            result.push_back(entry.first);
        return result;
    }

    const std::vector<Entry>& entries() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    bool operator==(const StringMap&) const = default;

private:
    std::vector<Entry> items;
};
