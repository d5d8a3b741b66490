#pragma once

#include "core/string_map.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class ClientMenu;
class QHBoxLayout;
class QScrollArea;

// The frame of a wide window: the dark menu on the left, the page of the section
// on the right. The menu marks the section's entry, or "home" at section 0.
class TabletShell : public QWidget {
    Q_OBJECT

public:
    TabletShell(int section, const StringMap& session, std::function<void(int)> onOpen,
                std::function<void()> onLogout, QWidget* parent = nullptr);

    void setSection(int section);
    // Shows the page at the right. The previous page, if any, is taken out of
    // the frame and left to its owner.
    void setPage(QWidget* page);
    QWidget* page() const { return current; }
    ClientMenu* menu() const { return sideMenu; }

    // The menu entry marked for a section.
    static int markedSection(int section) { return section == 0 ? 1 : section; }

private:
    ClientMenu* sideMenu = nullptr;
    QScrollArea* menuArea = nullptr;
    QHBoxLayout* row = nullptr;
    QPointer<QWidget> current;
};
