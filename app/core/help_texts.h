#pragma once

#include <QString>

// Texts of the help pages; the title also labels the "help" menu entry.
class HelpTexts {
public:
    explicit HelpTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString title() const;

private:
    QString lingua;
};
