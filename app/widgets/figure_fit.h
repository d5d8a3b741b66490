#pragma once

#include <QFont>
#include <QString>

// How a figure (an amount, a count, a weight) is shown in a given width: a
// figure is never cut and never wrapped. It keeps its font when it fits; else
// the font steps down, but not below `smallest` of its size; a figure still too
// wide ends in a visible "…", and whoever shows it offers the whole value in a
// tooltip. Widths are measured with fractional advances, as the text is drawn.
struct FigureFit {
    QFont font;
    QString shown;
    bool elided = false;

    static constexpr double smallest = 0.7;

    static FigureFit of(const QString& figure, const QFont& font, qreal width);
};
