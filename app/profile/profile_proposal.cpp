/*
 * Compares the current input values with the profile as it was read and builds a Profile element
 * holding only what differs. Values are looked up through ProfileKeys made from the same profile,
 * so the loop positions and the input keys agree. Entries that aren't editable are left out.
 */
#include "profile_proposal.h"

#include "profile_keys.h"

// The shape of a proposal without changes, written as <Profile><Addresses/><Contacts/></Profile>.
// element() gives the same tree when nothing differs.
ProfileElement ProfileProposal::emptyElement()
{
    ProfileElement element(QStringLiteral("Profile"));
    element.append(ProfileElement(QStringLiteral("Addresses")));
    element.append(ProfileElement(QStringLiteral("Contacts")));
    return element;
}

ProfileElement ProfileProposal::element() const
{
    const ProfileKeys keys(profile);
    ProfileElement addresses(QStringLiteral("Addresses"));
    for (std::size_t a = 0; a < profile.addresses.size(); ++a) {
        const EntityAddress& address = profile.addresses[a];
        if (!address.editable)
            continue;
        bool changed = false;
        for (const auto& [field, length] : EntityAddress::fieldKeys()) {
            (void)length;
            // A field absent from the record counts as empty, so leaving its input empty is no
            // change. Once one difference is found, the remaining fields are not looked up.
            changed = changed
                || value(keys.address(a, field)) != address.fields.valueOr(field, QString());
        }
        if (!changed)
            continue;
        ProfileElement element(QStringLiteral("Address"));
        element.append(profileElement(QStringLiteral("Id"), address.id));
        element.append(profileElement(QStringLiteral("Version"), address.version));
        // One changed field sends all fields of the address, the unchanged ones with their current
        // values, along with the Id and Version from the record.
        for (const auto& [field, length] : EntityAddress::fieldKeys()) {
            (void)length;
            element.append(profileElement(field, value(keys.address(a, field))));
        }
        addresses.append(std::move(element));
    }

    ProfileElement contacts(QStringLiteral("Contacts"));
    for (std::size_t c = 0; c < profile.contacts.size(); ++c) {
        const EntityContact& contact = profile.contacts[c];
        if (!contact.editable)
            continue;
        ProfileElement numbers(QStringLiteral("Numbers"));
        bool anyNumber = false;
        for (std::size_t n = 0; n < contact.numbers.size(); ++n) {
            const EntityContactNumber& number = contact.numbers[n];
            const QString current = value(keys.value(c, n));
            const QString extension = value(keys.extension(c, n));
            // Unlike an address, a contact is filtered number by number: of three numbers with one
            // changed, only that one is sent, with both its value and its extension.
            if (current == number.value && extension == number.extension)
                continue;
            ProfileElement element(QStringLiteral("Number"));
            element.append(profileElement(QStringLiteral("Type"), number.type));
            element.append(profileElement(QStringLiteral("Version"), number.version));
            element.append(profileElement(QStringLiteral("Value"), current));
            element.append(profileElement(QStringLiteral("Extension"), extension));
            numbers.append(std::move(element));
            anyNumber = true;
        }
        const QString name = value(keys.name(c));
        // Either a new name or one changed number is enough to include the contact.
        if (!anyNumber && name == contact.name)
            continue;
        ProfileElement element(QStringLiteral("Contact"));
        element.append(profileElement(QStringLiteral("Id"), contact.id));
        element.append(profileElement(QStringLiteral("Version"), contact.version));
        // The name is sent even if only a number changed. If only the name changed, Numbers is
        // still appended and is written as an empty element.
        element.append(profileElement(QStringLiteral("Name"), name));
        element.append(std::move(numbers));
        contacts.append(std::move(element));
    }

    ProfileElement element(QStringLiteral("Profile"));
    element.append(std::move(addresses));
    element.append(std::move(contacts));
    return element;
}
