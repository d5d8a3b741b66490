/*
 * Puts a ClientMenu in a scrolling area whose width it follows, and hands both callbacks straight
 * to it.
 */
#include "mobile_menu.h"

#include "client_menu.h"
#include "widgets/theme.h"

MobileMenu::MobileMenu(std::function<void(int)> onOpen, const QString& lingua, std::function<void()> onLogout,
                       QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made in the viewport, where the area keeps it (see TabletShell).
    content = new ClientMenu(lingua, std::nullopt, std::move(onOpen), std::move(onLogout), false, viewport());
    setWidget(content);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, Theme::background);
    viewport()->setPalette(palette);
    // Focus given to the area lands on the menu, so key presses reach its entries.
    setFocusProxy(content);
}
