/*
 * Gives the sign-in view its wording in one language, chosen at construction and kept for the life
 * of the object.
 */
#pragma once

#include <QString>

// Texts of the sign-in view: a positional list plus two single texts.
class LoginTexts {
public:
    // The values index the language rows directly, so renumbering them means reordering each row
    // too.
    enum Position {
        transport = 0,
        subtitle = 1,
        userLabel = 2,
        passwordLabel = 3,
        showPassword = 4,
        hidePassword = 5,
        signIn = 6,
        biometricSignIn = 7,
        biometricReason = 8,
        biometricFailed = 9,
        missingCredentials = 10,
    };
    // One more than the last Position; it sets the length of the rows.
    static constexpr std::size_t count = 11;

    explicit LoginTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString at(int position) const;
    QString failed() const;
    QString test() const;

private:
    QString lingua;
};
