#pragma once

#include <QString>
#include <utility>

// Texts of the password change page, a positional list.
class PasswordTexts {
public:
    enum Position {
        changePassword = 0,
        currentPassword = 1,
        newPassword = 2,
        confirmPassword = 3,
        invalidInput = 4,
        changed = 5,
        failed = 6,
    };
    static constexpr int count = 7;

    // language: any language code or tag ("pt-PT", "en-GB", "GB"); it is
    // normalised at each lookup.
    explicit PasswordTexts(QString language) : lingua(std::move(language)) {}

    QString text(int index) const;

private:
    QString lingua;
};
