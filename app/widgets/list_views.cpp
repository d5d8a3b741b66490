#include "list_views.h"

#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <algorithm>

namespace ListViews {

void setUpRowTable(QTableView* table, int rowHeight, QObject* filter)
{
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setShowGrid(false);
    // Hover highlights follow the mouse without a button pressed.
    table->setMouseTracking(true);
    table->verticalHeader()->hide();
    // One height for every line: the view never measures rows, whatever their number.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setHighlightSections(false);
    table->installEventFilter(filter);
    table->viewport()->installEventFilter(filter);
}

void setUpCardList(QListView* cards, QObject* filter)
{
    cards->setFrameShape(QFrame::NoFrame);
    cards->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    cards->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cards->setResizeMode(QListView::Adjust);
    cards->setSelectionMode(QAbstractItemView::SingleSelection);
    cards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cards->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    cards->installEventFilter(filter);
}

void fitColumns(QTableView* table, int columns, const std::function<int(int)>& baseWidth,
                const std::function<bool(int)>& shares)
{
    int used = 0;
    int sharing = 0;
    for (int i = 0; i < columns; ++i) {
        used += baseWidth(i);
        sharing += shares(i) ? 1 : 0;
    }
    const int spare = std::max(0, table->viewport()->width() - used);
    for (int i = 0; i < columns; ++i)
        table->setColumnWidth(i, baseWidth(i) + (shares(i) && sharing > 0 ? spare / sharing : 0));
}

} // namespace ListViews
