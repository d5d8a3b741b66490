#include "list_views.h"

#include "eliding_header.h"

#include <QHeaderView>
#include <QListView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <vector>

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
    // Titles too long for their columns end in "…" with a tooltip, never cut mid-word.
    table->setHorizontalHeader(new ElidingHeader(table));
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

int roomForColumns(const QTableView* table)
{
    // The viewport without scroll bars, less the vertical bar when the rows
    // will need it: measured after the bar appears, the columns would be wider
    // than the viewport by its width and bring up a horizontal bar as well.
    int room = table->maximumViewportSize().width();
    const QScrollBar* bar = table->verticalScrollBar();
    const bool overlaid = table->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar);
    const bool rowsOverflow = table->verticalHeader()->length() > table->maximumViewportSize().height();
    if (!overlaid && table->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        && (table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || rowsOverflow))
        room -= table->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    return std::max(0, room);
}

void fitColumns(QTableView* table, int columns, const std::function<int(int)>& baseWidth,
                const std::function<bool(int)>& shares)
{
    const auto* header = qobject_cast<const ElidingHeader*>(table->horizontalHeader());
    std::vector<int> widths(std::size_t(std::max(columns, 0)));
    std::vector<int> wanted(widths.size());
    int base = 0;
    int needed = 0;
    int sharing = 0;
    for (int i = 0; i < columns; ++i) {
        widths[std::size_t(i)] = baseWidth(i);
        wanted[std::size_t(i)] = std::max(baseWidth(i), header ? header->titleWidth(i) : 0);
        base += widths[std::size_t(i)];
        needed += wanted[std::size_t(i)];
        sharing += shares(i) ? 1 : 0;
    }
    const int room = roomForColumns(table);
    if (needed <= room) {
        // Every title whole, and what is left to the sharing columns.
        widths = wanted;
        const int spare = room - needed;
        for (int i = 0; i < columns; ++i) {
            if (shares(i) && sharing > 0)
                widths[std::size_t(i)] += spare / sharing;
        }
    } else {
        // Not enough for every title: the room beyond the base widths goes to
        // the cut titles in column order; the rest stay elided.
        int spare = std::max(0, room - base);
        for (std::size_t i = 0; i < widths.size() && spare > 0; ++i) {
            const int more = std::min(spare, wanted[i] - widths[i]);
            widths[i] += more;
            spare -= more;
        }
    }
    for (int i = 0; i < columns; ++i)
        table->setColumnWidth(i, widths[std::size_t(i)]);
}

} // namespace ListViews
