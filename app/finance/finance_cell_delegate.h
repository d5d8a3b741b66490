#pragma once

#include <QStyledItemDelegate>

// Draws a finance grid cell: its band, then its text on at most two lines,
// the second ending in an ellipsis when the text is longer.
class FinanceCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int edgeMargin = 8;   // left of the first column
    static constexpr int columnSpacing = 12; // between two columns' texts
    static constexpr int maximumLines = 2;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text as laid out in a cell of that width: at most two lines, the last elided.
    static QStringList lines(const QString& text, const QFont& font, int width);
};
