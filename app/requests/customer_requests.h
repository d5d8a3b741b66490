#pragma once

#include "widgets/page_opener.h"
#include "widgets/session_page.h"
#include "core/string_map.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class Breakpoints;
class MessageBar;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;
class QToolButton;
class RequestActionDelegate;
class RequestListModel;

// The customer's transport requests in one of two views. The drafts view lists
// requests saved and never submitted, each of which can be continued in the
// request form or cancelled; the confirmed view lists submitted requests the
// carrier has not rejected, with number and document filters, and opens the
// detail of a request's transport on top of the shell.
class CustomerRequestsPage : public QWidget, public SessionPage {
    Q_OBJECT

public:
    // The list is a table from this width of the list area, cards below it.
    static constexpr int tableWidth = 700;

    CustomerRequestsPage(StringMap session, std::function<void()> onBack, bool showDrafts, PageOpener openOnTop,
                         QWidget* parent = nullptr);

    // Another Lingua reads the requests again in that language; the fields stay.
    void setSession(const StringMap& session) override;

    // Reads the requests again; answers of earlier reads are dropped.
    QCoro::Task<void> reload();
    // The status word of a row in the page's language.
    QString status(const StringMap& row) const;
    // Asks, then cancels a draft and reads the list again; nothing while
    // another cancellation runs or for a row that is not a draft.
    QCoro::Task<void> cancel(StringMap row);
    // Opens the request form on a draft on top of the shell; the list is read
    // again when that page closes.
    void continueDraft(const StringMap& row);
    // Opens the detail of a transport on top of the shell; one at a time.
    void openTransport(const QString& transport);
    // The "search" and "clear" buttons.
    void search();
    void clearFilters();

    bool showsDrafts() const { return drafts; }
    bool isLoading() const { return loading; }
    bool hasFailed() const { return failed; }
    bool isCancelling() const { return cancelling; }
    QString searchQuery() const { return query; }
    const RequestListModel* list() const { return model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString lingua() const;
    QWidget* buildFilters();
    QWidget* buildList();
    void retranslate();
    void applyFilter();
    void showBody();
    void setCancelling(bool value);
    void runAction(int shown, int action);
    void fitColumns();

    StringMap session;
    std::function<void()> onBack;
    const bool drafts;
    PageOpener openOnTop;

    QString query;
    // Set while "clear" empties the fields, so that the list is filtered once, after.
    bool clearing = false;
    bool loading = false;
    bool failed = false;
    bool cancelling = false;
    int generation = 0;
    QPointer<QWidget> detailPage;
    QPointer<QWidget> draftPage;

    RequestListModel* model = nullptr;
    QToolButton* backButton = nullptr;
    QLabel* title = nullptr;
    QToolButton* refreshButton = nullptr;

    QLabel* numberCaption = nullptr;
    QLabel* guideCaption = nullptr;
    QLabel* searchCaption = nullptr;
    QLineEdit* numberField = nullptr;
    QLineEdit* guideField = nullptr;
    QLineEdit* searchField = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* searchButton = nullptr;

    QStackedWidget* body = nullptr;
    QWidget* loadingPane = nullptr;
    QLabel* errorLabel = nullptr;
    QLabel* emptyLabel = nullptr;
    QTableView* table = nullptr;
    QListView* cards = nullptr;
    Breakpoints* listWidth = nullptr;
    MessageBar* messageBar = nullptr;
};
