#pragma once

#include "core/string_map.h"
#include "request_rows.h"
#include "core/filtered_rows.h"
#include "widgets/filtered_list_model.h"

#include <memory>
#include <vector>

// The customer's requests of one view (drafts or confirmed) as a table, narrowed
// by the free-text search and, in the confirmed view, the transport number and
// document. Rows keep the service's order; a keystroke costs one pass over
// texts prepared when the rows arrived.
class RequestListModel : public FilteredListModel {
    Q_OBJECT

public:
    enum class Column { number, origin, destination, cargo, quantity, guide, status, actions };
    static constexpr int columns = int(Column::actions) + 1;

    struct Filter {
        QString query;  // trimmed, lower case; in the row's values joined by spaces
        QString number; // the OS field as typed
        QString guide;  // the guide field as typed

        bool operator==(const Filter&) const = default;
    };

    // Each row's status word and actions, by place among all rows.
    struct RowFacts {
        std::vector<ClientTexts::Key> statuses;
        std::vector<std::vector<RequestRows::Action>> actions;
    };
    // Rows with their search texts, facts and the rows a filter shows, made on any thread.
    struct Prepared {
        FilteredRows<StringMap>::Shared rows;
        std::shared_ptr<const RowFacts> facts;
        Filter filter; // the filter `shown` was made for
        std::vector<int> shown;
    };

    explicit RequestListModel(bool showDrafts, QObject* parent = nullptr);
    // A long list is freed on the thread pool, so leaving it never holds up the window.
    ~RequestListModel() override;

    static Prepared prepare(std::vector<StringMap> rows, bool showDrafts, const Filter& filter);
    // Prepared rows in place of the old ones, which are freed on the thread pool.
    void setPrepared(Prepared prepared);
    void setRows(std::vector<StringMap> rows);
    void setFilter(const Filter& filter);
    const Filter& filter() const { return current; }
    // Status words and headings follow the page's language.
    void setLingua(const QString& lingua);
    // While a draft is being cancelled its continue and cancel actions are off.
    void setCancelling(bool cancelling);

    bool showsDrafts() const { return drafts; }
    bool isCancelling() const { return cancelling; }
    const QString& language() const { return lingua; }

    // Every row of the reply, shown or not.
    const std::vector<StringMap>& allRows() const { return rows.all(); }
    // A shown row, its status word and its actions.
    const StringMap& row(int shown) const;
    QString statusText(int shown) const;
    const std::vector<RequestRows::Action>& actions(int shown) const;
    // Whether an action of a shown row can be used now.
    bool isEnabled(RequestRows::Action action) const;

    // Whether a row passes the view and the filter; haystack is the row's values
    // joined by single spaces, in lower case.
    static bool passes(const StringMap& row, const QString& haystack, const Filter& filter, bool showDrafts);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void applyFilter() override;
    int shownCount() const override { return rows.shownCount(); }
    std::size_t itemCount() const override { return rows.all().size(); }
    FilterWork filterWork() const override;
    void show(std::vector<int> places) override { rows.show(std::move(places)); }
    QString cellText(int shown, Column column) const;

    const bool drafts;
    QString lingua = QStringLiteral("PT");
    bool cancelling = false;
    FilteredRows<StringMap> rows;
    std::shared_ptr<const RowFacts> facts = std::make_shared<const RowFacts>();
    Filter current;
};
