#pragma once

#include <QColor>
#include <QPoint>
#include <QString>

class QApplication;
class QWidget;

// The look of the whole app, built once at start: colours, radii, the soft
// panel shadow and one application style sheet.
class Theme {
public:
    static inline const QColor seed{0x07, 0x8B, 0x8D};
    static inline const QColor primary{0x12, 0x3F, 0x66};
    static inline const QColor secondary{0x07, 0x8B, 0x8D};
    static inline const QColor surface{Qt::white};
    static inline const QColor background{0xF1, 0xF6, 0xF9};
    static inline const QColor fieldOutline{0xC8, 0xD9, 0xE5};
    static inline const QColor fieldLabel{0x60, 0x78, 0x8E};
    static inline const QColor selectedEntry{0x08, 0x7E, 0x9A};
    static inline const QColor error{0xB3, 0x26, 0x1E};
    static inline const QColor shadow{0, 0, 0, 0x12};
    // Fields that take no typing: a tinted fill; disabled ones also grey text.
    static inline const QColor lockedField{0xEE, 0xF2, 0xF5};
    static inline const QColor text{0x1A, 0x1C, 0x1E};
    // Hides typed passwords as bullets.
    static constexpr char16_t passwordCharacter = u'\u2022';

    static constexpr int fieldRadius = 8;
    static constexpr int buttonRadius = 8;
    static constexpr int buttonMinHeight = 44;
    static constexpr int panelRadius = 10;
    // The panels' shadow: how far it is dropped and how far its blur reaches.
    static constexpr QPoint shadowOffset{0, 2};
    static constexpr int shadowBlur = 8;
    static constexpr int transitionMs = 200;

    // Palette, fonts and style sheet for the application.
    static void apply(QApplication& application);
    static QString styleSheet();

    // White panel with radius 10 and the soft shadow (2 down, blur 8), painted
    // on the panel's parent (PanelShadow).
    static void makePanel(QWidget* widget);

private:
    // The looks of fields by state: disabled, read-only, password, drop-down list.
    static QString fieldStates();
};
