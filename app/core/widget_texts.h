#pragma once

#include <QString>
#include <cstddef>

// Texts of the shared widgets that every page uses (a positional list): the
// names screen readers announce for the message bar and the progress ring.
// Those widgets know no session; they look their texts up by the language of
// their own locale, which the window and the pages set.
class WidgetTexts {
public:
    enum Position {
        message = 0,
        progress = 1,
    };
    static constexpr std::size_t count = 2;

    explicit WidgetTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString at(Position position) const;

private:
    QString lingua;
};
