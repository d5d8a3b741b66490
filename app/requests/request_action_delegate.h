#pragma once

#include "request_rows.h"

#include <QStyledItemDelegate>
#include <vector>

class RequestListModel;

// What the request table and cards share: each shown row's action buttons
// (continue, cancel, view) painted as icons, a click on an icon reported as
// that row's action, and the icon's name as its tooltip. Actions that are off
// (continue and cancel while a draft is being cancelled) are grey and ignore clicks.
class RequestActionDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int buttonSize = 32;
    static constexpr int iconSize = 22;
    static constexpr int spacing = 4;

    // The rectangles of a shown row's action buttons, in the order of its actions.
    std::vector<QRect> actionRects(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The width a row of count buttons takes.
    static int actionsWidth(int count);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    void actionTriggered(int shown, RequestRows::Action action);

protected:
    explicit RequestActionDelegate(const RequestListModel* model, QObject* parent = nullptr);

    // Where a row's buttons stand within the item: the area and which side they keep to.
    virtual QRect actionArea(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;
    virtual Qt::Alignment actionAlignment() const = 0;

    void paintActions(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    const RequestListModel* model;
};
