#pragma once

#include <QString>
#include <utility>

// Texts of the help pages, two positional lists per language: the page texts
// (title, buttons and one text per step) and one paragraph of advice per step.
// The title also labels the "help" menu entry.
class HelpTexts {
public:
    // Number of steps of the guided tour.
    static constexpr int stepCount = 5;

    explicit HelpTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString title() const;
    QString next() const;
    QString previous() const;
    QString finish() const;

    // The text of a step (0 to stepCount - 1), an empty line, then its advice.
    QString body(int step) const;

    // The list key of lingua ("US" read as "GB", "BR" as "PT").
    QString code() const;

private:
    QString lingua;
};
