#pragma once

#include <functional>

class QListView;
class QObject;
class QTableView;

// The settings every long list shares, so the history, the requests and the
// agreed prices behave alike: one row selected at a time, nothing editable,
// scrolling by pixels, and the page's event filter on the view for its keys.
namespace ListViews {

// A table of fixed-height rows without grid or row headers; columns are sized by
// the page (fixed sections), so the filter also watches the viewport's resizes.
void setUpRowTable(QTableView* table, int rowHeight, QObject* filter);

// A frameless list of cards on the page's background, one card a row, as wide
// as the view.
void setUpCardList(QListView* cards, QObject* filter);

// Gives each of the table's columns its base width, or the width its title
// needs when the viewport has room for every title; the columns that share
// split the room left equally. The room counts the vertical scroll bar the
// rows will need, so the columns never bring up a horizontal one when they fit.
int roomForColumns(const QTableView* table);
void fitColumns(QTableView* table, int columns, const std::function<int(int)>& baseWidth,
                const std::function<bool(int)>& shares);

} // namespace ListViews
