#pragma once

#include <QString>
#include <cstddef>
#include <vector>

// The items of a long list with a search text prepared for each when they
// arrive, and the positions of those a filter lets through, in their own order.
// The lists keep every item of a reply and only choose which ones are shown, so
// a keystroke costs one pass over prepared texts. The agenda, history, request
// and agreed-price models hold their rows in one.
template <typename Item>
class FilteredRows {
public:
    // New items; searchText(item) makes each one's search text. None is shown until filter().
    template <typename SearchText>
    void assign(std::vector<Item> next, SearchText searchText)
    {
        items = std::move(next);
        haystacks.clear();
        haystacks.reserve(items.size());
        for (const Item& item : items)
            haystacks.push_back(searchText(item));
        shown.clear();
    }

    // Shows the items for which passes(item, searchText) holds.
    template <typename Passes>
    void filter(Passes passes)
    {
        shown.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (passes(items[i], haystacks[i]))
                shown.push_back(int(i));
        }
    }

    int shownCount() const { return int(shown.size()); }
    // The place among all items of the shown item at `row`.
    std::size_t indexOf(int row) const { return std::size_t(shown.at(std::size_t(row))); }
    const Item& shownAt(int row) const { return items.at(indexOf(row)); }
    // Every item, shown or not.
    const std::vector<Item>& all() const { return items; }

private:
    std::vector<Item> items;
    std::vector<QString> haystacks;
    std::vector<int> shown;
};
