#pragma once

#include <QStyledItemDelegate>

class CombinedPriceModel;
class CombinedPrice;

// Paints one agreed price as a white card of the narrow list: at the left the
// route (two country labels, or one bold line when no country is known), the
// place names and the cargo in a muted colour; at the right the number in small
// muted type above the price in bold, then a chevron. Cards stand 4 units apart.
class CombinedPriceCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int padding = 14;
    static constexpr int separation = 4;

    explicit CombinedPriceCardDelegate(const CombinedPriceModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where a card of that rectangle draws its number and price, right-aligned.
    static QRect priceColumn(const QRect& item, const QFont& font, const CombinedPrice& price);

    // The lines at the left of a card, top to bottom.
    static QStringList leftLines(const CombinedPrice& price);

private:
    const CombinedPriceModel* model;
};
