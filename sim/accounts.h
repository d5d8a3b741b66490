#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A user of the platform.
struct Account {
    std::string email;
    std::string password;
    std::string entity;
    std::string user;
    std::string name;
    std::string enterprise;
    std::string server;
    std::string level;
    std::string country;
    std::string vatNumber;
    std::string langue;
    bool test = false;
};

// The platform's users and their open sessions. Passwords are simulator
// settings (see --password-* flags), not secrets of the app.
class Accounts {
public:
    explicit Accounts(std::vector<Account> accounts) : accounts(std::move(accounts)) {}

    // The default demo users (the platform numbers its users); the test account's user name and password are the test word.
    static Accounts demo(const std::string& managerPassword, const std::string& clerkPassword, const std::string& testWord);

    // The account with that e-mail (case-insensitive) and password.
    std::optional<Account> find(const std::string& email, const std::string& password, bool test) const;
    // Opens a session and returns its GUID.
    std::string open(const Account& account);
    // The account of a session, when the session is open.
    std::optional<Account> bySession(const std::string& session) const;
    void closeAll();
    bool changePassword(const std::string& email, const std::string& current, const std::string& next);

    std::vector<Account> all() const;

private:
    mutable std::mutex mutex;
    std::vector<Account> accounts;
    std::map<std::string, std::string> sessions; // GUID → e-mail
};
