/*
 * Drives the whole client window with clicks, keys and resizes, and checks which section, page,
 * menu and texts result. Most tests build a Harness, which owns a shown shell and records what its
 * callbacks report, then look widgets up by object name: a page is called "section-" plus its
 * number, a menu entry "menu-" plus its key. The shell has a wide arrangement with a side menu and
 * a narrow one with a bottom bar, and section 0 is the home page in the first but the menu in the
 * second. Settings and help lie on top of a section without changing its number. Pages may be
 * deleted later from the event loop, so tests wait for that and watch them through QPointer.
 */
#include "shell/client_menu.h"
#include "shell/mobile_menu.h"
#include "shell/mobile_nav.h"
#include "shell/section_pages.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/tablet_shell.h"
#include "finance/finance_page.h"
#include "finance/finance_texts.h"
#include "requests/mobile_request.h"
#include "requests/tablet_request.h"
#include "transports/summary_page.h"
#include "transports/transport_pages.h"
#include "platform/platform.h"
#include "platform_fixture.h"
#include "requests/confirmed_history_page.h"
#include "requests/customer_requests.h"
#include "assistant/tavio_page.h"
#include "account/help_page.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace {

// The labels expected below are Portuguese because of Lingua. A language change must alter that
// entry alone, which is checked against Entity.
StringMap portugueseSession()
{
    return {{"Sessao", "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"}, {"Entity", "812"}, {"Name", "Transportes Lda"},
            {"Level", "7"}, {"Lingua", "PT"}};
}

// A shell shown in its own window at a given width, with what it reported.
struct Harness {
    // A count and not a flag, so that a test can prove sign-out ran exactly once.
    int logouts = 0;
    QStringList languages;
    std::unique_ptr<Shell> shell;

    // Both callbacks hold the address of this object, so a Harness must stay where it was built.
    // Moving it would leave the shell calling into the old one.
    explicit Harness(int width, StringMap session = portugueseSession())
    {
        shell = std::make_unique<Shell>(
            std::move(session), [this] { ++logouts; }, [this](const QString& code) { languages << code; });
        shell->resize(width, 760);
        // The size is set before showing because the shell chooses its first arrangement for the
        // size it is shown at.
        shell->show();
        // Keyboard focus exists only in an active window. Activation can take a while, so tests
        // that press keys also wait for it.
        QApplication::setActiveWindow(shell.get());
    }

    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        return shell->findChild<T*>(name);
    }
    // False both for a hidden widget and for one that does not exist. Tests that must prove a
    // widget is gone use find() instead.
    bool shows(const QString& name) const
    {
        const QWidget* widget = find(name);
        return widget && widget->isVisible();
    }
    // The wide and the narrow menu use the same entry names, so this works at either width.
    QPushButton* menuEntry(const QString& key) const { return find<QPushButton>(QStringLiteral("menu-") + key); }
    void resize(int width)
    {
        shell->resize(width, 760);
        // A window may take its new size late, so this waits for it. On a timeout only this helper
        // returns, and the test goes on with the failure recorded.
        QTRY_COMPARE(shell->width(), width);
    }
};

// Calls back on every event the watched object gets.
class EventSpy : public QObject {
public:
    // The parameter has the same name as the member: the move takes from the parameter, while
    // eventFilter() calls the member. Qt drops the filter by itself when this object is destroyed.
    EventSpy(QObject* watched, std::function<void()> onEvent) : onEvent(std::move(onEvent))
    {
        watched->installEventFilter(this);
    }

protected:
    // Runs before the watched object handles the event, so the callback sees the state just before
    // it. The base class returns false, which lets the event continue to its target.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        onEvent();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEvent;
};

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each data row as well as after each plain test, so the platform is
    // reset between rows too.
    void cleanup() { Platform::reset(); }

    // The title is the page's own, which can differ from its menu entry: the statement page says
    // "Conta corrente" where the menu says "Conta Corrente". The request and assistant rows carry
    // the menu's words, but those two pages are checked against other texts.
    void menuEntryOpensItsSection_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("title");
        QTest::newRow("agenda") << "agenda" << 3 << "Agenda";
        QTest::newRow("request") << "request" << 7 << "Pedir transporte";
        QTest::newRow("drafts") << "drafts" << 8 << "Pesquisa de rascunhos";
        QTest::newRow("confirmed") << "confirmed" << 9 << "Pedidos confirmados";
        QTest::newRow("history") << "history" << 12 << "Histórico";
        QTest::newRow("ai") << "ai" << 6 << "Inteligência Artificial";
        QTest::newRow("statement") << "statement" << 4 << "Conta corrente";
        QTest::newRow("debt") << "debt" << 5 << "Documentos em dívida";
        QTest::newRow("home") << "home" << 1 << "Início";
    }

    void menuEntryOpensItsSection()
    {
        QFETCH(QString, key);
        QFETCH(int, section);
        QFETCH(QString, title);
        Harness h(1200);
        QTest::mouseClick(h.menuEntry(key), Qt::LeftButton);

        QCOMPARE(h.shell->section(), section);
        const QString pageName = QStringLiteral("section-") + QString::number(section);
        // Only the name is checked here. The chain below finds the page's class, as findChild
        // gives null when the name matches but the type does not.
        QVERIFY(h.shows(pageName));
        // Every section is a page with its own title.
        if (auto* transports = h.find<TransportHistoryPage>(pageName)) {
            // Agenda and history are the same class under different prefixes: section 3 looks for
            // "agenda-title" and section 12 for "history-title".
            const QString prefix = section == 3 ? QStringLiteral("agenda") : QStringLiteral("history");
            QCOMPARE(transports->findChild<QLabel*>(prefix + QStringLiteral("-title"))->text(), title);
        } else if (auto* requests = h.find<CustomerRequestsPage>(pageName)) {
            QVERIFY(requests->showsDrafts());
            QCOMPARE(requests->findChild<QLabel*>(QStringLiteral("requests-title"))->text(), title);
        } else if (auto* confirmed = h.find<ConfirmedHistoryPage>(pageName)) {
            // The confirmed page contains a requests page, so its title has the same object name
            // as the drafts title. The drafts flag is what tells the two apart.
            QVERIFY(!confirmed->requests()->showsDrafts());
            QCOMPARE(confirmed->findChild<QLabel*>(QStringLiteral("requests-title"))->text(), title);
        } else if (auto* request = h.find<TabletRequest>(pageName)) {
            // The request screen opens on its list of agreed prices.
            QCOMPARE(request->findChild<QLabel*>(QStringLiteral("request-title"))->text(),
                     QStringLiteral("Preços combinados"));
        } else if (auto* finance = h.find<FinancePage>(pageName)) {
            QCOMPARE(finance->findChild<QLabel*>(QStringLiteral("finance-title"))->text(), title);
        } else if (auto* summary = h.find<SummaryPage>(pageName)) {
            QCOMPARE(summary->findChild<QLabel*>(QStringLiteral("summary-title"))->text(), title);
        } else if (auto* assistant = h.find<TavioPage>(pageName)) {
            // The assistant's page names itself in its own words, not the menu's.
            QCOMPARE(assistant->findChild<QLabel*>(QStringLiteral("tavio-title"))->text(),
                     TavioTexts(QStringLiteral("PT"))[TavioTexts::Key::title]);
        } else {
            QFAIL("the section shows no page of its own");
        }
        auto* menu = h.find<ClientMenu>(QStringLiteral("client-menu-dark"));
        // The menu's own record and the button's checked state are separate, and both have to
        // follow the click.
        QCOMPARE(menu->selected(), std::optional<int>(section));
        QVERIFY(h.menuEntry(key)->isChecked());
        QVERIFY(!h.menuEntry(QStringLiteral("settings"))->isChecked());
    }

    // Section 0 in a wide window shows the summary under the name "section-0" and marks Home,
    // although clicking Home opens section 1.
    void wideWindowAtSectionZeroShowsHomeWithHomeMarked()
    {
        Harness h(1200);
        QCOMPARE(h.shell->section(), 0);
        QVERIFY(h.shell->isWide());
        auto* home = h.find<SummaryPage>(QStringLiteral("section-0"));
        QVERIFY(home);
        QCOMPARE(home->findChild<QLabel*>(QStringLiteral("summary-title"))->text(), QStringLiteral("Início"));
        QVERIFY(h.menuEntry(QStringLiteral("home"))->isChecked());
        // Both arrangements name their page "section-0", so only the type shows that the narrow
        // menu is not there.
        QVERIFY(!h.find<MobileMenu>(QStringLiteral("section-0")));
    }

    void theFirstArrangementIsForTheSizeTheShellIsShownAt_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1200;
        QTest::newRow("narrow") << 600;
    }

    void theFirstArrangementIsForTheSizeTheShellIsShownAt()
    {
        QFETCH(int, width);
        // Taken from the shell's own limit, so the expectation follows if that limit moves.
        const bool wide = width >= Shell::wideWidth;
        // What the shell holds, looked at on every event it gets until it is on screen.
        bool sawNarrowLayout = false;
        bool sawWideLayout = false;
        auto shell = std::make_unique<Shell>(portugueseSession(), [] {}, [](const QString&) {});
        // Each flag stays true once set, so an arrangement that was built and thrown away before
        // the window appeared is still caught.
        const auto look = [&] {
            sawNarrowLayout = sawNarrowLayout || shell->findChild<MobileMenu*>() || shell->findChild<MobileNav*>();
            sawWideLayout = sawWideLayout || shell->findChild<TabletShell*>() || shell->findChild<SummaryPage*>();
        };
        // The constructor has already run before a filter can be installed, so its result is
        // inspected by hand.
        look();
        EventSpy spy(shell.get(), look);
        shell->resize(width, 760);
        // Qt holds back the resize event of a hidden widget until it is shown, so the filter
        // cannot be relied on for this step.
        look();
        shell->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        // Leaves time for work queued during showing, so a late rebuild would be seen too.
        QTest::qWait(20);
        look();

        // Exactly one arrangement may ever have existed: at 600 the narrow flag is true and the
        // wide one false, at 1200 the reverse.
        QCOMPARE(sawNarrowLayout, !wide);
        QCOMPARE(sawWideLayout, wide);
        QCOMPARE(shell->isWide(), wide);
        QVERIFY(shell->findChild<QWidget*>(QStringLiteral("section-0"))->isVisible());
    }

    void aSectionOpenedBeforeTheShellIsShownIsItsFirstPage()
    {
        auto shell = std::make_unique<Shell>(portugueseSession(), [] {}, [](const QString&) {});
        shell->open(3);
        QCOMPARE(shell->section(), 3);
        // Opening before the first show only sets the number. The page is built later, when the
        // width and so the arrangement are known.
        QVERIFY(!shell->findChild<QWidget*>(QStringLiteral("section-3")));
        shell->resize(1200, 760);
        shell->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        QVERIFY(shell->findChild<TransportHistoryPage*>(QStringLiteral("section-3"))->isVisible());
        // The home page must not have been made first and then replaced.
        QVERIFY(!shell->findChild<SummaryPage*>());
        QVERIFY(shell->findChild<QPushButton*>(QStringLiteral("menu-agenda"))->isChecked());
    }

    void menuHasEveryEntryInOrderWithHeadings()
    {
        Harness h(1200);
        auto* menu = h.find<ClientMenu>(QStringLiteral("client-menu-dark"));
        QCOMPARE(menu->width(), 260);
        QStringList shown;
        // Children come in the order they were added, which makes the list a check of order as
        // well as content. Objects that are neither buttons nor labels, such as a layout, are
        // passed over.
        for (QObject* child : menu->children()) {
            if (auto* button = qobject_cast<QPushButton*>(child))
                shown << button->objectName() + "=" + button->text();
            else if (auto* label = qobject_cast<QLabel*>(child))
                shown << label->text();
        }
        const QStringList expected = {
            "PRINCIPAL",
            "menu-home=Início",
            "menu-agenda=Agenda",
            "menu-request=Pedir transporte",
            "menu-drafts=Pesquisa de rascunhos",
            "menu-confirmed=Pedidos confirmados",
            "menu-history=Histórico",
            "menu-ai=Inteligência Artificial",
            "FACTURAÇÃO",
            "menu-statement=Conta Corrente",
            "menu-debt=Documentos em Dívida",
            "CONFIGURAÇÃO",
            "menu-settings=Definições",
            "menu-help=Como utilizar",
            "menu-logout=Sair",
        };
        // Comparing whole lists also fails on an extra entry or a heading in the wrong place.
        QCOMPARE(shown, expected);
    }

    void logoutEntryRunsLogout_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1200;
        QTest::newRow("narrow") << 600;
    }

    void logoutEntryRunsLogout()
    {
        QFETCH(int, width);
        Harness h(width);
        QTest::mouseClick(h.menuEntry(QStringLiteral("logout")), Qt::LeftButton);
        QCOMPARE(h.logouts, 1);
    }

    void crossingTheBreakpointKeepsTheSectionAndItsPage()
    {
        Harness h(1200);
        QTest::mouseClick(h.menuEntry(QStringLiteral("agenda")), Qt::LeftButton);
        // The QPointer turns null if the page is deleted, and comparing it with a new lookup
        // proves that the page was moved between arrangements and not rebuilt.
        const QPointer<QWidget> page = h.find(QStringLiteral("section-3"));
        QVERIFY(page);

        h.resize(800);
        QVERIFY(!h.shell->isWide());
        QCOMPARE(h.shell->section(), 3);
        QCOMPARE(h.find(QStringLiteral("section-3")), page.data());
        QVERIFY(page->isVisible());
        QVERIFY(h.shows(QStringLiteral("nav-agenda")));
        QVERIFY(h.find<QToolButton>(QStringLiteral("nav-agenda"))->isChecked());
        QVERIFY(!h.find<QToolButton>(QStringLiteral("nav-home"))->isChecked());
        // The wide menu and its frame must be gone, not merely hidden, or lookups by the shared
        // entry names could find the wrong menu.
        QVERIFY(!h.find(QStringLiteral("client-menu-dark")));
        QVERIFY(!h.find<TabletShell>(QStringLiteral("tablet-shell")));
        QVERIFY(h.shows(QStringLiteral("footer")));

        h.resize(1200);
        QVERIFY(h.shell->isWide());
        QCOMPARE(h.shell->section(), 3);
        QCOMPARE(h.find(QStringLiteral("section-3")), page.data());
        QVERIFY(page->isVisible());
        QVERIFY(h.shows(QStringLiteral("client-menu-dark")));
        QVERIFY(h.menuEntry(QStringLiteral("agenda"))->isChecked());
        // The same holds in the other direction: the bottom bar does not survive into the wide
        // arrangement.
        QVERIFY(!h.find(QStringLiteral("nav-home")));
        QVERIFY(h.shows(QStringLiteral("footer")));
    }

    void breakpointIsAt900Units_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("899") << 899 << false;
        QTest::newRow("900") << 900 << true;
    }

    void breakpointIsAt900Units()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        // Starts on the far side of the limit, so the resize has to cross it: 900 begins at 600
        // and must turn wide, 899 begins at 1200 and must turn narrow.
        Harness h(width == 900 ? 600 : 1200);
        h.resize(width);
        QCOMPARE(h.shell->isWide(), wide);
        QCOMPARE(h.shows(QStringLiteral("client-menu-dark")), wide);
        QCOMPARE(h.shows(QStringLiteral("mobile-nav")), !wide);
    }

    // Section 0 is the one section whose page depends on the width. The number stays 0 while the
    // page named "section-0" changes from the menu to the summary.
    void sectionZeroChangesPageWithTheLayout()
    {
        Harness h(600);
        QVERIFY(h.find<MobileMenu>(QStringLiteral("section-0")));
        QVERIFY(h.shows(QStringLiteral("client-menu-light")));
        QCOMPARE(h.find<QLabel>(QStringLiteral("menu-title"))->text(), QStringLiteral("Principal"));
        // The narrow menu is a page of its own and not the home section, so Home is not marked on
        // it.
        QVERIFY(!h.menuEntry(QStringLiteral("home"))->isChecked());

        h.resize(1000);
        QVERIFY(!h.find<MobileMenu>(QStringLiteral("section-0")));
        QVERIFY(h.find<SummaryPage>(QStringLiteral("section-0")));
        QCOMPARE(h.shell->section(), 0);
    }

    void narrowMenuOpensSections()
    {
        Harness h(600);
        QTest::mouseClick(h.menuEntry(QStringLiteral("history")), Qt::LeftButton);
        QCOMPARE(h.shell->section(), 12);
        QVERIFY(h.shows(QStringLiteral("section-12")));
        // Opening a section takes the menu page away; the More button then makes section 0 current
        // again.
        QVERIFY(!h.find(QStringLiteral("section-0")));

        QTest::mouseClick(h.find<QToolButton>(QStringLiteral("nav-more")), Qt::LeftButton);
        QCOMPARE(h.shell->section(), 0);
        QVERIFY(h.find<MobileMenu>(QStringLiteral("section-0")));
    }

    void theNarrowMenuKeepsTheAssistantUnderSettingsAndHelp_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("settings") << "settings";
        QTest::newRow("help") << "help";
    }

    // Going through the menu must not lose work. The assistant is set aside when the menu opens,
    // and closing settings or help returns to it and not to the menu, so the section goes from 6
    // to 0 and back to 6.
    void theNarrowMenuKeepsTheAssistantUnderSettingsAndHelp()
    {
        QFETCH(QString, entry);
        Harness h(600);
        h.shell->open(SectionPages::ai);
        QPointer<QWidget> assistant = h.find(QStringLiteral("section-6"));
        auto* question = h.find<QPlainTextEdit>(QStringLiteral("tavio-question"));
        QVERIFY(assistant && question);
        // Unsent text marks this particular page: a rebuilt one would have an empty field.
        question->setPlainText(QStringLiteral("Quantos transportes em março?"));

        QTest::mouseClick(h.find<QToolButton>(QStringLiteral("nav-more")), Qt::LeftButton);
        QVERIFY(h.find<MobileMenu>(QStringLiteral("section-0")));
        QTest::mouseClick(h.menuEntry(entry), Qt::LeftButton);
        // One wait serves both rows, since only the page named by the row can appear.
        QTRY_VERIFY(h.shell->findChild<Settings*>() || h.find(QStringLiteral("help-page")));
        // Sent to whatever has the focus, so the key has to travel the way a real press does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!h.shell->findChild<Settings*>() && !h.find(QStringLiteral("help-page")));

        // Back on the page as it was left.
        QVERIFY(assistant);
        QVERIFY(assistant->isVisible());
        QCOMPARE(h.shell->section(), SectionPages::ai);
        QCOMPARE(question->toPlainText(), QStringLiteral("Quantos transportes em março?"));
    }

    // The page behind the menu lives until a different section is opened. Opening the same section
    // shows it again; opening history deletes it.
    void theNarrowMenuKeepsThePageUntilAnotherSectionOpens()
    {
        Harness h(600);
        h.shell->open(SectionPages::ai);
        QPointer<QWidget> assistant = h.find(QStringLiteral("section-6"));
        QTest::mouseClick(h.find<QToolButton>(QStringLiteral("nav-more")), Qt::LeftButton);
        // Hidden but not deleted: the QPointer still holds the page.
        QVERIFY(assistant && !assistant->isVisible());
        // The same section again: the same page.
        h.shell->open(SectionPages::ai);
        QVERIFY(assistant && assistant->isVisible());
        // Another section: the kept page goes.
        QTest::mouseClick(h.find<QToolButton>(QStringLiteral("nav-more")), Qt::LeftButton);
        h.shell->open(SectionPages::history);
        // Waits, since the deletion may happen only when the event loop runs.
        QTRY_VERIFY(!assistant);
        QVERIFY(h.shows(QStringLiteral("section-12")));
    }

    // Home on the bar opens section 1 and not 0, because 0 is the menu here and belongs to the
    // More button. The account item opens the statement, section 4.
    void bottomBarOpensAndMarksItsSections_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("section");
        QTest::newRow("home") << "nav-home" << 1;
        QTest::newRow("request") << "nav-request" << 7;
        QTest::newRow("agenda") << "nav-agenda" << 3;
        QTest::newRow("account") << "nav-account" << 4;
    }

    void bottomBarOpensAndMarksItsSections()
    {
        QFETCH(QString, item);
        QFETCH(int, section);
        Harness h(600);
        // A new narrow shell is at section 0, so More is the marked item before the click.
        QVERIFY(h.find<QToolButton>(QStringLiteral("nav-more"))->isChecked());
        QTest::mouseClick(h.find<QToolButton>(item), Qt::LeftButton);
        QCOMPARE(h.shell->section(), section);
        QVERIFY(h.shows(QStringLiteral("section-") + QString::number(section)));
        QVERIFY(h.find<QToolButton>(item)->isChecked());
        QVERIFY(!h.find<QToolButton>(QStringLiteral("nav-more"))->isChecked());
    }

    // The request section needs the bar's space for itself; the footer stays in all four cases.
    void bottomBarIsHiddenOnlyInTheRequestSection_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("bar");
        QTest::newRow("menu") << 0 << true;
        QTest::newRow("agenda") << 3 << true;
        QTest::newRow("request") << 7 << false;
        QTest::newRow("history") << 12 << true;
    }

    void bottomBarIsHiddenOnlyInTheRequestSection()
    {
        QFETCH(int, section);
        QFETCH(bool, bar);
        Harness h(600);
        h.shell->open(section);
        QCOMPARE(h.shows(QStringLiteral("mobile-nav")), bar);
        QVERIFY(h.shows(QStringLiteral("footer")));
    }

    void requestPageBringsItsOwnBackControl()
    {
        Harness h(600);
        h.shell->open(7);
        // At this width section 7 is a different class from the one the wide window uses under the
        // same name.
        QVERIFY(h.find<MobileRequest>(QStringLiteral("section-7")));
        // With the bar hidden there is no More button, so the page's own control has to lead back
        // to the menu.
        auto* back = h.find<QToolButton>(QStringLiteral("request-back"));
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(h.shell->section(), 0);
        QVERIFY(h.shows(QStringLiteral("mobile-nav")));
    }

    // The third column is what back() returns. It is true only where there was something to go
    // back from: a narrow window away from the menu. Otherwise it returns false and the section
    // stays, as 3 does in the wide row.
    void backAction_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("consumed");
        QTest::addColumn<int>("after");
        QTest::newRow("narrow, agenda") << 600 << 3 << true << 0;
        QTest::newRow("narrow, request") << 600 << 7 << true << 0;
        QTest::newRow("narrow, history") << 600 << 12 << true << 0;
        QTest::newRow("narrow, menu") << 600 << 0 << false << 0;
        QTest::newRow("wide, agenda") << 1200 << 3 << false << 3;
    }

    void backAction()
    {
        QFETCH(int, width);
        QFETCH(int, section);
        QFETCH(bool, consumed);
        QFETCH(int, after);
        Harness h(width);
        h.shell->open(section);
        QCOMPARE(h.shell->back(), consumed);
        QCOMPARE(h.shell->section(), after);
        QVERIFY(h.shows(QStringLiteral("section-") + QString::number(after)));
    }

    void backKeysReturnToTheMenu_data()
    {
        // Key and modifiers travel as plain integers, which a data column takes without
        // registering a type, and are turned back into Qt's types at the key press.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier);
        QTest::newRow("back") << int(Qt::Key_Back) << int(Qt::NoModifier);
    }

    void backKeysReturnToTheMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Harness h(600);
        // focusWidget() is null while no window is active, and the key press below needs a real
        // target.
        QVERIFY(QTest::qWaitForWindowActive(h.shell.get()));
        QTest::mouseClick(h.menuEntry(QStringLiteral("agenda")), Qt::LeftButton);
        QCOMPARE(h.shell->section(), 3);
        // Puts the focus on the bar, outside the page, so the key has to work from anywhere in the
        // window and not only inside the section.
        h.find<QToolButton>(QStringLiteral("nav-agenda"))->setFocus();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(h.shell->section(), 0);
        QVERIFY(h.find<MobileMenu>(QStringLiteral("section-0")));
    }

    // The arrow keys only move the focus. A section opens on Return or Space, so the section is
    // not compared until one of those has been pressed.
    void menuIsUsableFromTheKeyboard()
    {
        Harness h(1200);
        QVERIFY(QTest::qWaitForWindowActive(h.shell.get()));
        QPushButton* home = h.menuEntry(QStringLiteral("home"));
        home->setFocus();
        QTest::keyClick(home, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), h.menuEntry(QStringLiteral("agenda")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), h.menuEntry(QStringLiteral("request")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), h.menuEntry(QStringLiteral("agenda")));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(h.shell->section(), 3);
        // The key goes straight to the entry given, without it having the focus first.
        QTest::keyClick(h.menuEntry(QStringLiteral("history")), Qt::Key_Space);
        QCOMPARE(h.shell->section(), 12);
        QCOMPARE(h.menuEntry(QStringLiteral("history"))->accessibleName(), QStringLiteral("Histórico"));
    }

    // Rows with two different widths matter most. Qt's default tab order follows creation, so a
    // page made at 600 comes before the menu that is made on widening to 1200, and the order has
    // to be set again for the menu to lead to the page. The backward row checks the same link from
    // the other end, and the last row checks that the order closes into a ring.
    void tabVisitsMenuPageFooterAndBarInThatOrder_data()
    {
        QTest::addColumn<int>("startWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QString>("to");
        QTest::newRow("wide: menu to the assistant") << 1200 << 1200 << 6 << "menu-logout" << false << "tavio-back";
        QTest::newRow("wide: page to footer") << 1200 << 1200 << 6 << "tavio-send" << false << "footer-privacy";
        QTest::newRow("wide: footer back to page") << 1200 << 1200 << 6 << "footer-privacy" << true << "tavio-send";
        QTest::newRow("wide: menu to the agenda") << 1200 << 1200 << 3 << "menu-logout" << false << "agenda-back";
        QTest::newRow("wide: menu to the drafts") << 1200 << 1200 << 8 << "menu-logout" << false << "requests-back";
        QTest::newRow("wide: menu to the confirmed requests")
            << 1200 << 1200 << 9 << "menu-logout" << false << "requests-back";
        QTest::newRow("wide: menu to page") << 1200 << 1200 << 7 << "menu-logout" << false << "request-back";
        QTest::newRow("page made before the menu") << 600 << 1200 << 7 << "menu-logout" << false << "request-back";
        QTest::newRow("narrow: menu to footer") << 600 << 600 << 0 << "menu-logout" << false << "footer-privacy";
        QTest::newRow("narrow: footer to bar") << 600 << 600 << 0 << "footer-mail" << false << "nav-home";
        QTest::newRow("narrow: bar wraps to menu") << 600 << 600 << 0 << "nav-more" << false << "menu-home";
    }

    void tabVisitsMenuPageFooterAndBarInThatOrder()
    {
        QFETCH(int, startWidth);
        QFETCH(int, width);
        QFETCH(int, section);
        QFETCH(QString, from);
        QFETCH(bool, backward);
        QFETCH(QString, to);
        Harness h(startWidth);
        QVERIFY(QTest::qWaitForWindowActive(h.shell.get()));
        // The section opens before the resize, so that in the row with two widths the page already
        // exists when the wide menu is made. With equal widths the resize changes nothing.
        h.shell->open(section);
        h.resize(width);
        QWidget* start = h.find(from);
        QVERIFY(start);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(QApplication::focusWidget());
        // Compared by object name, so the widget that really takes the focus must carry the name,
        // not a container around it.
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
    }

    void everyIconButtonHasAName_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("section");
        // Nine sections at two widths give eighteen rows, each named after its width and section
        // so that a failure points to one page.
        for (int section : {1, 3, 4, 5, 6, 7, 8, 9, 12}) {
            QTest::addRow("wide, section %d", section) << 1200 << section;
            QTest::addRow("narrow, section %d", section) << 600 << section;
        }
    }

    void everyIconButtonHasAName()
    {
        QFETCH(int, width);
        QFETCH(int, section);
        Harness h(width);
        h.shell->open(section);
        // Gives pages time to finish what they build after opening, so late buttons are included.
        QTest::qWait(50);
        // A button without text has nothing for a screen reader to speak unless it is given an
        // accessible name. Hidden buttons are skipped, and the failure message gathers names and
        // the tooltip because such a button is hard to identify otherwise.
        for (QAbstractButton* button : h.shell->findChildren<QAbstractButton*>()) {
            // A line edit's own clear button is part of the field.
            if (button->isVisible() && button->text().trimmed().isEmpty()
                && QLatin1String(button->metaObject()->className()) != QLatin1String("QLineEditIconButton"))
                QVERIFY2(!button->accessibleName().isEmpty(),
                         qPrintable(button->objectName() + QLatin1Char(' ') + button->metaObject()->className() + QLatin1Char(' ')
                                    + button->toolTip() + QLatin1Char(' ') + (button->parentWidget() ? button->parentWidget()->objectName() : QString())));
        }
    }

    void refreshAndFindKeysActOnThePageInFront()
    {
        // Must exist before the shell, so that the history page's first request already goes to
        // the fake server.
        PlatformFixture fixture;
        // Every request without an answer of its own gets an empty but valid reply, so each load
        // ends and the refresh button becomes usable again.
        fixture.server->setFallback({200, {{"Content-Type", "text/xml; charset=utf-8"}}, soapReply(""), 0, {}, 0});
        Harness h(1200);
        QVERIFY(QTest::qWaitForWindowActive(h.shell.get()));
        h.shell->open(12);
        auto* refresh = h.find<QToolButton>(QStringLiteral("history-refresh"));
        QVERIFY(refresh);
        // A disabled button gives no click, so each key press waits until the previous load has
        // ended.
        QTRY_VERIFY(refresh->isEnabled());
        // Counting clicks on the button shows that the keys go through it and do not start a load
        // of their own.
        QSignalSpy clicks(refresh, &QToolButton::clicked);
        QTest::keyClick(h.shell.get(), Qt::Key_F5);
        QCOMPARE(clicks.count(), 1);
        QTRY_VERIFY(refresh->isEnabled());
        QTest::keyClick(h.shell.get(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(clicks.count(), 2);
        // The search field is waited for as well, because the next key has to move the focus into
        // it.
        QTRY_VERIFY(refresh->isEnabled() && h.shows(QStringLiteral("history-search")));

        QTest::keyClick(h.shell.get(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), h.find(QStringLiteral("history-search")));

        // With the help on top, the keys do nothing to the page below.
        QTest::mouseClick(h.menuEntry(QStringLiteral("help")), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(clicks.count(), 2);
    }

    void helpOpensOnTopAndClosesBackToTheSection_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("back button") << false;
        QTest::newRow("escape") << true;
    }

    void helpOpensOnTopAndClosesBackToTheSection()
    {
        QFETCH(bool, byKey);
        Harness h(1200);
        QVERIFY(QTest::qWaitForWindowActive(h.shell.get()));
        QTest::mouseClick(h.menuEntry(QStringLiteral("agenda")), Qt::LeftButton);
        QTest::mouseClick(h.menuEntry(QStringLiteral("help")), Qt::LeftButton);

        auto* help = h.find<HelpPage>(QStringLiteral("help-page"));
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->findChild<QLabel*>(QStringLiteral("help-title"))->text(), QStringLiteral("Como utilizar"));
        // Help hides the section's page but does not replace it, and the section number stays 3
        // throughout.
        QVERIFY(!h.shows(QStringLiteral("section-3")));
        QCOMPARE(h.shell->section(), 3);

        if (byKey)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(help->findChild<QToolButton*>(QStringLiteral("help-back")), Qt::LeftButton);
        // Closing removes the help page altogether, possibly a little later, hence the wait.
        QTRY_VERIFY(!h.find(QStringLiteral("help-page")));
        QVERIFY(h.shows(QStringLiteral("section-3")));
        QCOMPARE(h.shell->section(), 3);
    }

    void settingsOpensOnTopAndClosesBackToTheSection()
    {
        Harness h(1200);
        QVERIFY(QTest::qWaitForWindowActive(h.shell.get()));
        h.shell->open(12);
        QTest::mouseClick(h.menuEntry(QStringLiteral("settings")), Qt::LeftButton);
        // Found by type and held in a QPointer, which becomes null when closing deletes the page.
        QPointer<Settings> settings = h.shell->findChild<Settings*>();
        QVERIFY(settings && settings->isVisible());
        QCOMPARE(h.shell->section(), 12);
        // Settings covers the menu as well as the page; the entry still exists but cannot be seen.
        QVERIFY(!h.menuEntry(QStringLiteral("settings"))->isVisible());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!settings);
        QVERIFY(h.shows(QStringLiteral("section-12")));
        QVERIFY(h.menuEntry(QStringLiteral("history"))->isChecked());
    }

    void closingSettingsOrHelpLeavesTheFocusWhereTheNextKeyKeepsThePage_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("settings") << "settings";
        QTest::newRow("help") << "help";
    }

    // Opening a page on top can take the focus from the menu entry that was pressed. If the focus
    // then landed on Home after closing, the next Space would leave the assistant without the user
    // meaning it.
    void closingSettingsOrHelpLeavesTheFocusWhereTheNextKeyKeepsThePage()
    {
        QFETCH(QString, entry);
        Harness h(1200);
        QVERIFY(QTest::qWaitForWindowActive(h.shell.get()));
        h.shell->open(SectionPages::ai);
        QPointer<QWidget> assistant = h.find(QStringLiteral("section-6"));
        QVERIFY(assistant);

        // By keyboard: the menu entry, Space, then Escape to close the page on top.
        h.menuEntry(entry)->setFocus(Qt::TabFocusReason);
        // Opened by key and not by mouse, so that the entry has the focus at the moment it is
        // covered.
        QTest::keyClick(h.menuEntry(entry), Qt::Key_Space);
        QTRY_VERIFY(h.shell->findChild<Settings*>() || h.find(QStringLiteral("help-page")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!h.shell->findChild<Settings*>() && !h.find(QStringLiteral("help-page")));
        QVERIFY(h.shows(QStringLiteral("section-6")));

        // The next Space does not leave the assistant's page.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        QVERIFY2(focused != h.menuEntry(QStringLiteral("home")), "the focus fell on to Home");
        // Whatever has the focus is pressed. If that is the same entry again, settings or help
        // reopens, and the Escape that follows closes it; if nothing opened, Escape leaves a wide
        // window's section as it is.
        QTest::keyClick(focused, Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!h.shell->findChild<Settings*>() && !h.find(QStringLiteral("help-page")));
        QCOMPARE(h.shell->section(), SectionPages::ai);
        QVERIFY(assistant);
        QVERIFY(assistant->isVisible());
    }

    void languageChangeRelabelsAtOnce_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 1200;
        QTest::newRow("narrow") << 600;
    }

    // The texts are compared straight after the call, without waiting, so the change has to be
    // complete when changeLanguage() returns. Entries are looked up again each time, so no pointer
    // from before the change is used.
    void languageChangeRelabelsAtOnce()
    {
        QFETCH(int, width);
        Harness h(width);
        QCOMPARE(h.menuEntry(QStringLiteral("home"))->text(), QStringLiteral("Início"));

        h.shell->changeLanguage(QStringLiteral("en-GB"));
        QCOMPARE(h.menuEntry(QStringLiteral("home"))->text(), QStringLiteral("Home"));
        QCOMPARE(h.menuEntry(QStringLiteral("logout"))->text(), QStringLiteral("Sign out"));
        QCOMPARE(h.find<QPushButton>(QStringLiteral("footer-privacy"))->text(),
                 QStringLiteral("Data protection and privacy"));
        // The language has two forms: the session stores the short code GB, while the callback
        // receives en-GB.
        QCOMPARE(h.shell->session().value("Lingua"), std::optional<QString>("GB"));
        QCOMPARE(h.shell->session().value("Entity"), std::optional<QString>("812"));
        QCOMPARE(h.languages, QStringList{"en-GB"});
    }

    void languageChangeKeepsTheSectionAndThePageOnTop()
    {
        Harness h(1200);
        h.shell->open(5);
        // Number 11 is the help page. It opens on top, so the section remains 5, as the comparison
        // after the language change shows.
        h.shell->open(11);
        auto* finance = h.find<FinancePage>(QStringLiteral("section-5"));
        QVERIFY(finance);
        h.shell->changeLanguage(QStringLiteral("fr-FR"));
        QCOMPARE(h.shell->section(), 5);
        QVERIFY(h.find(QStringLiteral("help-page"))->isVisible());
        // The finance page follows the new language itself and is not rebuilt.
        QCOMPARE(h.find<FinancePage>(QStringLiteral("section-5")), finance);
        // The expected title comes from the French text table and not from a literal, so the test
        // checks the language followed and not the wording.
        QCOMPARE(finance->findChild<QLabel*>(QStringLiteral("finance-title"))->text(),
                 FinanceTexts(QStringLiteral("FR"))[FinanceTexts::Key::debt]);
    }

    // A session given from outside relabels the shell as a language change does, but it is not
    // reported back through the language callback, since the caller already knows it.
    void setSessionRelabelsAndKeepsTheSection()
    {
        Harness h(600);
        h.shell->open(3);
        StringMap english = portugueseSession();
        english.set("Lingua", "GB");
        h.shell->setSession(english);

        QCOMPARE(h.shell->section(), 3);
        QVERIFY(h.shows(QStringLiteral("section-3")));
        QCOMPARE(h.find<QToolButton>(QStringLiteral("nav-home"))->text(), QStringLiteral("Home"));
        QVERIFY(h.find<QToolButton>(QStringLiteral("nav-agenda"))->isChecked());
        // The whole session is taken over, not just its language.
        QCOMPARE(h.shell->session(), english);
        QVERIFY(h.languages.isEmpty());
    }

    void sessionWithoutLanguageShowsPortuguese()
    {
        StringMap session = portugueseSession();
        StringMap withoutLanguage;
        // Copies every entry but the language, so the session lacks the key entirely and does not
        // hold an empty value.
        for (const auto& [key, value] : session) {
            if (key != "Lingua")
                withoutLanguage.set(key, value);
        }
        Harness h(1200, withoutLanguage);
        QCOMPARE(h.menuEntry(QStringLiteral("home"))->text(), QStringLiteral("Início"));
        QCOMPARE(h.menuEntry(QStringLiteral("settings"))->text(), QStringLiteral("Definições"));
        QCOMPARE(h.find<QPushButton>(QStringLiteral("footer-privacy"))->text(),
                 QStringLiteral("Proteção de Dados e Privacidade"));
        // Portuguese is only used for display; the shell must not write its choice into the
        // session.
        QVERIFY(!h.shell->session().contains("Lingua"));
    }
};

QTEST_MAIN(TestShell)
#include "test_shell.moc"
