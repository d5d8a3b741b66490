/*
 * Draws a figure on one line as FigureFit fits it to the contents width. shown() works the fit out
 * anew at each call, for painting and for the tooltip alike. text() keeps the whole value
 * throughout.
 */
#include "figure_label.h"

#include "shown_text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

FigureLabel::FigureLabel(const QString& figure, QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(ShownText::of(figure));
    // Ignored lets a layout make the label narrower than its text, down to the minimum hint of one
    // ellipsis.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

FigureFit FigureLabel::shown() const { return FigureFit::of(text(), font(), contentsRect().width()); }

QSize FigureLabel::minimumSizeHint() const
{
    return {QFontMetrics(font()).horizontalAdvance(QChar(0x2026)), QLabel::minimumSizeHint().height()};
}

void FigureLabel::paintEvent(QPaintEvent*)
{
    const FigureFit fit = shown();
    QPainter painter(this);
    painter.setFont(fit.font);
    painter.setPen(palette().color(foregroundRole()));
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    // Without a horizontal alignment flag the figure starts at the left.
    painter.drawText(contentsRect(), int((horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter), fit.shown);
}

void FigureLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void FigureLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font or style can change the fit without a resize.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}

void FigureLabel::updateToolTip()
{
    setToolTip(shown().elided ? ShownText::tooltip(text()) : QString());
}
