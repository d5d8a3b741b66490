#include "tablet_shell.h"

#include "client_menu.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QScrollArea>

TabletShell::TabletShell(int section, const StringMap& session, std::function<void(int)> onOpen,
                         std::function<void()> onLogout, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tablet-shell"));
    row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // A short window scrolls the menu rather than squeezing its entries.
    menuArea = new QScrollArea(this);
    menuArea->setObjectName(QStringLiteral("tablet-menu-area"));
    menuArea->setFrameShape(QFrame::NoFrame);
    menuArea->setFocusPolicy(Qt::NoFocus);
    menuArea->setWidgetResizable(true);
    menuArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    menuArea->setFixedWidth(ClientMenu::darkWidth);
    QPalette palette = menuArea->viewport()->palette();
    palette.setColor(QPalette::Window, Theme::primary);
    menuArea->viewport()->setPalette(palette);
    // Made in the area's viewport, where the area keeps it: moved there, the
    // menu and its entries would have their style worked out a second time.
    sideMenu = new ClientMenu(session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT")), markedSection(section),
                              std::move(onOpen), std::move(onLogout), true, menuArea->viewport());
    menuArea->setWidget(sideMenu);
    row->addWidget(menuArea);
}

void TabletShell::setSection(int section) { sideMenu->setSelected(markedSection(section)); }

void TabletShell::setPage(QWidget* page)
{
    if (current == page)
        return;
    if (current)
        row->removeWidget(current);
    current = page;
    if (page) {
        row->addWidget(page, 1);
        page->show();
    }
}
