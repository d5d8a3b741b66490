#pragma once

#include "shadow_nine_patch.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

// The soft shadow under a panel, painted on the panel's parent before the
// parent's children are drawn, so the panel and its children paint straight
// into the window. (A QGraphicsEffect renders the whole panel offscreen and
// blurs it again on every paint, scroll steps included.)
//
// It belongs to the panel and follows it: to each new parent, and as it moves,
// resizes, shows and hides. Like any painting on the parent it is clipped to
// the parent, so a parent leaves room around its panels for the shadow to show.
// The parent paints its own background first (style sheet, auto-fill); a
// parent whose paintEvent fills its area would cover the shadow. The panel's
// background is opaque (the style sheet's white), so the shadow under it is
// not painted at all.
class PanelShadow : public QObject {
    Q_OBJECT

public:
    PanelShadow(QWidget* panel, const ShadowNinePatch& look, QPoint offset);
    ~PanelShadow() override;

    // Where the shadow of a panel with that geometry falls, in the parent's coordinates.
    QRect area(const QRect& panelGeometry) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* next);
    // Repaints the parent where the shadow was and where it is now.
    void moved(QRect before);

    QWidget* panel;
    ShadowNinePatch look;
    QPoint offset;
    QPointer<QWidget> parent;
    // The part of the parent that shows the shadow now; empty while hidden.
    QRect shown;
};
