/*
 * Paints a red diagonal band with white text over the whole parent, which must not be null. The
 * constructor covers the parent and installs an event filter on it. From then on the filter
 * matches each resize, and paintEvent picks the corner from the layout direction.
 */
#include "test_ribbon.h"

#include <QEvent>
#include <QPainter>

TestRibbon::TestRibbon(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("test-ribbon"));
    setAccessibleName(text);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    raise();
}

bool TestRibbon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // A child added later stacks above its siblings, so the ribbon has to raise itself again.
    if (watched == parentWidget() && event->type() == QEvent::ChildAdded)
        raise();
    return QWidget::eventFilter(watched, event);
}

void TestRibbon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const qreal band = 22;
    const qreal inset = 56;
    // At width 1194 the centre is (1138, 56), or (56, 56) right to left; the 220-long bar runs
    // past both edges there.
    painter.translate(rightToLeft ? inset : width() - inset, inset);
    painter.rotate(rightToLeft ? -45 : 45);
    const QRectF bar(-110, -band / 2, 220, band);
    painter.fillRect(bar, QColor(0xC6, 0x28, 0x28, 0xE6));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(bar, Qt::AlignCenter, text);
}
