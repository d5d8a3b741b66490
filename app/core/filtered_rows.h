#pragma once

#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

// The items of a long list with a search text prepared for each when they
// arrive, and the positions of those a filter lets through, in their own order.
// The lists keep every item of a reply and only choose which ones are shown, so
// a keystroke costs one pass over prepared texts. The agenda, history, request
// and agreed-price models hold their rows in one.
//
// The items and texts are shared and never change once made, so they can be
// prepared and filtered on another thread and handed over in one swap.
template <typename Item>
class FilteredRows {
public:
    struct Data {
        std::vector<Item> items;
        std::vector<QString> haystacks; // by place among the items
    };
    using Shared = std::shared_ptr<const Data>;

    // The items with searchText(item) made for each; safe on any thread.
    template <typename SearchText>
    static Shared prepare(std::vector<Item> items, SearchText searchText)
    {
        auto data = std::make_shared<Data>();
        data->items = std::move(items);
        data->haystacks.reserve(data->items.size());
        for (const Item& item : data->items)
            data->haystacks.push_back(searchText(item));
        return data;
    }

    // The places of the items for which passes(item, searchText) holds; safe on any thread.
    template <typename Passes>
    static std::vector<int> shownOf(const Data& data, Passes passes)
    {
        std::vector<int> shown;
        shown.reserve(data.items.size());
        for (std::size_t i = 0; i < data.items.size(); ++i) {
            if (passes(data.items[i], data.haystacks[i]))
                shown.push_back(int(i));
        }
        return shown;
    }

    // New items; searchText(item) makes each one's search text. None is shown until filter().
    template <typename SearchText>
    void assign(std::vector<Item> next, SearchText searchText)
    {
        adopt(prepare(std::move(next), searchText));
    }

    // Prepared items in place of the old ones, which are given back so the
    // caller chooses where they are freed. None is shown until filter() or show().
    Shared adopt(Shared next)
    {
        shown.clear();
        Shared old = std::move(data);
        data = next ? std::move(next) : std::make_shared<const Data>();
        return old;
    }

    // Shows the items for which passes(item, searchText) holds.
    template <typename Passes>
    void filter(Passes passes)
    {
        shown = shownOf(*current(), passes);
    }
    // Shows the items at these places, found by shownOf() over the same items.
    void show(std::vector<int> places) { shown = std::move(places); }

    int shownCount() const { return int(shown.size()); }
    // The place among all items of the shown item at `row`.
    std::size_t indexOf(int row) const { return std::size_t(shown.at(std::size_t(row))); }
    const Item& shownAt(int row) const { return current()->items.at(indexOf(row)); }
    // Every item, shown or not.
    const std::vector<Item>& all() const { return current()->items; }
    // The items and their texts, to filter elsewhere.
    Shared shared() const { return current(); }

private:
    const Shared& current() const
    {
        static const Shared none = std::make_shared<const Data>();
        return data ? data : none;
    }

    Shared data;
    std::vector<int> shown;
};
