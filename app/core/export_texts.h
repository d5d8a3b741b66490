#pragma once

#include <QString>
#include <utility>

// Texts of the CSV export of a list, a positional list per language.
class ExportTexts {
public:
    enum Position { exportList = 0, notSaved = 1 };

    explicit ExportTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString text(Position position) const;

private:
    QString lingua;
};
