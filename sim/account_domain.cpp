/*
 * Answers the password change action of the simulated platform. The handler checks the account,
 * then the lengths, and only then lets Accounts compare the current password and store the new
 * one. A refusal carries its reason in "Error" with "PasswordChanged" 0; success has "Error" 0.
 * The handler captures this object, which must therefore outlive the action table.
 */
#include "account_domain.h"

#include "sim_platform.h"
#include "soap_reply.h"

namespace {

// Length as the app counts it: UTF-16 code units.
std::size_t utf16Length(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Continuation bytes are skipped, and a four-byte sequence counts as a surrogate pair:
        // "ação" has 6 bytes and gives 4, a single emoji of four bytes gives 2.
        if ((c & 0xC0) != 0x80)
            count += c >= 0xF0 ? 2 : 1;
    }
    return count;
}

HttpAnswer refused(const std::string& error)
{
    return xmlAnswer(SoapReply().element("Error", error).element("PasswordChanged", "0").envelope());
}

} // namespace

AccountDomain::AccountDomain(SimPlatform& platform) : platform(platform) {}

void AccountDomain::install(ActionTable& actions)
{
    actions.add("Trans.Password.Change", [this](const CallContext& context) {
        // The handler relies on an account being set, so the action is added with needsSession
        // left at true.
        const Account& account = *context.account;
        // Tested before the level, because the demo test account has level 7 and would pass that
        // check.
        if (account.test)
            return refused(context.text("A conta de teste não pode alterar a senha.",
                                        "The test account cannot change its password."));
        if (account.level != "7" && account.level != "8")
            return refused(context.text("O seu utilizador não tem permissão para alterar a senha.",
                                        "Your user is not allowed to change the password."));
        const std::string current = context.request.param("Password_Actual");
        const std::string next = context.request.param("Password_Nova");
        const std::size_t currentLength = utf16Length(current);
        const std::size_t nextLength = utf16Length(next);
        if (currentLength < 1 || currentLength > 50 || nextLength < 8 || nextLength > 50)
            return refused(context.text("A nova senha deve ter entre 8 e 50 caracteres.",
                                        "The new password must have between 8 and 50 characters."));
        // A wrong current password is answered like a failed sign-in.
        if (!platform.accounts().changePassword(account.email, current, next))
            return refused("1");
        return xmlAnswer(SoapReply().element("Error", "0").element("PasswordChanged", "1").envelope());
    });
}
