#include "shell.h"

#include "app_footer.h"
#include "widgets/back_handler.h"
#include "client_menu.h"
#include "core/help_texts.h"
#include "mobile_menu.h"
#include "mobile_nav.h"
#include "section_pages.h"
#include "widgets/session_page.h"
#include "service/soap_client.h"
#include "settings.h"
#include "tablet_shell.h"
#include "widgets/breakpoints.h"
#include "account/help_page.h"
#include "widgets/page_stack.h"
#include "service/config.h"
#include "transports/transport_detail_page.h"
#include "transports/transport_status_watcher.h"

#include <QApplication>
#include <QAbstractButton>
#include <QLineEdit>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

namespace {

// Takes a part of the old arrangement out of the window; it is deleted once the
// event that led here (often a click inside it) is over.
void discard(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

const QString linguaKey = QStringLiteral("Lingua");

} // namespace

Shell::Shell(StringMap session, std::function<void()> onLogout, std::function<void(const QString&)> onLanguage,
             std::unique_ptr<SummaryRead> homeRead, QWidget* parent)
    : QWidget(parent), record(std::move(session)), homeRead(std::move(homeRead)), onLogout(std::move(onLogout)),
      onLanguage(std::move(onLanguage))
{
    setObjectName(QStringLiteral("shell"));
    frame = new QWidget;
    frame->setObjectName(QStringLiteral("shell-frame"));
    column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    stack = new PageStack(frame, this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(stack);

    breakpoints = new Breakpoints(this, wideWidth, [this](bool) { arrange(); });

    // The system back action of the desktop: Escape, Alt+Left and the Back key.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
                                     QKeySequence(Qt::Key_Back)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &Shell::systemBack);
    }

    // Refresh (F5, Ctrl+R) and find (Ctrl+F) act on the page in front.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &Shell::refreshFront);
    }
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, &Shell::findInFront);

    noticeWatcher = new TransportStatusWatcher(this->session(), this);
    connect(noticeWatcher, &TransportStatusWatcher::openRequested, this, &Shell::openTransport);
    followNoticeSettings();
    // The parts are made at the first resize event, when the size is known.
}

void Shell::followNoticeSettings()
{
    const Config config = Config::loadNotices();
    noticeWatcher->setInterval(TransportStatusWatcher::intervalOf(config.transportNoticeMinutes));
    noticeWatcher->setRunning(config.transportNotices);
}

void Shell::openTransport(const QString& transport)
{
    QWidget* top = window();
    top->setWindowState((top->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    top->show();
    top->raise();
    top->activateWindow();
    const StringMap record = session();
    pushOnTop([record, transport](std::function<void()> close) -> QWidget* {
        return new TransportDetailPage(record, transport, std::move(close));
    });
}

void Shell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt sends the first resize event just before the shell is first shown,
    // with the size it is shown at (a layout has given it its geometry by
    // then): the menus and the page are made once, for that width. Later
    // crossings of the breakpoint re-arrange them from the breakpoint's call.
    if (!arranged)
        arrange();
}

QWidget* Shell::front() const { return stack->depth() > 1 ? stack->top() : page; }

void Shell::refreshFront()
{
    // Every page names its refresh action "<page>-refresh".
    QWidget* shown = front();
    if (!shown)
        return;
    for (auto* button : shown->findChildren<QAbstractButton*>()) {
        if (button->objectName().endsWith(QLatin1String("-refresh")) && button->isVisible() && button->isEnabled()) {
            button->click();
            return;
        }
    }
}

void Shell::findInFront()
{
    // Every page names its search field "<page>-search".
    QWidget* shown = front();
    if (!shown)
        return;
    for (auto* field : shown->findChildren<QLineEdit*>()) {
        if (field->objectName().endsWith(QLatin1String("-search")) && field->isVisible() && field->isEnabled()) {
            field->setFocus(Qt::ShortcutFocusReason);
            field->selectAll();
            return;
        }
    }
}

StringMap Shell::session() const
{
    StringMap copy = record;
    if (languageOverride)
        copy.set(linguaKey, *languageOverride);
    return copy;
}

void Shell::setSession(const StringMap& session)
{
    const StringMap before = this->session();
    record = session;
    if (this->session() != before)
        relabel();
}

QString Shell::lingua() const { return session().valueOr(linguaKey, QStringLiteral("PT")); }

bool Shell::isWide() const { return breakpoints->reached(wideWidth); }

int Shell::shownSection() const { return std::clamp(current, 0, lastSection); }

bool Shell::opensOnHomePage(int width, int section)
{
    const int shown = std::clamp(section, 0, lastSection);
    if (shown == 0)
        return width >= wideWidth;
    return SectionPages::isHome(shown);
}

std::function<void(int)> Shell::opener()
{
    return [this](int section) { open(section); };
}

PageOpener Shell::onTop()
{
    return [this](const std::function<QWidget*(std::function<void()>)>& make) { pushOnTop(make); };
}

void Shell::pushOnTop(const std::function<QWidget*(std::function<void()> close)>& make)
{
    auto guard = std::make_shared<QPointer<QWidget>>();
    QWidget* top = make([this, guard] { closeTop(*guard); });
    *guard = top;
    stack->push(top);
}

std::function<void()> Shell::logout()
{
    return [this] {
        if (onLogout)
            onLogout();
    };
}

void Shell::open(int section)
{
    if (section == settingsSection || section == helpSection) {
        // From the narrow menu, the page the user came from comes back under
        // the settings or the help, as on a wide window.
        if (parked && shownSection() == 0 && !isWide()) {
            current = parkedSection;
            showSection();
        }
        if (section == settingsSection)
            openSettings();
        else
            openHelp();
        return;
    }
    current = section;
    showSection();
}

void Shell::changeLanguage(const QString& code)
{
    const StringMap before = session();
    languageOverride = CustomerSoap::languageCode(code);
    if (session() != before)
        relabel();
    if (onLanguage)
        onLanguage(code);
}

bool Shell::back()
{
    // A page with steps of its own goes back through them, then leaves.
    if (auto* steps = dynamic_cast<BackHandler*>(page)) {
        steps->back();
        return true;
    }
    if (isWide() || current == 0)
        return false;
    open(0);
    return true;
}

void Shell::systemBack()
{
    // A page on top (settings, help) closes first.
    if (stack->depth() > 1) {
        stack->pop();
        return;
    }
    back();
}

QWidget* Shell::makePage()
{
    const int shown = shownSection();
    const bool wide = isWide();
    QWidget* made = nullptr;
    if (parked && shown != 0 && shown == parkedSection) {
        made = parked;
        parked = nullptr;
        parkedSection = -1;
    } else if (shown == 0 && !wide)
        made = new MobileMenu(opener(), lingua(), logout());
    else
        made = SectionPages::make(shown, session(), [this] { open(0); }, opener(), onTop(), wide, std::move(homeRead));
    made->setParent(frame);
    made->setObjectName(QStringLiteral("section-") + QString::number(shown));
    pageSection = shown;
    pageWide = wide;
    return made;
}

void Shell::arrange()
{
    arranged = true;
    const bool wide = isWide();
    // A wide window has no menu page: the page left for the narrow menu returns.
    if (wide && parked && current == 0)
        current = parkedSection;
    if (page && pageSection == 0 && pageWide != wide) {
        discard(page);
        page = nullptr;
    }
    // The page and the footer move into the new arrangement; the menus are made anew.
    if (page)
        page->setParent(frame);
    discard(tablet);
    tablet = nullptr;
    discard(nav);
    nav = nullptr;
    while (QLayoutItem* item = column->takeAt(0))
        delete item;

    // Made in reading order, so that a fresh arrangement's focus chain runs
    // menu, page, footer, bottom bar.
    const int shown = shownSection();
    if (wide)
        tablet = new TabletShell(shown, session(), opener(), logout(), frame);
    if (!page)
        page = makePage();
    // Figures read at sign-in are for the first page only; a home page opened
    // later reads its own.
    homeRead.reset();
    if (!footer)
        footer = new AppFooter(lingua(), frame);

    if (wide) {
        tablet->setPage(page);
        column->addWidget(tablet, 1);
        tablet->show();
    } else {
        column->addWidget(page, 1);
    }
    page->show();
    column->addWidget(footer);
    footer->show();
    if (!wide) {
        nav = new MobileNav(shown, opener(), lingua(), frame);
        column->addWidget(nav);
        // The request page has its own back control instead of the bottom bar.
        nav->setVisible(shown != SectionPages::request);
    }
}

void Shell::showSection()
{
    // Before the first arrangement there is nothing to change: it makes the
    // section's page itself.
    if (!arranged)
        return;
    const int shown = shownSection();
    const bool fits = page && pageSection == shown && (shown != 0 || pageWide == isWide());
    if (!fits) {
        QWidget* old = page;
        QWidget* focused = QApplication::focusWidget();
        const bool hadFocus = old && focused && (focused == old || old->isAncestorOf(focused));
        // The narrow menu covers a section page without ending it: what was
        // typed or received there (a conversation, a form) is still there when
        // the user comes back to that section or opens settings or help.
        const bool park = old && shown == 0 && !isWide() && pageSection != 0;
        const int oldSection = pageSection;
        page = makePage();
        if (tablet)
            tablet->setPage(page);
        else
            column->insertWidget(0, page, 1);
        page->show();
        if (park) {
            discard(parked);
            column->removeWidget(old);
            old->hide();
            parked = old;
            parkedSection = oldSection;
        } else {
            discard(old);
        }
        if (shown != 0) {
            discard(parked);
            parked = nullptr;
            parkedSection = -1;
        }
        if (hadFocus)
            page->setFocus(Qt::OtherFocusReason);
    }
    if (tablet)
        tablet->setSection(shown);
    if (nav) {
        nav->setSection(shown);
        nav->setVisible(shown != SectionPages::request);
    }
}

void Shell::relabel()
{
    noticeWatcher->setSession(session());
    // Pages opened on top (a transport's detail) follow the new record as well.
    for (int i = 1; i < stack->depth(); ++i) {
        if (auto* following = dynamic_cast<SessionPage*>(stack->widget(i)))
            following->setSession(session());
    }
    if (auto* following = dynamic_cast<SessionPage*>(parked.data())) {
        following->setSession(session());
    } else {
        discard(parked);
        parked = nullptr;
        parkedSection = -1;
    }
    // A page that follows the new record itself keeps what the user entered.
    if (auto* following = dynamic_cast<SessionPage*>(page)) {
        following->setSession(session());
    } else {
        discard(page);
        page = nullptr;
    }
    discard(footer);
    footer = nullptr;
    if (arranged)
        arrange();
}

void Shell::closeTop(const QPointer<QWidget>& top)
{
    if (top && stack->depth() > 1 && stack->top() == top)
        stack->pop();
}

void Shell::openSettings()
{
    auto* settings = new Settings(lingua(), session(), [this](const QString& code) { changeLanguage(code); });
    settings->setPageOpener(onTop());
    const QPointer<QWidget> guard(settings);
    connect(settings, &Settings::closeRequested, this, [this, guard] {
        closeTop(guard);
        followNoticeSettings();
    });
    stack->push(settings);
}

void Shell::openHelp()
{
    pushOnTop([this](std::function<void()> close) {
        return new HelpPage(lingua(), std::move(close));
    });
}

QList<QWidget*> Shell::focusParts() const
{
    QList<QWidget*> parts;
    if (tablet)
        parts << tablet->menu();
    parts << page << footer;
    if (nav)
        parts << nav;
    return parts;
}

bool Shell::focusNextPrevChild(bool next)
{
    // A page on top keeps its own order.
    if (stack->depth() > 1)
        return QWidget::focusNextPrevChild(next);

    const QList<QWidget*> parts = focusParts();
    const auto partOf = [&parts](const QWidget* widget) {
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (parts[i] && (parts[i] == widget || parts[i]->isAncestorOf(widget)))
                return i;
        }
        return qsizetype(-1);
    };

    // The tab stops of the window's focus chain, grouped by part in part order.
    QList<QList<QWidget*>> stops(parts.size());
    QWidget* start = window();
    QWidget* candidate = start;
    do {
        const bool tabStop = (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !candidate->focusProxy() &&
                             candidate->isEnabled() && candidate->isVisibleTo(start);
        const qsizetype part = tabStop ? partOf(candidate) : -1;
        if (part >= 0)
            stops[part].append(candidate);
        candidate = candidate->nextInFocusChain();
    } while (candidate && candidate != start);
    QList<QWidget*> order;
    QList<qsizetype> orderPart;
    for (qsizetype part = 0; part < stops.size(); ++part) {
        for (QWidget* stop : stops[part]) {
            order << stop;
            orderPart << part;
        }
    }
    if (order.isEmpty())
        return QWidget::focusNextPrevChild(next);

    QWidget* focused = QApplication::focusWidget();
    qsizetype target = -1;
    const qsizetype position = order.indexOf(focused);
    if (position >= 0) {
        target = (position + (next ? 1 : order.size() - 1)) % order.size();
    } else {
        // Focus on something that is not a tab stop (a page given focus as a
        // whole): forward enters that part, backward leaves it.
        const qsizetype focusedPart = partOf(focused);
        if (next) {
            const auto found = std::find_if(orderPart.begin(), orderPart.end(),
                                            [focusedPart](qsizetype part) { return part >= focusedPart; });
            target = found == orderPart.end() ? 0 : found - orderPart.begin();
        } else {
            const auto found = std::find_if(orderPart.rbegin(), orderPart.rend(),
                                            [focusedPart](qsizetype part) { return part < focusedPart; });
            target = found == orderPart.rend() ? order.size() - 1 : orderPart.rend() - found - 1;
        }
    }
    order[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
