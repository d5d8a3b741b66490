#pragma once

#include <QStyledItemDelegate>

class TransportListModel;

// Paints the cells of the wide transport table: the number in bold with the
// status and transport document, the two places, cargo, quantity, vehicle and
// trailers, the agenda's selection box and the eye that opens the detail.
class TransportCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int rowHeight = 92;
    static constexpr int padding = 10;

    explicit TransportCellDelegate(const TransportListModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const TransportListModel* model;
};
