/*
 * Sends a long list's filter to another thread and drops its result when filterRun has moved on
 * since the start.
 */
#include "filtered_list_model.h"

#include "service/off_thread.h"

#include <QPointer>

void FilteredListModel::refilter()
{
    FilterWork work = itemCount() > filterHereLimit ? filterWork() : FilterWork();
    if (!work) {
        resetRows([] {});
        return;
    }
    filtering = true;
    showWhenFiltered(OffThread::run(std::move(work)), ++filterRun);
}

QCoro::Task<void> FilteredListModel::showWhenFiltered(QCoro::Task<std::vector<int>> search, int run)
{
    // The model may be destroyed during the wait, so self is tested before any member is read.
    const QPointer<FilteredListModel> self(this);
    std::vector<int> places = co_await std::move(search);
    // Typing on while a filter runs: only the newest filter is shown.
    if (!self || run != filterRun)
        co_return;
    beginResetModel();
    filtering = false;
    show(std::move(places));
    endResetModel();
    emit filtered();
}
