#pragma once

#include "widgets/page_opener.h"
#include "core/string_map.h"
#include "transports/summary_read.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AppFooter;
class Breakpoints;
class MobileNav;
class PageStack;
class QVBoxLayout;
class TabletShell;
class TransportStatusWatcher;

// The frame shown while a user is signed in. It hosts one section page at a
// time and the ways to move between sections: on a window at least 900 units
// wide a dark side menu beside the page; on a narrower one the page alone with a
// bottom bar, the full menu being section 0. The footer runs along the bottom.
// Settings and help open on top of it and return to the section below.
//
// Crossing 900 units re-arranges the same page into the other layout; only
// section 0 changes page (the home page when wide, the full menu when narrow).
// Nothing is arranged before the shell first learns its size (its first resize
// event, sent as it is first shown), so a shell shown wide never makes the
// narrow parts, nor the other way round.
class Shell : public QWidget {
    Q_OBJECT

public:
    static constexpr int wideWidth = 900;
    static constexpr int settingsSection = 10;
    static constexpr int helpSection = 11;
    static constexpr int lastSection = 12;

    // homeRead: the home page's figures, already asked for (the sign-in starts
    // the read before the shell is built); the first home page awaits that read
    // instead of asking again. A shell that first shows the menu drops it.
    Shell(StringMap session, std::function<void()> onLogout, std::function<void(const QString&)> onLanguage,
          std::unique_ptr<SummaryRead> homeRead = nullptr, QWidget* parent = nullptr);

    // Whether a shell this wide, opened on that section, first shows the home
    // page: section 0 is the home page when wide and the menu when narrow; any
    // other section shows its own page (the home page for 1) in both layouts.
    static bool opensOnHomePage(int width, int section = 0);

    // The record handed to every page: the one the shell was given, with
    // "Lingua" replaced by the language chosen in the settings page, if any.
    StringMap session() const;
    // A new record from the root (after a language change, for one). Everything
    // is labelled again; the section and any page open on top stay.
    void setSession(const StringMap& session);

    // 10 opens the settings page on top, 11 the help page; any other number
    // becomes the section shown. Called before the shell is first shown, it
    // chooses the section the shell opens on (the sign-in's remembered one).
    void open(int section);
    // A language picked in the settings page: applied here at once, then passed
    // to the root.
    void changeLanguage(const QString& code);

    int section() const { return current; }
    // The section page in place, under any page on top (0 to lastSection; 0
    // is the narrow menu or the wide home page): what a sign-out or a quit
    // leaves for the next sign-in.
    int shownSection() const;
    bool isWide() const;

    // The back action of the system: a page with steps of its own (the request
    // screen) goes back one step; otherwise, on a narrow window, any section but
    // 0 returns to the menu (section 0). Consumed: true; left to the system: false.
    bool back();

    // Follows the transports' statuses while the notifications are switched on.
    TransportStatusWatcher* transportWatcher() const { return noticeWatcher; }
    // Brings the window forward and opens a transport's detail on top (a
    // clicked notification).
    void openTransport(const QString& transport);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Tab and Shift+Tab visit the parts in reading order (menu, page, footer,
    // bottom bar), whatever order they were made in.
    bool focusNextPrevChild(bool next) override;

private:
    // The page the user sees: the one on top, or the section's page.
    QWidget* front() const;
    void refreshFront();
    void findInFront();
    QString lingua() const;
    std::function<void(int)> opener();
    PageOpener onTop();
    // Pushes a page made by make, which receives the action closing it.
    void pushOnTop(const std::function<QWidget*(std::function<void()> close)>& make);
    std::function<void()> logout();

    void arrange();
    void showSection();
    void relabel();
    QWidget* makePage();
    void openSettings();
    void openHelp();
    void closeTop(const QPointer<QWidget>& page);
    void systemBack();
    QList<QWidget*> focusParts() const;
    // Applies the stored notification switch and interval to the watcher.
    void followNoticeSettings();

    StringMap record;
    std::unique_ptr<SummaryRead> homeRead;
    std::optional<QString> languageOverride;
    std::function<void()> onLogout;
    std::function<void(const QString&)> onLanguage;
    int current = 0;
    // False until the size is known: nothing is made for a width the shell never has.
    bool arranged = false;

    PageStack* stack = nullptr;
    QWidget* frame = nullptr;
    QVBoxLayout* column = nullptr;
    Breakpoints* breakpoints = nullptr;
    TabletShell* tablet = nullptr;
    MobileNav* nav = nullptr;
    AppFooter* footer = nullptr;
    QWidget* page = nullptr;
    int pageSection = -1;
    // The section page under the narrow menu, kept until another section opens.
    QPointer<QWidget> parked;
    int parkedSection = -1;
    bool pageWide = false;
    TransportStatusWatcher* noticeWatcher = nullptr;
};
