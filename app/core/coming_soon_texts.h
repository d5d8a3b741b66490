#pragma once

#include <QString>

// Texts of the placeholder shown for sections whose pages are not there yet: a
// positional list.
class ComingSoonTexts {
public:
    enum Position {
        comingSoon = 0,
        back = 1,
    };
    static constexpr std::size_t count = 2;

    explicit ComingSoonTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString at(int position) const;
    QString comingSoonText() const { return at(comingSoon); }
    QString backText() const { return at(back); }

private:
    QString lingua;
};
