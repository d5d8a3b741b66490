#pragma once

#include <QStyledItemDelegate>

class CombinedPriceModel;

// Paints the cells of the wide table of agreed prices on alternating white and
// tinted rows: the number, the two places (country label with the city, the
// place name in bold below), the cargo, the price in bold at the right and a
// filled "choose" button.
class CombinedPriceCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int rowHeight = 64;
    static constexpr int padding = 10;
    static constexpr int buttonHeight = 32;

    explicit CombinedPriceCellDelegate(const CombinedPriceModel* model, QObject* parent = nullptr);

    // The width the "choose" button needs with the given font and text.
    static int buttonWidth(const QFont& font, const QString& text);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const CombinedPriceModel* model;
};
