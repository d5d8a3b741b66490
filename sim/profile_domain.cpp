/*
 * Answers the actions that read and save a customer's profile. Profiles are kept per entity and
 * filled with demo data on first use, under a mutex that both actions take. A read copies the
 * profile, builds an XML tree from it and sends that tree as text inside the SOAP reply. A save
 * parses the submitted tree, checks it against the stored profile and, if accepted, keeps it as a
 * pending proposal; the record itself stays as it was, so later reads still show the old values.
 */
#include "profile_domain.h"

#include "sim_platform.h"
#include "soap_reply.h"

#include <pugixml.hpp>
#include <sstream>

namespace {

// Characters as the page counts them for its length limits (UTF-8 code points).
std::size_t characters(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are skipped: "é" takes two bytes, C3
        // A9, and counts once.
        if ((c & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, since substr throws when its start is npos. Past this point
    // the second search must find something: "  ab " gives first 2, last 3 and length 2.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Joins the text and CDATA pieces directly under the child, not those of nested elements. A
// missing child yields "" just like an empty one, so a caller that must tell them apart checks for
// the child itself.
std::string childText(const pugi::xml_node& parent, const char* name)
{
    std::string text;
    for (auto node : parent.child(name).children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
    }
    return text;
}

// The value is stored raw and pugixml escapes it on printing, so demo text such as "<cais B> &
// armazém" must not be escaped beforehand.
void add(pugi::xml_node parent, const char* name, const std::string& value)
{
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(value.c_str());
}

std::string flag(bool on) { return on ? "1" : "0"; }

std::string serialized(const pugi::xml_node& node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

HttpAnswer codeAnswer(ProfileDomain::Code code)
{
    return xmlAnswer(SoapReply().element("Error", std::to_string(int(code))).envelope());
}

bool plausibleEmail(const std::string& value)
{
    const auto at = value.find('@');
    return at != std::string::npos && at > 0 && value.find('.', at) != std::string::npos
        && value.find(' ') == std::string::npos;
}

// Only the name depends on the account; the addresses and contacts are the same for every entity.
// Each address, contact and number carries its own version, which a save must send back.
ProfileDomain::Profile demoProfile(const Account& account)
{
    ProfileDomain::Profile profile;
    profile.name = account.entity == "1042" ? "Granitos do Norte, Lda." : account.name;
    profile.addresses = {
        {"17", "3", true,
         {{"Morada1", "Rua da Pedreira"}, {"Numero", "118"}, {"Morada2", "Pavilhão 2 <cais B> & armazém"},
          {"Localidade", "Vila Nova de Famalicão"}, {"Codigo_Postal", "4760-482"},
          {"Descricao_Postal", "Vila Nova de Famalicão"}}},
        // The registered office, shared with the company's other accounts.
        {"18", "1", false,
         {{"Morada1", "Avenida dos Aliados"}, {"Numero", "45, 3.º Esq."}, {"Morada2", ""}, {"Localidade", "Porto"},
          {"Codigo_Postal", "4000-066"}, {"Descricao_Postal", "Porto"}}},
    };
    profile.contacts = {
        {"301", "2", "Ana Lopes", true,
         {{"Tel", "phone", "1", "252 310 440", "21"},
          {"Movel", "phone", "1", "912 345 678", ""},
          {"E_Mail", "email", "2", "ana.lopes@granitos-norte.example", ""}}},
        {"302", "1", "Expedição & Cargas", true,
         {{"Tel", "phone", "1", "252 310 441", "30"}, {"E_Mail", "email", "1", "expedicao@granitos-norte.example", ""}}},
        {"303", "4", "Contabilidade — Sónia Ferreira", false,
         {{"Tel", "phone", "2", "223 401 900", ""},
          {"Movel", "phone", "1", "936 112 004", ""},
          {"E_Mail", "email", "1", "contabilidade@granitos-norte.example", ""}}},
    };
    return profile;
}

// The `Profile` parameter of a save as a tree: either the element's markup
// (with or without the `Profile` element itself) or nothing usable.
pugi::xml_node parsedChange(pugi::xml_document& document, const std::string& markup)
{
    // A bare list of Addresses and Contacts has no Profile root, so it falls through to the
    // wrapped attempt. Empty markup ends up as an empty Profile element, which review() then
    // rejects. The returned node points into the caller's document and is valid only as long as
    // that lives.
    if (document.load_string(markup.c_str()) && std::string(document.document_element().name()) == "Profile")
        return document.document_element();
    document.reset();
    if (document.load_string(("<Profile>" + markup + "</Profile>").c_str()))
        return document.document_element();
    return {};
}

} // namespace

ProfileDomain::ProfileDomain(SimPlatform&) {}

// Gives each address field with its limit in characters. The order is the one read() writes them
// in, and every address must hold all these names, because at() throws on a missing one.
const std::vector<std::pair<std::string, std::size_t>>& ProfileDomain::addressFields()
{
    static const std::vector<std::pair<std::string, std::size_t>> fields = {
        {"Morada1", 80}, {"Numero", 50}, {"Morada2", 80}, {"Localidade", 60}, {"Codigo_Postal", 10}, {"Descricao_Postal", 60},
    };
    return fields;
}

void ProfileDomain::install(ActionTable& actions)
{
    actions.add("Trans.Profile.Read", [this](const CallContext& context) { return read(*context.account); });
    actions.add("Trans.Profile.Save", [this](const CallContext& context) {
        // Must outlive the call to save(), whose node points into it. It is gone afterwards, which
        // is why the proposal is kept as text.
        pugi::xml_document document;
        return save(*context.account, parsedChange(document, context.request.param("Profile")));
    });
}

bool ProfileDomain::canEdit(const Account& account)
{
    return !account.test && (account.level == "7" || account.level == "8");
}

// The caller must hold the mutex for as long as it uses the reference. Accounts with the same
// entity share one profile, created by whichever comes first.
ProfileDomain::Profile& ProfileDomain::stateOf(const Account& account)
{
    auto found = profiles.find(account.entity);
    if (found == profiles.end())
        found = profiles.emplace(account.entity, demoProfile(account)).first;
    return found->second;
}

// Returns a copy, so read() can build its answer after the lock is released.
ProfileDomain::Profile ProfileDomain::profileOf(const Account& account)
{
    std::lock_guard lock(mutex);
    return stateOf(account);
}

HttpAnswer ProfileDomain::read(const Account& account)
{
    const Profile profile = profileOf(account);

    pugi::xml_document document;
    auto root = document.append_child("EntityProfile");
    add(root, "RequestOnly", "1");
    add(root, "Pending", flag(profile.pending));
    auto addresses = root.append_child("Addresses");
    for (const auto& address : profile.addresses) {
        auto node = addresses.append_child("Address");
        add(node, "Id", address.id);
        add(node, "Version", address.version);
        add(node, "Editable", flag(address.editable));
        for (const auto& [field, length] : addressFields()) {
            (void)length;
            add(node, field.c_str(), address.fields.at(field));
        }
    }
    auto contacts = root.append_child("Contacts");
    for (const auto& contact : profile.contacts) {
        auto node = contacts.append_child("Contact");
        add(node, "Id", contact.id);
        add(node, "Version", contact.version);
        add(node, "Name", contact.name);
        add(node, "Editable", flag(contact.editable));
        auto numbers = node.append_child("Numbers");
        for (const auto& number : contact.numbers) {
            auto item = numbers.append_child("Number");
            add(item, "Type", number.type);
            add(item, "Kind", number.kind);
            add(item, "Version", number.version);
            add(item, "Value", number.value);
            add(item, "Extension", number.extension);
        }
    }

    SoapReply reply;
    reply.element("Error", "0")
        .element("Name", profile.name)
        .element("CanEdit", flag(canEdit(account)))
        .element("Profile", serialized(document));
    return xmlAnswer(reply.envelope());
}

HttpAnswer ProfileDomain::save(const Account& account, const pugi::xml_node& change)
{
    if (!canEdit(account))
        return codeAnswer(readOnly);
    // Held from the pending check until the proposal is stored, so of two simultaneous saves for
    // one entity only one can be accepted.
    std::lock_guard lock(mutex);
    Profile& profile = stateOf(account);
    if (profile.pending)
        return codeAnswer(pending);
    const Code code = review(profile, change);
    if (code != ok)
        return codeAnswer(code);
    profile.pending = true;
    profile.proposal = serialized(change);
    return codeAnswer(ok);
}

// The code a proposed change gets against the profile as it stands; `ok` only
// for a well-formed change that differs from the record somewhere.
ProfileDomain::Code ProfileDomain::review(const Profile& profile, const pugi::xml_node& change)
{
    // Both lists must be present but may be empty. Entries left out of them are not checked and do
    // not count as removed.
    if (!change || !change.child("Addresses") || !change.child("Contacts"))
        return invalid;
    bool changed = false;

    for (auto node : change.child("Addresses").children("Address")) {
        const Address* address = nullptr;
        for (const auto& candidate : profile.addresses) {
            if (candidate.id == childText(node, "Id"))
                address = &candidate;
        }
        if (!address)
            return invalid;
        // Tested before any value is compared, so even an unchanged copy of address 18 is refused:
        // a save has to leave out the entries that are not editable.
        if (!address->editable)
            return shared;
        if (childText(node, "Version") != address->version)
            return conflict;
        for (const auto& [field, length] : addressFields()) {
            // An emptied field must still be sent as an empty element, since childText() cannot
            // show that it is missing.
            if (!node.child(field.c_str()))
                return invalid;
            const std::string value = childText(node, field.c_str());
            if (characters(value) > length || (field == "Morada1" && trimmed(value).empty()))
                return invalid;
            // Compares the exact text, so an added trailing space counts as a change.
            changed = changed || value != address->fields.at(field);
        }
    }

    for (auto node : change.child("Contacts").children("Contact")) {
        const Contact* contact = nullptr;
        for (const auto& candidate : profile.contacts) {
            if (candidate.id == childText(node, "Id"))
                contact = &candidate;
        }
        if (!contact)
            return invalid;
        if (!contact->editable)
            return shared;
        if (childText(node, "Version") != contact->version)
            return conflict;
        const std::string name = childText(node, "Name");
        if (trimmed(name).empty() || characters(name) > 50)
            return invalid;
        changed = changed || name != contact->name;
        // Numbers are optional, so a contact can be sent with just its name changed. Each is
        // matched by Type within its contact and checked against its own version: for contact 301,
        // E_Mail needs "2" while Tel needs "1".
        for (auto item : node.child("Numbers").children("Number")) {
            const Number* number = nullptr;
            for (const auto& candidate : contact->numbers) {
                if (candidate.type == childText(item, "Type"))
                    number = &candidate;
            }
            if (!number)
                return invalid;
            if (childText(item, "Version") != number->version)
                return conflict;
            const std::string value = childText(item, "Value");
            const std::string extension = childText(item, "Extension");
            if (characters(value) > 50 || characters(extension) > 50)
                return invalid;
            // An empty value passes, which lets an address be cleared.
            if (number->kind == "email" && !value.empty() && !plausibleEmail(value))
                return invalid;
            changed = changed || value != number->value || extension != number->extension;
        }
    }
    // A valid change that alters nothing gets the same code as a malformed one.
    return changed ? ok : invalid;
}
