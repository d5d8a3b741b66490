#include "menu_entry_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace {

// The style sheet puts the icon this far from the label.
constexpr int iconGap = 4;
// The focus ring is a 2-pixel border on both sides.
constexpr int focusBorder = 2;
// Above and below a label of several lines.
constexpr int verticalPadding = 8;

} // namespace

MenuEntryButton::MenuEntryButton(const QIcon& icon, const QString& text, int reservedRight, QWidget* parent)
    : QPushButton(icon, text, parent), reservedRight(reservedRight)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int MenuEntryButton::textRoom(int width) const
{
    return width - 2 * padding - 2 * focusBorder - iconSize().width() - iconGap - reservedRight;
}

QStringList MenuEntryButton::lines(int width) const
{
    const int room = textRoom(width);
    if (room <= 0 || text().isEmpty())
        return {text()};
    QStringList result;
    QTextLayout layout(text(), font());
    QTextOption option;
    // Between words where possible; a single word longer than the room breaks
    // inside rather than losing its end.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        result << text().mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return result;
}

QSize MenuEntryButton::minimumSizeHint() const
{
    // As narrow as the menu needs: the label wraps instead of widening the menu.
    const int narrowest = width() - textRoom(width()) + fontMetrics().averageCharWidth() * 6;
    return {narrowest, QPushButton::sizeHint().height()};
}

int MenuEntryButton::heightForWidth(int width) const
{
    const int lineCount = int(lines(width).size());
    return std::max(QPushButton::sizeHint().height(), lineCount * fontMetrics().lineSpacing() + 2 * verticalPadding);
}

void MenuEntryButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws several lines when they are given separated by line breaks.
    option.text = shownLines().join(QLatin1Char('\n'));
    painter.drawControl(QStyle::CE_PushButton, option);
}
