#pragma once

#include "entity_address.h"
#include "entity_contact.h"
#include "profile_element.h"
#include "service/xml_document.h"

#include <QString>
#include <pugixml.hpp>
#include <vector>

// The company's profile as read: name, whether changes may be proposed from
// here, whether a proposed change awaits approval, addresses and contacts.
struct EntityProfile {
    QString name;
    bool editable = false;
    bool pending = false;
    std::vector<EntityAddress> addresses;
    std::vector<EntityContact> contacts;

    // A copy of this profile marked as awaiting approval.
    EntityProfile markedPending() const
    {
        EntityProfile copy = *this;
        copy.pending = true;
        return copy;
    }
};

// A new element holding exactly one text child (so "" is written as an
// opening and a closing tag).
ProfileElement profileElement(const QString& name, const QString& text);
// All text of the first direct child element named name, untrimmed; "" when none.
QString profileValue(const pugi::xml_node& element, const QString& name);
// True for exactly "1" or, lower-cased, "true"; nothing is trimmed.
bool profileFlag(const QString& text);
// The first direct child element named name (null node when none).
pugi::xml_node profileChild(const pugi::xml_node& element, const QString& name);
