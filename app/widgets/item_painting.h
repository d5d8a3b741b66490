#pragma once

class QPainter;
class QRect;
class QStyleOptionViewItem;

// The backgrounds the list delegates paint under their content, kept in one
// place so that every table line and every card looks the same.
namespace ItemPainting {

// A white card with a rounded outline; the current item's outline is thicker
// and in the accent colour. markHover: the outline darkens under the mouse.
void paintCard(QPainter* painter, const QRect& card, const QStyleOptionViewItem& option, bool markHover = false);

// A table line's cell: tinted under the mouse or when current, with a thin
// line along its bottom. Leaves the pen in the text colour.
void paintRowCell(QPainter* painter, const QStyleOptionViewItem& option);

} // namespace ItemPainting
