#pragma once

#include "service/combined_price.h"
#include "combined_price_model.h"
#include "widgets/session_page.h"
#include "core/string_map.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class Breakpoints;
class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QTableView;

// The customer's agreed prices, to choose the one a transport request starts
// from. The prices can be narrowed by origin, destination and cargo dropdowns
// and by free text; a wide list is a table with a "choose" button per line, a
// narrow one a list of cards. The chosen price goes to onSelect.
//
// Parts, by object name: "combined-loading", "combined-error-view" (with
// "combined-error" and "combined-retry"), "combined-empty", the dropdowns
// "combined-origin", "combined-destination", "combined-cargo", the field
// "combined-search" (its refresh action "combined-refresh"), "combined-count",
// "combined-clear", "combined-no-results", "combined-table" and the card list
// "combined-results". A card or table line answers CombinedPriceModel::keyRole
// with "combined-row-" and its number.
class CombinedPriceList : public QWidget, public SessionPage {
    Q_OBJECT

public:
    // The results are a table from this width, cards below it.
    static constexpr int tableWidth = 650;
    // The four filters stand in one row only when the width is more than this.
    static constexpr int filtersInRowAbove = 650;

    CombinedPriceList(StringMap session, std::function<void(const CombinedPrice&)> onSelect,
                      QWidget* parent = nullptr);

    // Another Lingua clears the cargo choice (cargo texts come back in the new
    // language) and fetches again; the other choices and the search text stay.
    void setSession(const StringMap& session) override;

    // Fetches the prices again; the choices and the search text stay. Answers of
    // earlier fetches are dropped.
    QCoro::Task<void> reload();
    // Resets the three dropdowns to "all"; the search text stays.
    void clearFilters();
    // Hands a shown price to onSelect.
    void choose(int shown);

    bool isLoading() const { return loading; }
    bool hasFailed() const { return failed; }
    const CombinedPriceModel* prices() const { return model; }
    const CombinedPriceModel::Filter& filter() const { return model->filter(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Column = CombinedPriceModel::Column;

    // One dropdown and the filter it sets.
    struct Dropdown {
        Column column;
        QLabel* caption = nullptr;
        QComboBox* box = nullptr;
    };

    QString lingua() const;
    QWidget* buildErrorView();
    QWidget* buildFilters();
    QWidget* buildCountLine();
    QWidget* buildResults();
    void retranslate();
    void rebuildDropdown(const Dropdown& dropdown);
    void pick(Column column, const std::optional<QString>& value);
    void showResults();
    void arrange();
    void fitColumns();
    std::optional<QString>& filterOf(Column column, CombinedPriceModel::Filter& filter) const;

    StringMap session;
    std::function<void(const CombinedPrice&)> onSelect;
    bool loading = false;
    bool failed = false;
    int generation = 0;
    std::optional<bool> oneRow;

    CombinedPriceModel* model = nullptr;
    QStackedWidget* body = nullptr;
    QWidget* loadingPane = nullptr;
    QWidget* errorView = nullptr;
    QLabel* errorLabel = nullptr;
    QPushButton* retryButton = nullptr;
    QLabel* emptyLabel = nullptr;
    QWidget* content = nullptr;

    QGridLayout* filterGrid = nullptr;
    std::array<QWidget*, 4> filterBoxes{};
    std::array<Dropdown, 3> dropdowns{};
    QLabel* searchCaption = nullptr;
    QLineEdit* searchField = nullptr;
    QAction* refreshAction = nullptr;
    QLabel* countLabel = nullptr;
    QPushButton* clearButton = nullptr;

    QStackedWidget* results = nullptr;
    QLabel* noResultsLabel = nullptr;
    QTableView* table = nullptr;
    QListView* cards = nullptr;
    Breakpoints* widths = nullptr;
};
