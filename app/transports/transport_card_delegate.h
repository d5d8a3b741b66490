#pragma once

#include <QStyledItemDelegate>

class TransportListModel;

// Paints one transport as a white card of the narrow list: number, status and
// transport document with a chevron, a divider, the two places side by side,
// cargo and quantity, and the vehicle when there is one.
class TransportCardDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int padding = 14;
    static constexpr int spacing = 8;
    static constexpr QRgb statusColour = 0xFF16865B;

    explicit TransportCardDelegate(const TransportListModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    struct Fonts {
        QFont number;
        QFont status;
        QFont base;
    };
    static Fonts fontsOf(const QFont& base);

    const TransportListModel* model;
};
