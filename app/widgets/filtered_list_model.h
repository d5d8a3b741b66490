#pragma once

#include <QAbstractTableModel>

// A table model over the rows of a long list, of which a filter shows some
// (their rows and search texts kept in a FilteredRows). The agenda and history,
// the requests and the agreed prices derive from it: each says how its rows
// pass, this runs the filter as one model reset and counts the shown rows.
class FilteredListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownCount(); }

protected:
    // Takes a new filter and, when it differs, shows the rows it lets through.
    template <typename Filter>
    void changeFilter(Filter& current, const Filter& next)
    {
        if (next == current)
            return;
        current = next;
        resetRows([] {});
    }
    // One model reset: replace() puts new rows in place (or nothing), then the
    // filter chooses the shown ones.
    template <typename Replace>
    void resetRows(Replace replace)
    {
        beginResetModel();
        replace();
        applyFilter();
        endResetModel();
    }
    // Chooses the shown rows under the current filter.
    virtual void applyFilter() = 0;
    virtual int shownCount() const = 0;
};
