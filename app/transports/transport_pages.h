#pragma once

#include "widgets/page_opener.h"
#include "widgets/session_page.h"
#include "core/string_map.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class Breakpoints;
class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class MessageBar;
class RetryPane;
class TransportListModel;

// The customer's transports between two dates, in two modes. The agenda shows
// a month beside a calendar and narrows to a chosen day; the history has a date
// range with number, document, status and free-text filters and starts on the
// completed transports. Any transport opens its detail on top of the shell.
class TransportHistoryPage : public QWidget, public SessionPage {
    Q_OBJECT

public:
    // The list is a table from this width, cards below it.
    static constexpr int tableWidth = 700;
    // The agenda's calendar stands beside the list from this page width, above
    // it from this page height, and is otherwise replaced by a date button.
    static constexpr int calendarBesideWidth = 780;
    static constexpr int calendarAboveHeight = 520;

    TransportHistoryPage(StringMap session, std::function<void()> onBack, bool agenda, QString initialStatus,
                         PageOpener openOnTop, QWidget* parent = nullptr);

    // Another Lingua reads the range again in that language; filters stay.
    void setSession(const StringMap& session) override;

    // Reads the range again; answers of earlier reads are dropped.
    QCoro::Task<void> reload();
    // History: lets the user choose the first (true) or last (false) date.
    void pick(bool first);
    // Agenda on a small window: lets the user choose a day, and with it a month.
    void pickDay();
    // Agenda: shows one day of the month, or the whole month.
    void chooseDay(std::optional<QDate> day);
    // Agenda: another month of the calendar is read.
    void showMonth(int year, int month);
    // History: the "search" button and "clear filters".
    void search();
    void clearFilters();
    // Pushes the detail of a transport; one at a time.
    void openDetail(const QString& transport);

    QDate start() const { return first; }
    QDate end() const { return last; }
    std::optional<QDate> day() const { return chosenDay; }
    QString statusFilter() const { return status; }
    bool isLoading() const { return loading; }
    bool hasFailed() const { return failed; }
    const TransportListModel* list() const { return model; }

    // The first range of a mode on a day: the agenda's month, or from the same
    // day three months back (rolling over like a calendar date) to tomorrow.
    static std::pair<QDate, QDate> initialRange(QDate today, bool agenda);

    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class CalendarPlace { beside, above, button };

    QString lingua() const;
    QWidget* buildFilters();
    QWidget* buildPeriodLine();
    QWidget* buildList();
    void retranslate();
    // Each status of the rows with the last row that has it, in order of first appearance.
    static std::vector<std::pair<QString, StringMap>> statusRowsOf(const std::vector<StringMap>& rows);
    void rebuildStatusBox();
    void applyFilter();
    // The list, or the empty text when no row passes.
    void showList();
    void showPeriod();
    void arrangeCalendar();
    void setRange(QDate start, QDate end);
    void openRow(int shown);
    void fitColumns();
    void nameCalendarArrows();
    void markChosenDay();
    // Writes the rows shown, as shown, to a CSV file the user chooses.
    void exportList();

    StringMap session;
    std::function<void()> onBack;
    const bool agenda;
    const QString initialStatus;
    PageOpener openOnTop;

    QDate first;
    QDate last;
    std::optional<QDate> chosenDay;
    QString query;
    QString number;
    QString guide;
    QString status;
    // Set while "clear" empties the fields, so that the list is filtered once, after.
    bool clearing = false;
    std::vector<std::pair<QString, StringMap>> statusRows; // see statusRowsOf()
    bool loading = false;
    bool failed = false;
    int generation = 0;
    QPointer<QWidget> detailPage;

    TransportListModel* model = nullptr;
    QToolButton* backButton = nullptr;
    QLabel* title = nullptr;
    QToolButton* refreshButton = nullptr;
    QWidget* area = nullptr;
    QStackedWidget* body = nullptr;
    QWidget* loadingPane = nullptr;
    RetryPane* errorPane = nullptr;
    QToolButton* exportButton = nullptr;
    MessageBar* messageBar = nullptr;
    QWidget* content = nullptr;

    // Agenda
    QFrame* calendarCard = nullptr;
    QCalendarWidget* calendar = nullptr;
    QPushButton* dayButton = nullptr;
    QLabel* periodLabel = nullptr;
    QPushButton* allButton = nullptr;
    std::optional<CalendarPlace> calendarPlace;
    bool movingCalendar = false;

    // History
    QPushButton* startButton = nullptr;
    QPushButton* endButton = nullptr;
    QLabel* numberCaption = nullptr;
    QLabel* guideCaption = nullptr;
    QLabel* statusCaption = nullptr;
    QLabel* searchCaption = nullptr;
    QLineEdit* numberField = nullptr;
    QLineEdit* guideField = nullptr;
    QComboBox* statusBox = nullptr;
    QLineEdit* searchField = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* searchButton = nullptr;

    QStackedWidget* listStack = nullptr;
    QLabel* emptyLabel = nullptr;
    QTableView* table = nullptr;
    QListView* cards = nullptr;
    Breakpoints* listWidth = nullptr;
};
