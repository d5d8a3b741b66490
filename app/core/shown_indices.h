#pragma once

#include <cstddef>
#include <vector>

// The positions of the items a filter lets through, in their own order. The long
// lists keep every item of a reply and only choose which ones are shown, so a
// keystroke costs one pass over the items.
template <typename Passes>
std::vector<int> shownIndices(std::size_t count, Passes passes)
{
    std::vector<int> shown;
    for (std::size_t i = 0; i < count; ++i) {
        if (passes(i))
            shown.push_back(int(i));
    }
    return shown;
}
