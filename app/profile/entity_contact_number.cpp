/*
 * Copies the child elements of one number as text. Neither Type nor Kind is checked against known
 * values here, and an absent child leaves its field empty.
 */
#include "entity_contact_number.h"

#include "entity_profile.h"

EntityContactNumber EntityContactNumber::fromXml(const pugi::xml_node& element)
{
    EntityContactNumber number;
    number.type = profileValue(element, QStringLiteral("Type"));
    number.kind = profileValue(element, QStringLiteral("Kind"));
    number.version = profileValue(element, QStringLiteral("Version"));
    number.value = profileValue(element, QStringLiteral("Value"));
    number.extension = profileValue(element, QStringLiteral("Extension"));
    return number;
}
