#pragma once

#include "core/string_map.h"
#include "finance_grid_model.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class ProgressRing;
class QScrollBar;
class QTableView;
class QToolButton;

// The finance rows as a table that scrolls sideways when it is wider than its
// room, with a print column fixed at its right edge: one button per printable
// document, a progress ring on the row whose copy is being opened.
class FinanceGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int printWidth = 48;
    static constexpr int headerHeight = 44;
    static constexpr int rowHeight = 56;
    static constexpr int iconSize = 22;

    explicit FinanceGrid(std::function<void(const StringMap&)> onPrint, QWidget* parent = nullptr);

    // Shows these rows with the column set of the list, in the session language.
    void setRows(FinanceGridModel::Rows rows, bool debt, const QString& lingua);
    void setRows(std::vector<StringMap> rows, bool debt, const QString& lingua);
    // The document whose copy is being opened, if any: its row shows a progress
    // ring and every print button is disabled.
    void setPrinting(const std::optional<QString>& documento);

    // The widths of the column set for the table's own width (the grid less its
    // print column and scroll bar): the description column takes every spare pixel.
    static std::vector<int> columnWidths(bool debt, int tableWidth);

    QTableView* table() const { return view; }
    const FinanceGridModel* model() const { return current; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PrintCell {
        QPointer<QWidget> cell;
        QPointer<QToolButton> button;
        QPointer<ProgressRing> ring;
        QString documento;
    };

    void applyWidths();
    void ensurePrintCells();
    void showPrinting(PrintCell& cell);
    void dropPrintCells();

    std::function<void(const StringMap&)> onPrint;
    FinanceGridModel* current = nullptr;
    bool debt = false;
    QString lingua;
    std::optional<QString> printing;
    QHash<int, PrintCell> printCells;
    // Drawn once: cells come and go as the list scrolls.
    QIcon printIcon;

    QTableView* view = nullptr;
    QTableView* printView = nullptr;
    QWidget* printFiller = nullptr;
    QScrollBar* scroller = nullptr;
};
