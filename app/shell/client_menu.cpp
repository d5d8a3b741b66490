/*
 * Builds a vertical list of menu buttons and reports clicks through two callbacks, one taking a
 * section number and one for logging out. The constructor creates everything once, in the language
 * and style it is given; afterwards setSelected moves the highlight. Two lists tie the methods
 * together: buttons holds each entry in display order and drives the arrow keys in eventFilter,
 * while sectionButtons pairs the section entries with their numbers and drives the highlight. The
 * highlight follows selectedSection and not the click, so the owner has to call setSelected when
 * the section changes.
 */
#include "client_menu.h"

#include "menu_entry_button.h"

#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using Key = ClientTexts::Key;
using Glyph = MaterialIcon::Glyph;

constexpr int iconSize = 22;

// The result has the form #AARRGGBB, which Qt style sheets accept: QColor(0xE8, 0xF0, 0xF5) gives
// "#ffe8f0f5".
QString rgba(const QColor& colour) { return colour.name(QColor::HexArgb); }

// Off: the icon colour of an entry that is not selected; On: white, for the
// selected (checked) entry.
QIcon entryIcon(Glyph glyph, const QColor& colour, bool selectable)
{
    QIcon icon;
    // The ratio 2.0 asks for 44 by 44 device pixels for the 22-pixel icon, so it stays sharp on
    // high-density screens.
    icon.addPixmap(MaterialIcon::icon(glyph, colour, iconSize).pixmap(QSize(iconSize, iconSize), 2.0),
                   QIcon::Normal, QIcon::Off);
    // An entry that cannot be checked needs no On pixmap, since a button shows that one in the
    // checked state only.
    if (selectable) {
        icon.addPixmap(MaterialIcon::icon(glyph, Qt::white, iconSize).pixmap(QSize(iconSize, iconSize), 2.0),
                       QIcon::Normal, QIcon::On);
    }
    return icon;
}

} // namespace

// The column layout has to exist before the first addHeading or addEntry, because both append to
// layout(). The order of the calls is also the order on screen and for the arrow keys.
ClientMenu::ClientMenu(const QString& lingua, std::optional<int> selected, std::function<void(int)> onOpen,
                       std::function<void()> onLogout, bool dark, QWidget* parent)
    : QWidget(parent), dark(dark), selectedSection(selected), onOpen(std::move(onOpen)),
      onLogout(std::move(onLogout))
{
    setObjectName(dark ? QStringLiteral("client-menu-dark") : QStringLiteral("client-menu-light"));
    setAttribute(Qt::WA_StyledBackground);
    // styleSheetFor reads dark and selects the background by object name, so the name set above
    // must match the one in the sheet.
    setStyleSheet(styleSheetFor());
    if (dark)
        setFixedWidth(darkWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, dark ? 16 : 20, 12, 16);
    column->setSpacing(dark ? 2 : 6);

    const ClientTexts texts(lingua);
    if (!dark) {
        auto* title = new QLabel(texts[Key::main], this);
        title->setObjectName(QStringLiteral("menu-title"));
        title->setProperty("menuRole", QStringLiteral("title"));
        title->setAccessibleName(title->text());
        column->addWidget(title);
        column->addSpacing(8);
    }

    for (const Entry& entry : entries()) {
        // An entry that carries a heading starts a group; the heading goes in just before its
        // button.
        if (entry.heading)
            addHeading(texts[*entry.heading]);
        QPushButton* button = addEntry(QString::fromLatin1(entry.key), label(entry, lingua), entry.icon, true);
        const int section = entry.section;
        sectionButtons.append({button, section});
        // Qt flips a checkable button before it emits clicked, so setChecked puts the state back
        // to what selectedSection says. The prefix this-> is needed because the constructor's
        // parameter has the same name as the member and was moved from.
        connect(button, &QPushButton::clicked, this, [this, button, section] {
            // A click toggles the button; the highlight follows the selection only.
            button->setChecked(selectedSection == section);
            if (this->onOpen)
                this->onOpen(section);
        });
    }

    column->addSpacing(dark ? 12 : 8);
    // Logout is not selectable and is missing from sectionButtons, so it can never be highlighted.
    QPushButton* logout = addEntry(QStringLiteral("logout"), texts[Key::logout], Glyph::exit, false);
    connect(logout, &QPushButton::clicked, this, [this] {
        if (this->onLogout)
            this->onLogout();
    });
    column->addStretch();

    // Giving the menu the focus passes it to the first button. The list is not empty here, as
    // logout has been added in any case.
    setFocusProxy(buttons.first());
    setSelected(selected);
}

// The arguments fill only the second string, since arg binds tighter than the plus; a marker put
// into common would stay unreplaced. Rules that come later win over equal ones in common, which is
// how the light style gets a minimum height of 48px instead of 40px.
QString ClientMenu::styleSheetFor() const
{
    const QString common = QStringLiteral(
        "QPushButton[menuRole=\"entry\"] { text-align: left; border: none; min-height: 40px;"
        "  padding: 0 12px; font-size: 14px; }"
        "QLabel[menuRole=\"heading\"] { font-size: 11px; font-weight: bold; padding: 10px 12px 2px 12px; }");
    if (dark) {
        return common + QStringLiteral(
                            "#client-menu-dark { background: %1; }"
                            "QPushButton[menuRole=\"entry\"] { background: transparent; color: white; border-radius: 8px; }"
                            "QPushButton[menuRole=\"entry\"]:hover { background: rgba(255,255,255,0.08); }"
                            "QPushButton[menuRole=\"entry\"]:checked { background: %2; color: white; }"
                            "QPushButton[menuRole=\"entry\"]:focus { border: 2px solid rgba(255,255,255,0.85); }"
                            "QLabel[menuRole=\"heading\"] { color: rgba(255,255,255,0.65); }")
                            .arg(rgba(Theme::primary), rgba(Theme::selectedEntry));
    }
    return common + QStringLiteral(
                        "#client-menu-light { background: %1; }"
                        "QLabel[menuRole=\"title\"] { color: %2; font-size: 28px; font-weight: bold; padding: 0 4px; }"
                        "QPushButton[menuRole=\"entry\"] { background: white; color: %2; border-radius: 10px;"
                        "  min-height: 48px; }"
                        "QPushButton[menuRole=\"entry\"]:hover { background: %4; }"
                        "QPushButton[menuRole=\"entry\"]:checked { background: %3; color: white; }"
                        "QPushButton[menuRole=\"entry\"]:focus { border: 2px solid %3; }"
                        "QLabel[menuRole=\"heading\"] { color: %5; }"
                        "QLabel[menuRole=\"chevron\"] { background: transparent; }")
                        .arg(rgba(Theme::background), rgba(Theme::primary), rgba(Theme::selectedEntry),
                             rgba(QColor(0xE8, 0xF0, 0xF5)), rgba(Theme::fieldLabel));
}

void ClientMenu::addHeading(const QString& text)
{
    auto* heading = new QLabel(text.toUpper(), this);
    heading->setProperty("menuRole", QStringLiteral("heading"));
    layout()->addWidget(heading);
}

QPushButton* ClientMenu::addEntry(const QString& key, const QString& text, MaterialIcon::Glyph glyph,
                                  bool selectable)
{
    // The light style's chevron takes the right edge: its margin, itself and a gap.
    const int chevronRoom = dark ? 0 : 10 + 20 + 6;
    auto* button = new MenuEntryButton(entryIcon(glyph, Theme::secondary, selectable), text, chevronRoom, this);
    button->setObjectName(QStringLiteral("menu-") + key);
    button->setProperty("menuRole", QStringLiteral("entry"));
    button->setAccessibleName(text);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCheckable(selectable);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    // Enter and Return activate the entry as Space does.
    button->setAutoDefault(true);
    // Key presses on the button reach eventFilter before the button handles them itself.
    button->installEventFilter(this);

    if (!dark) {
        // The layout sits inside the button and its stretch pushes the chevron to the right edge.
        // The margin of 10 and the chevron's 20 are part of chevronRoom, so change them together.
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(0, 0, 10, 0);
        row->addStretch();
        auto* chevron = new QLabel(button);
        chevron->setProperty("menuRole", QStringLiteral("chevron"));
        chevron->setPixmap(
            MaterialIcon::icon(MaterialIcon::chevronRight, Theme::fieldLabel, 20).pixmap(QSize(20, 20), 2.0));
        // Without this the label would take the clicks that land on the chevron.
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chevron);
    }

    layout()->addWidget(button);
    buttons.append(button);
    return button;
}

void ClientMenu::focusEntry(QPushButton* button)
{
    button->setFocus(Qt::TabFocusReason);
    // Inside a scrolling area (the narrow menu) the entry is scrolled into view.
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // The nearest scroll area above the menu does the scrolling; without one only the focus
        // moves.
        if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
            area->ensureWidgetVisible(button);
            break;
        }
    }
}

// An empty value equals no section number, so it clears the highlight. setChecked does not emit
// clicked, so onOpen is not called from here.
void ClientMenu::setSelected(std::optional<int> section)
{
    selectedSection = section;
    for (const auto& [button, entrySection] : sectionButtons)
        button->setChecked(section == entrySection);
}

// Moves the focus through buttons with the arrow keys, Right acting as Down and Left as Up. Other
// keys, and arrows held with Shift, Ctrl or Alt, go on to the button.
bool ClientMenu::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto position = buttons.indexOf(qobject_cast<QPushButton*>(object));
        // Some platforms mark the arrow keys as keypad keys, so that modifier is ignored.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (position >= 0 && plain) {
            int step = 0;
            if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
                step = 1;
            else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
                step = -1;
            if (step != 0) {
                const auto next = position + step;
                // At either end the key is still consumed: Up on the first entry gives next = -1,
                // the focus stays, and the button's own arrow handling does not move it elsewhere.
                if (next >= 0 && next < buttons.size())
                    focusEntry(buttons[next]);
                return true;
            }
        }
    }
    return QWidget::eventFilter(object, event);
}
