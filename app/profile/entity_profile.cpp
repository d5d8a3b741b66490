/*
 * Lookup helpers shared by the readers of addresses, contacts and numbers.
 */
#include "entity_profile.h"

ProfileElement profileElement(const QString& name, const QString& text) { return ProfileElement(name, text); }

pugi::xml_node profileChild(const pugi::xml_node& element, const QString& name)
{
    for (const auto& child : element.children()) {
        if (child.type() == pugi::node_element && XmlDocument::localName(child) == name)
            return child;
    }
    return {};
}

QString profileValue(const pugi::xml_node& element, const QString& name)
{
    const pugi::xml_node child = profileChild(element, name);
    // An absent child and an empty one both come back as empty text, so callers cannot tell them
    // apart.
    return child ? XmlDocument::innerText(child) : QString();
}

// "TRUE" passes, " 1" does not, and an absent element gives false.
bool profileFlag(const QString& text) { return text == QLatin1String("1") || text.toLower() == QLatin1String("true"); }
