/*
 * Builds a row of checkable buttons from one static table and keeps the highlight on the button of
 * the current section. The constructor makes the buttons and records each with its target;
 * setSection then moves the highlight. A click or an Enter press only reports the target through
 * onOpen, so the highlight stays put until the owner calls setSection.
 */
#include "mobile_nav.h"

#include "core/client_texts.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QToolButton>

namespace {

constexpr int iconSize = 24;

// HexArgb writes #aarrggbb, so a translucent colour keeps its alpha in the style sheet; plain
// name() would drop it.
QString rgba(const QColor& colour) { return colour.name(QColor::HexArgb); }

QIcon itemIcon(MaterialIcon::Glyph glyph)
{
    QIcon icon;
    // Asks for 24 px at ratio 2.0, that is 48 device pixels. The Off pixmap shows while a button
    // is unchecked, the On one while it is checked.
    icon.addPixmap(MaterialIcon::icon(glyph, Theme::fieldLabel, iconSize).pixmap(QSize(iconSize, iconSize), 2.0),
                   QIcon::Normal, QIcon::Off);
    icon.addPixmap(
        MaterialIcon::icon(glyph, Theme::selectedEntry, iconSize).pixmap(QSize(iconSize, iconSize), 2.0),
        QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace

const QList<MobileNav::Item>& MobileNav::items()
{
    // Each key must be one that ClientTexts::keyNamed finds, since the constructor dereferences
    // its result.
    static const QList<Item> table = {
        {"home", MaterialIcon::home, 1},
        {"request", MaterialIcon::document, 7},
        {"agenda", MaterialIcon::calendar, 3},
        {"account", MaterialIcon::person, 4},
        {"more", MaterialIcon::moreHorizontal, 0},
    };
    return table;
}

MobileNav::MobileNav(int section, std::function<void(int)> onOpen, const QString& lingua, QWidget* parent)
    : QWidget(parent), current(section), onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("mobile-nav"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#mobile-nav { background: white; border-top: 1px solid %1; }"
                                 "QToolButton { border: none; background: transparent; color: %2;"
                                 "  font-size: 11px; padding: 4px 2px; border-radius: 8px; }"
                                 "QToolButton:checked { color: %3; font-weight: bold; }"
                                 "QToolButton:focus { background: rgba(8,126,154,0.12); }")
                      .arg(rgba(Theme::fieldOutline), rgba(Theme::fieldLabel), rgba(Theme::selectedEntry)));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(0);

    const ClientTexts texts(lingua);
    for (const Item& item : items()) {
        const QString key = QString::fromLatin1(item.key);
        const QString label = texts[*ClientTexts::keyNamed(key)];
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("nav-") + key);
        button->setText(label);
        button->setAccessibleName(label);
        button->setIcon(itemIcon(item.icon));
        button->setIconSize(QSize(iconSize, iconSize));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        button->installEventFilter(this);
        const int target = item.section;
        // With section 3 shown, a click on the button for 7 first checks it; 3 == 7 is false, so
        // it is unchecked again before onOpen(7) runs.
        connect(button, &QToolButton::clicked, this, [this, button, target] {
            // A click toggles the button; the highlight follows the section only.
            button->setChecked(current == target);
            if (this->onOpen)
                this->onOpen(target);
        });
        buttons.append({button, target});
        row->addWidget(button);
    }
    setSection(section);
}

// A section without a button, such as 5, leaves them all unchecked. setChecked does not emit
// clicked, so this never calls onOpen.
void MobileNav::setSection(int section)
{
    current = section;
    for (const auto& [button, target] : buttons)
        button->setChecked(target == section);
}

bool MobileNav::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QToolButton*>(object);
        // Enter on the number pad carries KeypadModifier, so that one is masked out; Shift, Ctrl
        // or Alt with Enter pass through.
        if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            // click() takes the same path as the mouse, and returning true keeps the button from
            // handling the press as well.
            button->click();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}
