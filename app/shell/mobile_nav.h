#pragma once

#include "widgets/material_icon.h"

#include <QList>
#include <QWidget>
#include <functional>

class QToolButton;

// The bottom bar of a narrow window: five shortcuts (home, request, agenda,
// account, more); the one whose section is shown is highlighted, and "more"
// leads to the full menu (section 0).
class MobileNav : public QWidget {
    Q_OBJECT

public:
    struct Item {
        const char* key;
        MaterialIcon::Glyph icon;
        int section;
    };
    static const QList<Item>& items();

    MobileNav(int section, std::function<void(int)> onOpen, const QString& lingua, QWidget* parent = nullptr);

    void setSection(int section);
    int section() const { return current; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    int current;
    std::function<void(int)> onOpen;
    QList<std::pair<QToolButton*, int>> buttons;
};
