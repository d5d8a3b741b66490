/*
 * Paints a ring chart and keeps its tooltip in step with the centre text. The setters compare
 * before they store, so equal input causes no repaint. paintEvent turns the stored values into
 * wedges through slices, covers the middle with a disc and writes the text as shownCentre fits it.
 * updateToolTip uses the same fit, so the drawing and the tooltip agree on whether the text was
 * shortened.
 */
#include "pie_painter.h"

#include "widgets/shown_text.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

const std::array<QColor, 6> chartPalette{
    QColor(0x12, 0x3F, 0x66), // navy
    QColor(0x16, 0x86, 0x5B), // green
    QColor(0xD9, 0x77, 0x06), // amber
    QColor(0xC2, 0x41, 0x4B), // red
    QColor(0x6D, 0x5B, 0xD0), // violet
    QColor(0x23, 0x81, 0x90), // teal
};

constexpr double radiansToDegrees = 180.0 / std::numbers::pi;

} // namespace

PiePainter::PiePainter(std::vector<double> values, QString centre, QWidget* parent)
    : QWidget(parent), shown(std::move(values)), centreText(std::move(centre))
{
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
    updateToolTip();
}

void PiePainter::setValues(std::vector<double> values)
{
    if (values == shown)
        return;
    shown = std::move(values);
    update();
}

void PiePainter::setCentre(QString centre)
{
    if (centre == centreText)
        return;
    centreText = std::move(centre);
    updateToolTip();
    update();
}

FigureFit PiePainter::shownCentre() const
{
    QFont bold = font();
    bold.setBold(true);
    return FigureFit::of(centreText, bold, centreWidth);
}

void PiePainter::updateToolTip()
{
    // Only a shortened total needs the mouse: the tooltip gives the whole figure.
    const bool elided = shownCentre().elided;
    setAttribute(Qt::WA_TransparentForMouseEvents, !elided);
    setToolTip(elided ? ShownText::tooltip(centreText) : QString());
}

// A new font can change whether the centre text fits, so the tooltip and the mouse setting are
// worked out again.
void PiePainter::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateToolTip();
}

QColor PiePainter::colour(std::size_t position) { return chartPalette[position % chartPalette.size()]; }

// Values 1, 1 and 2 add up to 4, so the sweeps are π/2, π/2 and π, starting at −π/2, 0 and π/2. A
// zero value still gets a slice, which keeps slice i on colour i.
std::vector<PiePainter::Slice> PiePainter::slices(const std::vector<double>& values)
{
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    std::vector<Slice> result;
    // Written as a negation so that a NaN total, like a zero one, ends here before the division.
    if (!(total > 0))
        return result;
    double angle = -std::numbers::pi / 2;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double sweep = values[i] * 2 * std::numbers::pi / total;
        result.push_back(Slice{angle, sweep, colour(i)});
        angle += sweep;
    }
    return result;
}

void PiePainter::paintEvent(QPaintEvent*)
{
    // Without wedges nothing is drawn, not even the centre text.
    const auto wedges = slices(shown);
    if (wedges.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF square(0, 0, side, side);
    const QPointF centre = square.center();
    for (const Slice& slice : wedges) {
        // Qt measures angles counter-clockwise, with y pointing down: negate.
        QPainterPath wedge(centre);
        wedge.arcTo(square, -slice.start * radiansToDegrees, -slice.sweep * radiansToDegrees);
        wedge.closeSubpath();
        painter.fillPath(wedge, slice.colour);
    }
    const QRectF disc(centre.x() - discDiameter / 2.0, centre.y() - discDiameter / 2.0, discDiameter, discDiameter);
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc);
    // The total on one line, never clipped at its ends: see FigureFit.
    const FigureFit fit = shownCentre();
    painter.setFont(fit.font);
    painter.setPen(palette().color(QPalette::WindowText));
    // (94 − 82) / 2 leaves 6 units free on each side, so the text gets the width it was fitted to.
    const qreal inset = (discDiameter - centreWidth) / 2.0;
    painter.drawText(disc.adjusted(inset, 0, -inset, 0), Qt::AlignCenter, fit.shown);
}
