#pragma once

#include "entity_profile.h"

#include <QSet>
#include <QString>
#include <cstddef>
#include <vector>

// The input keys of a profile's fields, which are also the names of their line
// edits: "a:<address id>:<field>", "c:<contact id>:name" and
// "n:<contact id>:<number type>:value" or ":extension". A record may hold two
// numbers of one type in a contact, or two addresses or contacts with the same
// (or an empty) id; every key after the first of its kind then takes "#2",
// "#3", … after the part that repeats, so that no two inputs share a text.
// Keys are found by position in the record.
class ProfileKeys {
public:
    explicit ProfileKeys(const EntityProfile& profile);

    QString address(std::size_t address, const QString& field) const;
    QString name(std::size_t contact) const;
    QString value(std::size_t contact, std::size_t number) const;
    QString extension(std::size_t contact, std::size_t number) const;

private:
    static QString unique(QSet<QString>& used, const QString& base);

    std::vector<QString> addresses; // "a:<id>"
    std::vector<QString> contacts;  // "<id>", made unique among contacts
    std::vector<std::vector<QString>> numbers; // "n:<contact>:<type>"
};
