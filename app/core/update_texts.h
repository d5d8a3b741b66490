#pragma once

#include <QString>
#include <cstddef>

// Texts of the notice of a new release (a positional list). The notice sits
// above the sign-in view and the shell, so it follows the window's language.
class UpdateTexts {
public:
    enum Position {
        available = 0, // "{version}" stands for the release number
        download = 1,
        dismiss = 2,
    };
    static constexpr std::size_t count = 3;

    explicit UpdateTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString at(Position position) const;
    // The notice's sentence with the release number in it.
    QString notice(const QString& version) const;

private:
    QString lingua;
};
