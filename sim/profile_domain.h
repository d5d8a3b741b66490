#pragma once

#include "domain.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

struct Account;
struct CallContext;
struct HttpAnswer;
class SimPlatform;

// The customer company's profile: its addresses and contacts. Changes are
// never applied: a save files a request for approval, and the profile stays
// pending (refusing further saves) for the rest of the run.
class ProfileDomain : public Domain {
public:
    explicit ProfileDomain(SimPlatform& platform);

    void install(ActionTable& actions) override;

    // The numeric codes of the profile actions.
    enum Code { ok = 0, readOnly = 2, conflict = 3, invalid = 4, shared = 5, pending = 7 };

    struct Number {
        std::string type;
        std::string kind;
        std::string version;
        std::string value;
        std::string extension;
    };
    struct Contact {
        std::string id;
        std::string version;
        std::string name;
        bool editable = true;
        std::vector<Number> numbers;
    };
    struct Address {
        std::string id;
        std::string version;
        bool editable = true;
        std::map<std::string, std::string> fields; // by element name
    };
    struct Profile {
        std::string name;
        bool pending = false;
        std::vector<Address> addresses;
        std::vector<Contact> contacts;
        std::string proposal; // the change awaiting approval, as received
    };

    // The address fields in the order of the record, with their maximum lengths.
    static const std::vector<std::pair<std::string, std::size_t>>& addressFields();

    HttpAnswer read(const Account& account);
    // `change` is the `Profile` element of the job.
    HttpAnswer save(const Account& account, const pugi::xml_node& change);

    // The profile of the account's entity as it stands now.
    Profile profileOf(const Account& account);

private:
    static bool canEdit(const Account& account);
    Profile& stateOf(const Account& account); // with the mutex held
    static Code review(const Profile& profile, const pugi::xml_node& change);

    std::mutex mutex;
    std::map<std::string, Profile> profiles; // by entity
};
