#pragma once

#include "widgets/figure_fit.h"

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

// The donut of a cargo chart: a 148 × 148 square with one wedge per value,
// from 12 o'clock clockwise in list order, a white disc of diameter 94 in the
// centre and a bold centre text on the disc. It repaints only when given
// different values or a different centre text.
class PiePainter : public QWidget {
    Q_OBJECT

public:
    static constexpr int side = 148;
    static constexpr int discDiameter = 94;
    // The room for the centre text on the disc.
    static constexpr int centreWidth = discDiameter - 12;

    // One wedge: angles in radians, measured clockwise from the positive x axis
    // (so −π/2 is 12 o'clock), and its colour.
    struct Slice {
        double start = 0;
        double sweep = 0;
        QColor colour;
    };

    explicit PiePainter(std::vector<double> values = {}, QString centre = {}, QWidget* parent = nullptr);

    void setValues(std::vector<double> values);
    void setCentre(QString centre);
    const std::vector<double>& values() const { return shown; }
    QString centre() const { return centreText; }
    // The centre text as drawn: the whole total, smaller if need be, or
    // shortened with "…" (and then the widget's tooltip gives the whole total).
    FigureFit shownCentre() const;

    // The chart palette colour of a row position (modulo 6).
    static QColor colour(std::size_t position);
    // The wedges of the values; none when their sum is not above zero.
    static std::vector<Slice> slices(const std::vector<double>& values);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateToolTip();

    std::vector<double> shown;
    QString centreText;
};
