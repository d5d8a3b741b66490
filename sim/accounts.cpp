/*
 * Keeps the simulated users and the sessions opened for them in memory. A sign-in goes through
 * find() and then open(), whose GUID later calls hand to bySession() to get the account back. One
 * mutex guards both containers, and accounts are returned as copies, so callers can use them after
 * the lock is released.
 */
#include "accounts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// open() calls this with its mutex held, so calls on one Accounts object do not use the shared
// generator at the same time.
std::string newGuid()
{
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char bytes[16];
    for (auto& b : bytes)
        b = static_cast<unsigned char>(byte(generator));
    // These two lines set the version (4) and variant bits of a random GUID: 0xAB becomes 0x4B in
    // byte 6, and 0xFF becomes 0xBF in byte 8.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

} // namespace

Accounts Accounts::demo(const std::string& managerPassword, const std::string& clerkPassword, const std::string& testWord)
{
    return Accounts({
        {"ana.lopes@granitos-norte.example", managerPassword, "1042", "317", "Ana Lopes", "GRN", "srv-demo-1", "7",
         "PT", "PT503219876", "pt-PT", false},
        {"rui.costa@granitos-norte.example", clerkPassword, "1042", "318", "Rui Costa", "GRN", "srv-demo-1", "3",
         "PT", "PT503219876", "pt-PT", false},
        {testWord, testWord, "9001", "901", "Conta de teste", "X", "srv-test", "7", "PT", "", "pt-PT", true},
    });
}

std::optional<Account> Accounts::find(const std::string& email, const std::string& password, bool test) const
{
    std::lock_guard lock(mutex);
    for (const auto& account : accounts) {
        // The test flag must match too, so an ordinary sign-in with the test word does not find
        // the test account.
        if (account.test == test && lower(account.email) == lower(email) && account.password == password)
            return account;
    }
    return std::nullopt;
}

std::string Accounts::open(const Account& account)
{
    std::lock_guard lock(mutex);
    const std::string guid = newGuid();
    // Stored in lower case to match the lookup in bySession(), which accepts a GUID in either
    // case. The session holds the e-mail and not the account, so a later bySession() sees a
    // changed password.
    sessions[lower(guid)] = account.email;
    return guid;
}

std::optional<Account> Accounts::bySession(const std::string& session) const
{
    std::lock_guard lock(mutex);
    const auto found = sessions.find(lower(session));
    if (found == sessions.end())
        return std::nullopt;
    for (const auto& account : accounts) {
        if (account.email == found->second)
            return account;
    }
    return std::nullopt;
}

void Accounts::closeAll()
{
    std::lock_guard lock(mutex);
    sessions.clear();
}

bool Accounts::changePassword(const std::string& email, const std::string& current, const std::string& next)
{
    std::lock_guard lock(mutex);
    for (auto& account : accounts) {
        // The e-mail is compared exactly here, unlike in find(), so the caller must pass it as the
        // account holds it.
        if (account.email == email && account.password == current) {
            account.password = next;
            return true;
        }
    }
    return false;
}

std::vector<Account> Accounts::all() const
{
    std::lock_guard lock(mutex);
    return accounts;
}
