#pragma once

#include "widgets/session_page.h"
#include "core/string_map.h"
#include "finance_grid_model.h"

#include <QCoroTask>
#include <QDate>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class FinanceGrid;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The default first date of the finance page: the same day three months back
// (statement) or two years back (outstanding documents), cut to the end of a
// shorter month.
QDate financeStart(QDate now, bool debt);

// The customer's current-account statement (debt false) or outstanding
// documents (debt true): a filter card (dates, address, search), a summary line
// and the finance grid, with printable copies opened in the browser. Only
// level-7 customers see data; everyone else gets a notice and no request.
class FinancePage : public QWidget, public SessionPage {
    Q_OBJECT

public:
    FinancePage(StringMap session, bool debt, std::function<void()> onBack, QWidget* parent = nullptr);

    // A new session record: another Lingua reloads both lists, filters kept.
    void setSession(const StringMap& session) override;

    // Checks the dates and reads the list; a newer call makes older answers void.
    QCoro::Task<void> load();
    QCoro::Task<void> loadAddresses();
    // Lets the user choose the first (true) or last (false) date.
    void pick(bool first);
    // Opens the printable copy of a row in the browser, one at a time.
    QCoro::Task<void> printRow(StringMap row);

    bool isLoading() const { return loading; }
    const std::vector<StringMap>& rows() const { return *shownRows; }

    // The number of rows that are real documents (a positive Documento).
    static qint64 documentCount(const std::vector<StringMap>& rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString lingua() const;
    bool allowed() const;
    void buildFilters(QWidget* card);
    void retranslate();
    void fillAddresses();
    void refresh();
    // Writes the rows shown, as shown, to a CSV file the user chooses.
    void exportList();
    // The grid shows a list of rows (not an error, a refused range or a load).
    bool showsRows() const;

    StringMap session;
    const bool debt;
    std::function<void()> onBack;

    // The empty list, shared.
    static FinanceGridModel::Rows noRows();

    FinanceGridModel::Rows shownRows = noRows();
    qint64 shownDocuments = 0; // documentCount(*shownRows)
    std::vector<StringMap> addressRows;
    QString address = QStringLiteral("%");
    std::optional<QString> error;
    bool loading = false;
    bool addressesFailed = false;
    std::optional<QString> printing;
    int generation = 0;

    QToolButton* backButton = nullptr;
    QLabel* title = nullptr;
    QToolButton* refreshButton = nullptr;
    QStackedWidget* body = nullptr;
    QLabel* deniedLabel = nullptr;
    QLabel* startLabel = nullptr;
    QLabel* endLabel = nullptr;
    QLabel* addressLabel = nullptr;
    QLineEdit* startField = nullptr;
    QLineEdit* endField = nullptr;
    QComboBox* addressBox = nullptr;
    QPushButton* searchButton = nullptr;
    QPushButton* addressRetry = nullptr;
    QStackedWidget* content = nullptr;
    QWidget* loadingPane = nullptr;
    QWidget* errorPane = nullptr;
    QLabel* errorLabel = nullptr;
    QPushButton* retryButton = nullptr;
    QLabel* emptyLabel = nullptr;
    QWidget* rowsPane = nullptr;
    QLabel* summary = nullptr;
    FinanceGrid* grid = nullptr;
    QToolButton* exportButton = nullptr;
    MessageBar* messageBar = nullptr;
};
