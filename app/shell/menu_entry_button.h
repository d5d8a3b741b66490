#pragma once

#include <QPushButton>
#include <QStringList>

// An entry of the client menu: a push button whose label wraps onto more lines
// when the menu is too narrow for it (a long translation such as Basque
// "Ordaintzeke dauden agiriak"), so no word of it is cut. text() stays the
// whole label; the button grows in height with its lines.
class MenuEntryButton : public QPushButton {
    Q_OBJECT

public:
    // reservedRight: room kept free at the right edge (the light menu's chevron).
    MenuEntryButton(const QIcon& icon, const QString& text, int reservedRight, QWidget* parent = nullptr);

    // The room for the label in a button of that width.
    int textRoom(int width) const;
    // The label's lines as drawn at the button's current width.
    QStringList shownLines() const { return lines(width()); }

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The horizontal padding the menu's style sheet gives an entry.
    static constexpr int padding = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines(int width) const;

    int reservedRight;
};
