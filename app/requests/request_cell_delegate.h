#pragma once

#include "request_action_delegate.h"

// Paints the cells of the wide request table: the number in bold, the places
// (after the country's flag in the confirmed view), cargo, quantity, document,
// status and the row's action buttons.
class RequestCellDelegate : public RequestActionDelegate {
    Q_OBJECT

public:
    static constexpr int rowHeight = 52;
    static constexpr int padding = 10;

    explicit RequestCellDelegate(const RequestListModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QRect actionArea(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    Qt::Alignment actionAlignment() const override { return Qt::AlignLeft; }
};
