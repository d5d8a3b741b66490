#pragma once

#include <QScrollArea>
#include <functional>

class ClientMenu;

// The full menu of a narrow window, shown as the section 0 page: the light menu
// with no entry selected, in a scrolling area.
class MobileMenu : public QScrollArea {
    Q_OBJECT

public:
    MobileMenu(std::function<void(int)> onOpen, const QString& lingua, std::function<void()> onLogout,
               QWidget* parent = nullptr);

    ClientMenu* menu() const { return content; }

private:
    ClientMenu* content = nullptr;
};
