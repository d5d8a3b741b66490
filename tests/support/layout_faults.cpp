/*
 * Walks the widgets below a root, sends labels, buttons, headers and tab bars to a check of their
 * own, and gathers one line of text per fault. Each check works out the room left for the text
 * from the widget's present geometry, so sizes must be settled before the call. Single lines are
 * compared by width through a shared test, while wrapped or rich text is compared by the height it
 * needs. The checks append to one list, which is returned in the order the widgets were found.
 */
#include "layout_faults.h"

#include "widgets/eliding_header.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>

namespace {

const QChar ellipsis(0x2026);

// Text measured as it is drawn; a pixel of rounding is allowed.
bool fits(const QFontMetrics& metrics, const QString& line, int room)
{
    // A line that contains an ellipsis passes whatever its width, since the cut is then visible to
    // the reader. Otherwise, with 80 px of room, a text of 81 px passes and one of 82 px is a
    // fault.
    return line.contains(ellipsis) || metrics.horizontalAdvance(line) <= room + 1;
}

QString describe(const QWidget& widget, const QString& text, const QString& what)
{
    QString shown = text;
    // Line breaks are flattened so that a fault stays on one line of the test log.
    shown.replace(QLatin1Char('\n'), QLatin1String(" / "));
    // All four values go into one arg call, which fills the places in a single pass: a "%1" inside
    // a widget's text is left as it is.
    return QStringLiteral("%1 \"%2\" %3: \"%4\"")
        .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), what, shown);
}

void checkLabel(const QLabel& label, QStringList& faults)
{
    QString text = label.text();
    if (text.isEmpty())
        return;
    // Rich text carries its markup in text(), so measuring that string would count the tags as
    // well. Such labels are judged by height, like wrapped ones.
    const bool rich = label.textFormat() == Qt::RichText
        || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.wordWrap() || rich) {
        // Asks how tall the text becomes at the present width: a label 40 px high may need 41 px,
        // but 42 px is reported.
        const int needed = label.heightForWidth(label.width());
        if (needed > label.height() + 1)
            faults << describe(label, text, QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(label.height()));
        return;
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!fits(label.fontMetrics(), line, room.width())) {
            faults << describe(label, text,
                               QStringLiteral("needs %1 px, has %2").arg(label.fontMetrics().horizontalAdvance(line)).arg(room.width()));
            // The fault already quotes the whole text, so one line that is too wide is enough and
            // a label is listed once.
            return;
        }
    }
}

void checkButton(const QAbstractButton& button, QStringList& faults)
{
    const QString text = button.text();
    if (text.isEmpty())
        return;
    // A button that wraps its label grows in height with its lines.
    if (button.hasHeightForWidth()) {
        const int needed = button.heightForWidth(button.width());
        if (needed > button.height() + 1)
            faults << describe(button, text, QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(button.height()));
        return;
    }
    int room = button.width();
    if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        // A button 100 px wide with a 16 px icon beside its text keeps 100 - 20 - 8 = 72 px for
        // the text.
        if (!tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            room -= tool->iconSize().width() + 4;
        room -= 8;
    } else {
        // For other buttons the style decides how much of the width its frame and padding take, so
        // an option is filled in by hand and the style is asked for the contents rectangle.
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = text;
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
        if (!button.icon().isNull())
            room -= button.iconSize().width() + 4;
    }
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString plain = line;
        // An ampersand marks the shortcut letter and is not drawn as such, so it must not add to
        // the width.
        plain.remove(QLatin1Char('&'));
        if (!fits(button.fontMetrics(), plain, room)) {
            faults << describe(button, text,
                               QStringLiteral("needs %1 px, has %2").arg(button.fontMetrics().horizontalAdvance(plain)).arg(room));
            return;
        }
    }
}

void checkHeader(const QHeaderView& header, QStringList& faults)
{
    if (!header.model() || header.orientation() != Qt::Horizontal)
        return;
    // The margin lies on both sides of a title: with a metric of 4 px, a section of 100 px leaves
    // 92 px.
    const int margin = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const auto* eliding = qobject_cast<const ElidingHeader*>(&header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) == 0)
            continue;
        // It ends such a title in "…" and gives the whole one as a tooltip.
        if (eliding && eliding->isElided(section))
            continue;
        const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        const int room = header.sectionSize(section) - margin;
        if (!fits(header.fontMetrics(), text, room))
            faults << describe(header, text,
                               QStringLiteral("section %1 needs %2 px, has %3").arg(section).arg(header.fontMetrics().horizontalAdvance(text)).arg(room));
    }
}

void checkTabs(const QTabBar& tabs, QStringList& faults)
{
    for (int tab = 0; tab < tabs.count(); ++tab) {
        const QString text = tabs.tabText(tab);
        // With an elide mode set, the tab bar shortens a long title itself and shows that it did,
        // so only bars with ElideNone are measured.
        if (text.isEmpty() || tabs.elideMode() != Qt::ElideNone)
            continue;
        const int room = tabs.tabRect(tab).width() - 8;
        if (!fits(tabs.fontMetrics(), text, room))
            faults << describe(tabs, text, QStringLiteral("tab %1 has %2 px").arg(tab).arg(room));
    }
}

} // namespace

QStringList LayoutFaults::of(const QWidget& root)
{
    QStringList faults;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        // Visibility is judged relative to root, so the check also works while root itself has not
        // been shown. Widgets without an area are passed over, as nothing of them can be seen.
        if (!widget->isVisibleTo(&root) || widget->width() <= 0 || widget->height() <= 0)
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(*label, faults);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(*button, faults);
        else if (const auto* header = qobject_cast<const QHeaderView*>(widget))
            checkHeader(*header, faults);
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            checkTabs(*tabs, faults);
    }
    return faults;
}
