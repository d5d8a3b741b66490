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

    // The heights a card is made of, for one base font. A long list asks for
    // every card's size as it is laid out, so they are measured once per font.
    struct Heights {
        int fixed = 0; // padding, number, status, divider, places, cargo and the space below
        int line = 0;  // one line of the base font: the document, the vehicle
    };
    const Heights& heightsFor(const QFont& base) const;

    const TransportListModel* model;
    mutable QFont measuredFont;
    mutable Heights measured;
};
