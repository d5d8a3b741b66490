/*
 * Paints a three-quarter arc that a timer turns. Each tick advances the angle and asks for a
 * repaint; the timer starts on show and stops on hide, so a hidden ring causes no work.
 */
#include "progress_ring.h"

#include "theme.h"
#include "core/widget_texts.h"

#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QTimer>

ProgressRing::ProgressRing(int diameter, int stroke, QWidget* parent)
    : QWidget(parent), diameter(diameter), stroke(stroke)
{
    setFixedSize(diameter, diameter);
    setAccessibleName(WidgetTexts(locale().name()).at(WidgetTexts::progress));
    timer = new QTimer(this);
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, [this] {
        // 30 degrees every 50 ms makes a full turn in 12 ticks, about 600 ms. The remainder keeps
        // the angle between 0 and 330.
        angle = (angle + 30) % 360;
        update();
    });
}

void ProgressRing::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        setAccessibleName(WidgetTexts(locale().name()).at(WidgetTexts::progress));
}

QSize ProgressRing::sizeHint() const { return {diameter, diameter}; }

void ProgressRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Theme::secondary, stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // A pen is centred on its path, so half the stroke would fall outside the widget: diameter 36
    // with stroke 4 leaves a 32-wide box.
    const qreal inset = stroke / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Qt counts angles in sixteenths of a degree, counter-clockwise.
    painter.drawArc(box, -angle * 16, 270 * 16);
}

void ProgressRing::showEvent(QShowEvent* event)
{
    timer->start();
    QWidget::showEvent(event);
}

void ProgressRing::hideEvent(QHideEvent* event)
{
    timer->stop();
    QWidget::hideEvent(event);
}
