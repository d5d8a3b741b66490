#pragma once

class QWidget;

// Qt hands the focus of a control that is hidden or disabled to the next one in
// the window's chain, often a back arrow or a menu entry, where the next Space
// leaves the page. Pages park the focus on themselves first and put it back on
// a control that makes sense when they are done.
class FocusKeeper {
public:
    // The window's focus is on page or inside it (also while the window is not active).
    static bool isWithin(const QWidget* page);
    // When the focus is within page, moves it to page itself; answers whether it did.
    static bool holdOn(QWidget* page);
};
