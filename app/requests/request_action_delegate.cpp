/*
 * Places, paints and hit-tests a row's action icons for delegates that say only where the buttons
 * go. actionRects is the one source of geometry: painting, clicks and tooltips all ask it, so an
 * icon reacts where its button is laid out. Rectangles are paired by position with the model's
 * action list for the row, so both must keep the same order. Clicks end in actionTriggered; the
 * action itself is not carried out here.
 */
#include "request_action_delegate.h"

#include "widgets/theme.h"
#include "request_list_model.h"
#include "widgets/material_icon.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

using Action = RequestRows::Action;

// The view action, like a value without a case of its own, gets the visibility icon.
MaterialIcon::Glyph glyphOf(Action action)
{
    switch (action) {
    case Action::continueDraft:
        return MaterialIcon::edit;
    case Action::cancel:
        return MaterialIcon::deleteIcon;
    case Action::view:
        break;
    }
    return MaterialIcon::visibility;
}

} // namespace

RequestActionDelegate::RequestActionDelegate(const RequestListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model(model)
{
}

int RequestActionDelegate::actionsWidth(int count)
{
    // Gaps lie only between buttons: three take 3 * 32 + 2 * 4 = 104. Zero is set apart, as the
    // formula would give -4.
    return count <= 0 ? 0 : count * buttonSize + (count - 1) * spacing;
}

std::vector<QRect> RequestActionDelegate::actionRects(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    std::vector<QRect> rects;
    if (!index.isValid() || index.row() >= model->rowCount())
        return rects;
    const auto count = int(model->actions(index.row()).size());
    if (count == 0)
        return rects;
    const QRect area = actionArea(option, index);
    if (area.isNull())
        return rects;
    const int width = actionsWidth(count);
    // QRect::right() is the last pixel inside, hence the + 1. Two buttons take 68, so in an area
    // from 14 to 313 they start at 246 and 282 and the second ends on 313.
    int left = actionAlignment() & Qt::AlignRight ? area.right() + 1 - width : area.left();
    // The + 1 makes up for center() rounding down: in a row of 52 starting at 0 the center is 25
    // and the button covers 10 to 41, with 10 free above and below.
    const int top = area.center().y() - buttonSize / 2 + 1;
    for (int i = 0; i < count; ++i) {
        rects.emplace_back(left, top, buttonSize, buttonSize);
        left += buttonSize + spacing;
    }
    return rects;
}

void RequestActionDelegate::paintActions(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const std::vector<QRect> rects = actionRects(option, index);
    const auto& actions = model->actions(index.row());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const bool enabled = model->isEnabled(actions[i]);
        QRect icon(0, 0, iconSize, iconSize);
        icon.moveCenter(rects[i].center());
        MaterialIcon::icon(glyphOf(actions[i]), enabled ? Theme::secondary : Theme::fieldOutline, iconSize)
            .paint(painter, icon);
    }
}

bool RequestActionDelegate::editorEvent(QEvent* event, QAbstractItemModel* itemModel, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    const bool release = event->type() == QEvent::MouseButtonRelease;
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (!release && !press)
        return QStyledItemDelegate::editorEvent(event, itemModel, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return QStyledItemDelegate::editorEvent(event, itemModel, option, index);
    const std::vector<QRect> rects = actionRects(option, index);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i].contains(mouse->position().toPoint()))
            continue;
        // A press on a button is the button's; the action runs on release.
        const RequestRows::Action action = model->actions(index.row())[i];
        if (release && model->isEnabled(action))
            emit actionTriggered(index.row(), action);
        // Also returned for a press or a disabled action, so that the click does not reach the
        // base delegate.
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, itemModel, option, index);
}

bool RequestActionDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip) {
        const std::vector<QRect> rects = actionRects(option, index);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (rects[i].contains(event->pos())) {
                const RequestRows::Action action = model->actions(index.row())[i];
                // Passing the rectangle makes the tip vanish once the mouse leaves this button.
                QToolTip::showText(event->globalPos(),
                                   ClientTexts(model->language())[RequestRows::labelKey(action)], view, rects[i]);
                return true;
            }
        }
        // Away from the buttons an old tip is removed, and true keeps the base class from showing
        // one of its own.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
