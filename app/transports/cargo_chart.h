#pragma once

#include "core/string_map.h"

#include <QFrame>
#include <vector>

class QBoxLayout;

// One cargo chart of the dashboard: a white card with a title and either the
// empty text (when the values add up to nothing) or the donut and its legend,
// side by side when the card's inner width reaches 500 units, else stacked.
// Weights (weight true) show three decimals, counts none.
class CargoChart : public QFrame {
    Q_OBJECT

public:
    static constexpr int sideBySideWidth = 500;

    CargoChart(QString lingua, QString title, QString emptyText, bool weight, std::vector<StringMap> rows,
               QWidget* parent = nullptr);

    // A row's `Valor` as a number: absent, unreadable or negative text is 0.
    static double valueOf(const StringMap& row);

private:
    void arrange(bool sideBySide);

    QBoxLayout* chartLayout = nullptr;
    QWidget* donut = nullptr;
};
