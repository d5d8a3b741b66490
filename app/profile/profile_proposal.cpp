#include "profile_proposal.h"

#include "entity_profile_page.h"

ProfileElement ProfileProposal::emptyElement()
{
    ProfileElement element(QStringLiteral("Profile"));
    element.append(ProfileElement(QStringLiteral("Addresses")));
    element.append(ProfileElement(QStringLiteral("Contacts")));
    return element;
}

ProfileElement ProfileProposal::element() const
{
    ProfileElement addresses(QStringLiteral("Addresses"));
    for (const auto& address : profile.addresses) {
        if (!address.editable)
            continue;
        bool changed = false;
        for (const auto& [field, length] : EntityAddress::fieldKeys()) {
            (void)length;
            changed = changed
                || value(EntityProfilePage::addressKey(address, field)) != address.fields.valueOr(field, QString());
        }
        if (!changed)
            continue;
        ProfileElement element(QStringLiteral("Address"));
        element.append(profileElement(QStringLiteral("Id"), address.id));
        element.append(profileElement(QStringLiteral("Version"), address.version));
        for (const auto& [field, length] : EntityAddress::fieldKeys()) {
            (void)length;
            element.append(profileElement(field, value(EntityProfilePage::addressKey(address, field))));
        }
        addresses.append(std::move(element));
    }

    ProfileElement contacts(QStringLiteral("Contacts"));
    for (const auto& contact : profile.contacts) {
        if (!contact.editable)
            continue;
        ProfileElement numbers(QStringLiteral("Numbers"));
        bool anyNumber = false;
        for (const auto& number : contact.numbers) {
            const QString current = value(EntityProfilePage::valueKey(contact, number));
            const QString extension = value(EntityProfilePage::extensionKey(contact, number));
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
        const QString name = value(EntityProfilePage::nameKey(contact));
        if (!anyNumber && name == contact.name)
            continue;
        ProfileElement element(QStringLiteral("Contact"));
        element.append(profileElement(QStringLiteral("Id"), contact.id));
        element.append(profileElement(QStringLiteral("Version"), contact.version));
        element.append(profileElement(QStringLiteral("Name"), name));
        element.append(std::move(numbers));
        contacts.append(std::move(element));
    }

    ProfileElement element(QStringLiteral("Profile"));
    element.append(std::move(addresses));
    element.append(std::move(contacts));
    return element;
}
