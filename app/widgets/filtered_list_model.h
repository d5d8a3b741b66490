#pragma once

#include "core/filtered_rows.h"
#include "service/off_thread.h"

#include <QAbstractTableModel>
#include <QCoroTask>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A table model over the rows of a long list, of which a filter shows some
// (their rows and search texts kept in a FilteredRows). The agenda and history,
// the requests and the agreed prices derive from it: each says how its rows
// pass, this runs the filter as one model reset and counts the shown rows.
//
// A model that can filter elsewhere (filterWork()) has lists longer than
// filterHereLimit filtered on the thread pool: the shown rows change with one
// model reset when the result lands, and a newer filter or newer rows always
// win over a filter still running.
class FilteredListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownCount(); }

    // Whether a filter is still running elsewhere.
    bool isFiltering() const { return filtering; }

    // Lists up to this many rows are filtered at once, on the GUI thread. Tests lower it.
    static inline std::size_t filterHereLimit = 5000;

protected:
    // The places of the rows the current filter lets through, worked out by a
    // function that may run on another thread.
    using FilterWork = std::function<std::vector<int>()>;

    // Takes a new filter and, when it differs, shows the rows it lets through.
    template <typename Filter>
    void changeFilter(Filter& current, const Filter& next)
    {
        if (next == current)
            return;
        current = next;
        refilter();
    }
    // One model reset: replace() puts new rows in place (or nothing), then the
    // filter chooses the shown ones.
    template <typename Replace>
    void resetRows(Replace replace)
    {
        swapRows([&] {
            replace();
            applyFilter();
        });
    }
    // One model reset in which replace() sets new rows and the shown ones; rows
    // or a filter set here are newer than any filter still running.
    template <typename Replace>
    void swapRows(Replace replace)
    {
        beginResetModel();
        ++filterRun;
        filtering = false;
        replace();
        endResetModel();
    }
    // Shows the rows of the current filter: at once for a short list, else
    // when the thread pool has found them.
    void refilter();

    // One model reset that puts rows prepared elsewhere in place, with their
    // facts (labels, actions: anything kept by place among the rows) and the
    // places `shown` of those their filter showed; also() sets anything else
    // that comes with them. The old rows are freed on the thread pool. When the
    // filter changed while they were prepared (`stale`), it runs again.
    template <typename Item, typename Facts, typename Also>
    void takePrepared(FilteredRows<Item>& rows, std::shared_ptr<const Facts>& facts,
                      typename FilteredRows<Item>::Shared nextRows, std::shared_ptr<const Facts> nextFacts,
                      std::vector<int> shown, bool stale, Also also)
    {
        const bool large = nextRows && nextRows->items.size() + rows.all().size() > filterHereLimit;
        std::pair<typename FilteredRows<Item>::Shared, std::shared_ptr<const Facts>> old;
        swapRows([&] {
            also();
            old.first = rows.adopt(std::move(nextRows));
            old.second = std::exchange(facts, nextFacts ? std::move(nextFacts) : std::make_shared<const Facts>());
            rows.show(std::move(shown));
        });
        OffThread::dispose(std::move(old), large);
        if (stale)
            refilter();
    }
    // Lets go of the rows and their facts on the thread pool: freeing a long
    // list never holds up the window. For a model's destructor.
    template <typename Item, typename Facts>
    static void dropRows(FilteredRows<Item>& rows, std::shared_ptr<const Facts>& facts)
    {
        const bool large = rows.all().size() > filterHereLimit;
        OffThread::dispose(std::pair(rows.adopt(nullptr), std::move(facts)), large);
    }
    // The filter work over these rows: the places of those for which
    // passes(item, searchText) holds. passes is copied with what it captures.
    template <typename Item, typename Passes>
    static FilterWork filterOver(const FilteredRows<Item>& rows, Passes passes)
    {
        return [data = rows.shared(), passes = std::move(passes)] { return FilteredRows<Item>::shownOf(*data, passes); };
    }

    // Chooses the shown rows under the current filter.
    virtual void applyFilter() = 0;
    virtual int shownCount() const = 0;
    // Every row of the list, shown or not.
    virtual std::size_t itemCount() const = 0;
    // The current filter over the current rows as work for another thread, or
    // nothing when this model filters only here.
    virtual FilterWork filterWork() const { return {}; }
    // Shows the rows at these places among all rows.
    virtual void show(std::vector<int> places) = 0;

signals:
    // A filter run elsewhere has changed the shown rows.
    void filtered();

private:
    // Shows what the pool finds, unless a newer filter or newer rows came first.
    QCoro::Task<void> showWhenFiltered(QCoro::Task<std::vector<int>> search, int run);

    int filterRun = 0;
    bool filtering = false;
};
