#pragma once

#include <QStyledItemDelegate>

// Draws a finance grid cell: its band, then its text on at most two lines,
// the second ending in an ellipsis when the text is longer. An amount is one
// line, whole or ending in an ellipsis.
class FinanceCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int edgeMargin = 8;   // left of the first column
    static constexpr int columnSpacing = 12; // between two columns' texts
    static constexpr int maximumLines = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text as laid out in a cell of that width: at most two lines, the last
    // elided; a figure (an amount) on one line.
    static QStringList lines(const QString& text, const QFont& font, int width, bool figure = false);
    // The lines painted in a cell of the grid's model at that rectangle.
    static QStringList shownLines(const QFont& font, const QRect& cell, const QModelIndex& index);

private:
    static QRect textArea(const QRect& cell, const QModelIndex& index);
};
