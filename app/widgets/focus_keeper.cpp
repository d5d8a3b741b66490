/*
 * Compares the window's focus widget with the page and its descendants; holdOn moves nothing when
 * the focus is elsewhere.
 */
#include "focus_keeper.h"

#include <QWidget>

bool FocusKeeper::isWithin(const QWidget* page)
{
    const QWidget* focused = page->window()->focusWidget();
    return focused && (focused == page || page->isAncestorOf(focused));
}

bool FocusKeeper::holdOn(QWidget* page)
{
    if (!isWithin(page))
        return false;
    page->setFocus(Qt::OtherFocusReason);
    return true;
}
