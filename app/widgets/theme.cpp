#include "theme.h"

#include "panel_shadow.h"

#include <QApplication>
#include <QWidget>
#include <QPalette>
#include <QStyleFactory>

namespace {
QString css(const QColor& colour) { return colour.name(QColor::HexRgb); }
} // namespace

void Theme::apply(QApplication& application)
{
    if (auto* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);
    QPalette palette = application.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::AlternateBase, background);
    palette.setColor(QPalette::Button, surface);
    palette.setColor(QPalette::Highlight, secondary);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, primary);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::ButtonText, primary);
    application.setPalette(palette);
    application.setStyleSheet(styleSheet());
}

QString Theme::styleSheet()
{
    return QStringLiteral(
               "QLineEdit, QComboBox, QDateEdit, QPlainTextEdit, QTextEdit {"
               "  border: 1px solid %1; border-radius: %2px; padding: 6px 8px; background: white; }"
               "QLineEdit:focus, QComboBox:focus, QDateEdit:focus, QPlainTextEdit:focus, QTextEdit:focus {"
               "  border: 2px solid %3; }"
               "QLabel[role=\"fieldLabel\"] { color: %4; }"
               "QLabel[role=\"error\"] { color: %5; }"
               "QPushButton { min-height: %6px; border-radius: %7px; padding: 0 16px; }"
               // Every button keeps room for its 2-unit focus ring in every state: a
               // ring drawn into the room its size was measured without would cut its text.
               "QPushButton[role=\"filled\"] { background: %3; color: white; border: 2px solid transparent;"
               "  font-weight: 600; }"
               "QPushButton[role=\"filled\"]:hover { background: %8; }"
               "QPushButton[role=\"filled\"]:disabled { background: %9; color: #f4f7fa; }"
               "QPushButton[role=\"outlined\"] { background: transparent; color: %3; border: 1px solid %1;"
               "  padding: 1px 17px; }"
               "QPushButton[role=\"outlined\"]:disabled { color: %9; }"
               "QToolButton[role=\"icon\"] { border: 2px solid transparent; background: transparent; padding: 2px;"
               "  border-radius: 16px; }"
               "QToolButton[role=\"icon\"]:hover { background: rgba(18,63,102,0.08); }"
               // A visible focus ring for keyboard users on every kind of button.
               "QPushButton[role=\"filled\"]:focus { border: 2px solid %8; }"
               "QPushButton[role=\"outlined\"]:focus { border: 2px solid %3; padding: 0 16px; }"
               "QToolButton[role=\"icon\"]:focus { border: 2px solid %8; }"
               "QFrame[role=\"card\"] { background: white; border-radius: 12px; }"
               "QFrame[role=\"panel\"] { background: white; border-radius: %10px; }")
               .arg(css(fieldOutline), QString::number(fieldRadius), css(primary), css(fieldLabel), css(error),
                    QString::number(buttonMinHeight), QString::number(buttonRadius), css(secondary), css(fieldLabel))
               .arg(QString::number(panelRadius))
        + fieldStates();
}

QString Theme::fieldStates()
{
    return QStringLiteral(
               "QLineEdit { lineedit-password-character: %1; }"
               // A drop-down's list keeps its own colours: the field's white
               // would otherwise paint the current entry white on white.
               "QComboBox::item:selected { background: %3; color: white; }"
               "QComboBox QAbstractItemView { background: white; color: %2; selection-background-color: %3;"
               "  selection-color: white; outline: none; }"
               // Fields that take no typing say so: a tinted fill, grey text when disabled.
               "QLineEdit:read-only, QPlainTextEdit:read-only, QTextEdit:read-only { background: %4; }"
               "QLineEdit:disabled, QComboBox:disabled, QDateEdit:disabled, QPlainTextEdit:disabled,"
               " QTextEdit:disabled { background: %4; color: %5; }"
               // A read-only field that opens a picker is pressed like a button: it stays white.
               "QLineEdit[role=\"picker\"]:read-only:enabled { background: white; }")
        .arg(QString::number(int(passwordCharacter)), css(text), css(secondary), css(lockedField), css(fieldLabel));
}

void Theme::makePanel(QWidget* widget)
{
    widget->setProperty("role", QStringLiteral("panel"));
    if (!widget->findChild<PanelShadow*>(QString(), Qt::FindDirectChildrenOnly))
        new PanelShadow(widget, ShadowNinePatch(shadow, shadowBlur, panelRadius), shadowOffset);
}
