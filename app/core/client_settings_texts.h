/*
 * Declares the settings page's texts, chosen by language at construction and by position at each
 * call.
 */
#pragma once

#include <QString>

// Texts of the settings page, a positional list.
class ClientSettingsTexts {
public:
    // These numbers index the table rows, so renumbering means reordering each row.
    enum Position {
        save = 0,
        languageHeading = 1,
        biometricTitle = 2,
        biometricSubtitle = 3,
        automaticTitle = 4,
        automaticSubtitle = 5,
        updatesTitle = 6,
        updatesSubtitle = 7,
    };
    static constexpr std::size_t count = 8;

    explicit ClientSettingsTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString at(int position) const;

private:
    QString lingua;
};
