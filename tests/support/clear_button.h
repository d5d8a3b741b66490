#pragma once

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

// Whether a text field draws its clear button, as the user would see it: the
// button Qt adds for setClearButtonEnabled fades with the field's text, and a
// field emptied without its text signal keeps showing it.
inline bool showsClearButton(QLineEdit& field)
{
    QToolButton* clear = nullptr;
    for (auto* button : field.findChildren<QToolButton*>()) {
        if (button->defaultAction() && button->defaultAction()->objectName() == QLatin1String("_q_qlineeditclearaction"))
            clear = button;
    }
    if (!clear || !clear->isVisible())
        return false;
    const QImage shown = field.grab().toImage();
    const QRect area = clear->geometry().adjusted(1, 1, -1, -1);
    const QColor fill = shown.pixelColor(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = shown.pixelColor(x, y);
            if (std::abs(colour.lightness() - fill.lightness()) > 24)
                return true;
        }
    }
    return false;
}
