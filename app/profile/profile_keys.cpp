/*
 * Works out every key once, in the constructor, and the accessors only add the field suffix. The
 * vectors run parallel to the profile's addresses, contacts and numbers, so positions must come
 * from the same record; at() throws std::out_of_range for others.
 */
#include "profile_keys.h"

ProfileKeys::ProfileKeys(const EntityProfile& profile)
{
    QSet<QString> usedAddresses;
    for (const auto& each : profile.addresses)
        addresses.push_back(unique(usedAddresses, QStringLiteral("a:") + each.id));

    QSet<QString> usedContacts;
    QSet<QString> usedNumbers;
    for (const auto& contact : profile.contacts) {
        // The contact id is made unique before it goes into the number keys. Two contacts with id
        // 4 and a number of type T each give "n:4:T" and "n:4#2:T".
        const QString id = unique(usedContacts, contact.id);
        contacts.push_back(id);
        std::vector<QString> keys;
        for (const auto& number : contact.numbers)
            keys.push_back(unique(usedNumbers, QStringLiteral("n:") + id + QLatin1Char(':') + number.type));
        numbers.push_back(std::move(keys));
    }
}

QString ProfileKeys::unique(QSet<QString>& used, const QString& base)
{
    QString candidate = base;
    // Tries suffixes until one is free: a third "a:7" becomes "a:7#3".
    for (int n = 2; used.contains(candidate); ++n)
        candidate = base + QLatin1Char('#') + QString::number(n);
    used.insert(candidate);
    return candidate;
}

QString ProfileKeys::address(std::size_t address, const QString& field) const
{
    return addresses.at(address) + QLatin1Char(':') + field;
}

QString ProfileKeys::name(std::size_t contact) const
{
    return QStringLiteral("c:") + contacts.at(contact) + QStringLiteral(":name");
}

QString ProfileKeys::value(std::size_t contact, std::size_t number) const
{
    return numbers.at(contact).at(number) + QStringLiteral(":value");
}

QString ProfileKeys::extension(std::size_t contact, std::size_t number) const
{
    return numbers.at(contact).at(number) + QStringLiteral(":extension");
}
