#pragma once

#include <QString>

// Single texts of the footer.
class FooterTexts {
public:
    explicit FooterTexts(QString lingua) : lingua(std::move(lingua)) {}

    // The privacy link; "BR" has the Portuguese text and "US" the English one.
    QString privacy() const;

private:
    QString lingua;
};
