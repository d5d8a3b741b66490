#pragma once

#include "request_action_delegate.h"

#include <QFont>

// Paints one request as a white card of the narrow list: number with a status
// chip, the route, cargo, quantity and shipments, loading date, transport
// document when there is one, and the row's action buttons at the right.
class RequestCardDelegate : public RequestActionDelegate {
    Q_OBJECT

public:
    static constexpr int padding = 14;
    // Between cards.
    static constexpr int spacing = 8;

    explicit RequestCardDelegate(const RequestListModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QRect actionArea(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    Qt::Alignment actionAlignment() const override { return Qt::AlignRight; }

private:
    struct Fonts {
        QFont number;
        QFont bold;
        QFont base;
    };
    static Fonts fontsOf(const QFont& base);
    // The height of the card's text, above the buttons.
    int textHeight(const Fonts& fonts, const QModelIndex& index) const;
};
