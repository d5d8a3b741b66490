#pragma once

#include <pugixml.hpp>
#include <type_traits>

// Visits every element under root in document order. A visitor that returns a
// bool stops the walk by returning false; one that returns nothing sees all.
template <typename Visit>
void forEachElement(const pugi::xml_node& root, Visit visit)
{
    struct Walker : pugi::xml_tree_walker {
        Visit* visitor = nullptr;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element)
                return true;
            if constexpr (std::is_void_v<std::invoke_result_t<Visit&, const pugi::xml_node&>>) {
                (*visitor)(node);
                return true;
            } else {
                return (*visitor)(node);
            }
        }
    } walker;
    walker.visitor = &visit;
    // traverse() is not const, but it only reads the tree.
    const_cast<pugi::xml_node&>(root).traverse(walker);
}
