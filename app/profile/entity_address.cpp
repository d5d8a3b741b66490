/*
 * Builds an address from its XML element, with one key table deciding which children are read and
 * in what order. The lengths in that table are not applied here, so a longer value is kept whole.
 */
#include "entity_address.h"

#include "entity_profile.h"

const std::vector<std::pair<QString, int>>& EntityAddress::fieldKeys()
{
    static const std::vector<std::pair<QString, int>> keys = {
        {QStringLiteral("Morada1"), 80},    {QStringLiteral("Numero"), 50},
        {QStringLiteral("Morada2"), 80},    {QStringLiteral("Localidade"), 60},
        {QStringLiteral("Codigo_Postal"), 10}, {QStringLiteral("Descricao_Postal"), 60},
    };
    return keys;
}

EntityAddress EntityAddress::fromXml(const pugi::xml_node& element)
{
    EntityAddress address;
    address.id = profileValue(element, QStringLiteral("Id"));
    address.version = profileValue(element, QStringLiteral("Version"));
    address.editable = profileFlag(profileValue(element, QStringLiteral("Editable")));
    // Looping over the table, not over the element's children, sets all the keys: a missing Numero
    // becomes an empty entry.
    for (const auto& [key, length] : fieldKeys()) {
        (void)length;
        address.fields.set(key, profileValue(element, key));
    }
    return address;
}
