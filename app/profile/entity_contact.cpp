/*
 * Reads a contact's own values, then each Number directly under its Numbers element.
 */
#include "entity_contact.h"

#include "entity_profile.h"

EntityContact EntityContact::fromXml(const pugi::xml_node& element)
{
    EntityContact contact;
    contact.id = profileValue(element, QStringLiteral("Id"));
    contact.version = profileValue(element, QStringLiteral("Version"));
    contact.name = profileValue(element, QStringLiteral("Name"));
    contact.editable = profileFlag(profileValue(element, QStringLiteral("Editable")));
    // Without a Numbers element this is a null node, and pugixml gives an empty child range for
    // it, so the contact simply has no numbers.
    const pugi::xml_node numbers = profileChild(element, QStringLiteral("Numbers"));
    for (const auto& child : numbers.children()) {
        if (child.type() == pugi::node_element && XmlDocument::localName(child) == QLatin1String("Number"))
            contact.numbers.push_back(EntityContactNumber::fromXml(child));
    }
    return contact;
}
