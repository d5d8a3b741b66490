#pragma once

#include "entity_contact_number.h"

#include <QString>
#include <pugixml.hpp>
#include <vector>

// A contact person of the company with their numbers, in reply order.
struct EntityContact {
    QString id;
    QString version;
    QString name;
    bool editable = false;
    std::vector<EntityContactNumber> numbers;

    static EntityContact fromXml(const pugi::xml_node& element);
};
