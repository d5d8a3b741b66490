#pragma once

#include "core/string_map.h"

#include <QString>
#include <pugixml.hpp>
#include <utility>
#include <vector>

// One address of the company. fields always holds the six address fields, in
// the order of fieldKeys(); an absent element reads as an empty value.
struct EntityAddress {
    QString id;
    QString version;
    bool editable = false;
    StringMap fields;

    static EntityAddress fromXml(const pugi::xml_node& element);

    // The field keys (element names) in record order, with the longest value
    // the profile page accepts for each.
    static const std::vector<std::pair<QString, int>>& fieldKeys();
};
