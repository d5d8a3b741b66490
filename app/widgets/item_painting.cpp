/*
 * Paints card and cell backgrounds in theme colours chosen from the item's style state. Both
 * painters ask isCurrent, so cards and cells agree on the current item. Neither restores the pen
 * it sets.
 */
#include "item_painting.h"

#include "theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

namespace ItemPainting {

namespace {

bool isCurrent(const QStyleOptionViewItem& option)
{
    // A focused item in an inactive window does not count as current.
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Active);
}

} // namespace

void paintCard(QPainter* painter, const QRect& card, const QStyleOptionViewItem& option, bool markHover)
{
    QPainterPath outline;
    // Moved in by half a pixel so that a one-pixel outline falls on whole pixels.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), Theme::panelRadius, Theme::panelRadius);
    const bool current = isCurrent(option);
    const bool hovered = markHover && (option.state & QStyle::State_MouseOver);
    painter->fillPath(outline, Theme::surface);
    // Current wins over hovered when both hold.
    painter->setPen(QPen(current ? Theme::secondary : hovered ? Theme::fieldLabel : Theme::fieldOutline,
                         current ? 2 : 1));
    painter->drawPath(outline);
}

void paintRowCell(QPainter* painter, const QStyleOptionViewItem& option)
{
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillRect(option.rect, hovered || isCurrent(option) ? Theme::background : Theme::surface);
    painter->setPen(Theme::fieldOutline);
    // Drawn after the fill, which would cover it.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->setPen(Theme::primary);
}

} // namespace ItemPainting
