#include "figure_fit.h"

#include <QFontMetricsF>

namespace {

// The font at a fraction of the given one's size, whether that size is in pixels or points.
QFont scaled(const QFont& font, double factor)
{
    QFont result = font;
    if (font.pixelSize() > 0)
        result.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
    else
        result.setPointSizeF(font.pointSizeF() * factor);
    return result;
}

bool fits(const QString& text, const QFont& font, qreal width)
{
    return QFontMetricsF(font).horizontalAdvance(text) <= width;
}

} // namespace

FigureFit FigureFit::of(const QString& figure, const QFont& font, qreal width)
{
    if (fits(figure, font, width))
        return {font, figure, false};
    for (double factor = 0.95; factor >= smallest - 1e-9; factor -= 0.05) {
        const QFont smaller = scaled(font, factor);
        if (fits(figure, smaller, width))
            return {smaller, figure, false};
    }
    const QFont floor = scaled(font, smallest);
    const QFontMetricsF metrics(floor);
    QString shown = metrics.elidedText(figure, Qt::ElideRight, width);
    // elidedText gives an empty text when not even "…" fits; the sign still shows.
    if (shown.isEmpty())
        shown = QString(QChar(0x2026));
    return {floor, shown, true};
}
