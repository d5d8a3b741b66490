/*
 * Draws a panel's shadow onto the parent widget from an event filter installed on both. Panel
 * events update the recorded shadow area and ask the parent to repaint the old and new places; the
 * parent's paint event then draws the shadow. When the panel changes parent, the filter moves
 * along with it. A panel that is a window has no parent recorded here, and so no shadow.
 */
#include "panel_shadow.h"

#include <QEvent>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

PanelShadow::PanelShadow(QWidget* panel, const ShadowNinePatch& look, QPoint offset)
    : QObject(panel), panel(panel), look(look), offset(offset)
{
    panel->installEventFilter(this);
    follow(panel->parentWidget());
}

PanelShadow::~PanelShadow()
{
    if (!parent)
        return;
    parent->removeEventFilter(this);
    // The panel is going: Qt repaints its own rectangle, the shadow's margin is
    // repainted here. Queued, because the parent may be going too (its pending
    // calls then go with it).
    if (!shown.isEmpty()) {
        // The lambda holds copies, since this object is gone by the time the queued call runs.
        QMetaObject::invokeMethod(
            parent, [parent = parent, area = shown] { parent->update(area); }, Qt::QueuedConnection);
    }
}

QRect PanelShadow::area(const QRect& panelGeometry) const
{
    const int reach = look.reach();
    // With reach 12 and offset (0, 4), a 200x50 panel at (100, 100) gives a 224x74 area at (88,
    // 92).
    return panelGeometry.translated(offset).adjusted(-reach, -reach, reach, reach);
}

void PanelShadow::follow(QWidget* next)
{
    if (next == parent)
        return;
    if (parent) {
        parent->removeEventFilter(this);
        if (!shown.isEmpty())
            parent->update(shown);
    }
    parent = panel->isWindow() ? nullptr : next;
    // The old area was in the former parent's coordinates and means nothing in the new one.
    shown = QRect();
    if (parent) {
        parent->installEventFilter(this);
        moved(QRect());
    }
}

// Taken by value: the filter passes `shown` itself, which is overwritten here before the old area
// is used.
void PanelShadow::moved(QRect before)
{
    if (!parent)
        return;
    shown = panel->isHidden() ? QRect() : area(panel->geometry());
    if (before == shown)
        return;
    if (!before.isEmpty())
        parent->update(before);
    if (!shown.isEmpty())
        parent->update(shown);
}

bool PanelShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel) {
        switch (event->type()) {
        case QEvent::ParentChange:
            follow(panel->parentWidget());
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            moved(shown);
            break;
        default:
            break;
        }
    } else if (watched == parent && event->type() == QEvent::Paint && !panel->isHidden()) {
        const QRect area = this->area(panel->geometry());
        if (static_cast<QPaintEvent*>(event)->region().intersects(area)) {
            QPainter painter(parent);
            // The panel's style sheet background is opaque white.
            look.paint(painter, panel->geometry().translated(offset), panel->geometry());
        }
    }
    // The base class answers false, so the event still reaches its widget and the parent's own
    // painting follows the shadow.
    return QObject::eventFilter(watched, event);
}
