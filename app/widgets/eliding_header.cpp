/*
 * Shortens titles before the style draws them and offers the whole title on hover. Painting and
 * the tooltip both ask isElided, so they go by the same measure. titleWidth answers the opposite
 * question, how wide a section must be.
 */
#include "eliding_header.h"

#include "shown_text.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <cmath>

ElidingHeader::ElidingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

QString ElidingHeader::title(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
}

int ElidingHeader::textRoom(int sectionWidth) const
{
    // The style draws the label inside the section less its margin on both sides,
    // and one pixel more on each.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // With a margin of 4, a section of 100 leaves 90 for the text.
    return sectionWidth - 2 * margin - 2;
}

int ElidingHeader::titleWidth(int logicalIndex) const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // Rounded up so that a section this wide does not elide: an advance of 80.3 with a margin of 4
    // gives 81 + 8 + 2 = 91, and textRoom(91) is 81.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(title(logicalIndex)))) + 2 * margin + 2;
}

bool ElidingHeader::isElided(int logicalIndex) const
{
    return QFontMetricsF(font()).horizontalAdvance(title(logicalIndex)) > textRoom(sectionSize(logicalIndex));
}

void ElidingHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    // The base class fills in option->text, which the elision then replaces.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Measured as drawn, with fractional advances, like titleWidth and isElided.
    if (isElided(logicalIndex))
        option->text = QFontMetricsF(font()).elidedText(option->text, Qt::ElideRight, textRoom(sectionSize(logicalIndex)));
}

bool ElidingHeader::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Beyond the last section this is -1, and the base class handles the event.
        const int section = logicalIndexAt(help->pos());
        if (section >= 0 && isElided(section)) {
            QToolTip::showText(help->globalPos(), ShownText::tooltip(title(section)), this);
            return true;
        }
    }
    return QHeaderView::viewportEvent(event);
}
