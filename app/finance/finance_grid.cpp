/*
 * Shows the finance rows in two table views over one model: the main one hides the print column,
 * the other hides all the rest and stays put while the main one scrolls sideways. A separate
 * vertical scroll bar leads both, and its moves also create and drop the print buttons. setRows
 * replaces the model, so the buttons tied to the old one must go first. Column widths follow the
 * main table's viewport. A click passes the row to the callback, and the owner answers through
 * setPrinting.
 */
#include "finance_grid.h"

#include "finance_cell_delegate.h"
#include "finance_grid_model.h"
#include "finance_service.h"
#include "finance_texts.h"
#include "widgets/theme.h"
#include "widgets/material_icon.h"
#include "widgets/progress_ring.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <numeric>

namespace {

// The "picture as PDF" icon of the icon font.
const auto pdfGlyph = MaterialIcon::pdf;

const QString headerTint = QStringLiteral("#E7EFF5");

// Both views go through here so that their rows line up: same header height, same fixed row
// height, same delegate. The views' own vertical bars are hidden but still hold each view's
// position, which the constructor links to the shared bar.
void styleTable(QTableView* table)
{
    table->setItemDelegate(new FinanceCellDelegate(table));
    table->setShowGrid(false);
    table->setWordWrap(true);
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(FinanceGrid::rowHeight);
    table->verticalHeader()->setDefaultSectionSize(FinanceGrid::rowHeight);
    QHeaderView* header = table->horizontalHeader();
    header->setFixedHeight(FinanceGrid::headerHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    // With a minimum of one pixel, resizeSection gives a column the width asked for, whatever
    // minimum the style would set.
    header->setMinimumSectionSize(1);
    table->setStyleSheet(QStringLiteral("QTableView { background: white; border: none; }"
                                        "QHeaderView::section { background: %1; color: %2; border: none;"
                                        " padding: 0 6px; }")
                             .arg(headerTint, Theme::primary.name()));
}

} // namespace

FinanceGrid::FinanceGrid(std::function<void(const StringMap&)> onPrint, QWidget* parent)
    : QWidget(parent), onPrint(std::move(onPrint))
{
    setObjectName(QStringLiteral("finance-grid"));

    view = new QTableView;
    view->setObjectName(QStringLiteral("finance-table"));
    styleTable(view);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    printView = new QTableView;
    printView->setObjectName(QStringLiteral("finance-print-column"));
    styleTable(printView);
    printView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    printView->setFixedWidth(printWidth);
    printView->setFocusPolicy(Qt::NoFocus);

    // Under the print column, as tall as the table's sideways scroll bar, so
    // that both views have the same room for rows and scroll in step.
    printFiller = new QWidget;
    printFiller->setFixedSize(printWidth, 0);
    auto* printColumn = new QVBoxLayout;
    printColumn->setContentsMargins(0, 0, 0, 0);
    printColumn->setSpacing(0);
    printColumn->addWidget(printView, 1);
    printColumn->addWidget(printFiller);

    scroller = new QScrollBar(Qt::Vertical);
    scroller->setObjectName(QStringLiteral("finance-scroll"));
    scroller->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view, 1);
    layout->addLayout(printColumn);
    layout->addWidget(scroller);

    // One vertical position for the table, the print column and the scroll bar.
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        // Range and page step come from the table, so a value means the same place in both; the
        // single step is half a row, 28 pixels. The bar shows only when there is something to
        // scroll.
        scroller->setRange(minimum, maximum);
        scroller->setPageStep(view->verticalScrollBar()->pageStep());
        scroller->setSingleStep(rowHeight / 2);
        scroller->setVisible(maximum > minimum);
    });
    // The two views write back to this bar through the connections below, so a wheel turn over
    // either one moves both. The loop ends because a scroll bar sends valueChanged only when its
    // value really changes.
    connect(scroller, &QScrollBar::valueChanged, this, [this](int value) {
        view->verticalScrollBar()->setValue(value);
        printView->verticalScrollBar()->setValue(value);
        ensurePrintCells();
    });
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, scroller, &QScrollBar::setValue);
    connect(printView->verticalScrollBar(), &QScrollBar::valueChanged, scroller, &QScrollBar::setValue);
    connect(view->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int minimum, int maximum) {
        // Without this height the table, shortened by its sideways bar, could scroll further down
        // than the print column, and the last rows would not line up.
        printFiller->setFixedHeight(maximum > minimum ? view->horizontalScrollBar()->sizeHint().height() : 0);
    });

    view->viewport()->installEventFilter(this);
    // Starts on an empty list, so model() is not null once the grid is built.
    setRows(std::vector<StringMap>(), false, QStringLiteral("PT"));
}

// The debt columns have base widths of 806 pixels together, so a table of 1000 has 194 to spare
// and Descricao grows from 230 to 424. At 600 the spare is held at 0, the columns keep their base
// widths and the table scrolls sideways.
std::vector<int> FinanceGrid::columnWidths(bool debt, int tableWidth)
{
    const auto& columns = FinanceGridModel::columns(debt);
    const int base = std::accumulate(columns.begin(), columns.end(), 0,
                                     [](int sum, const FinanceGridModel::ColumnSpec& column) { return sum + column.width; });
    // The page's margins and the print column are already outside the table.
    const int spare = std::max(0, tableWidth - base);
    std::vector<int> widths;
    for (const auto& column : columns)
        widths.push_back(column.width + (column.field == QLatin1String("Descricao") ? spare : 0));
    return widths;
}

void FinanceGrid::setRows(std::vector<StringMap> rows, bool debt, const QString& lingua)
{
    setRows(std::make_shared<const std::vector<StringMap>>(std::move(rows)), debt, lingua);
}

// The order matters: dropPrintCells needs the old model to find its cells, and the old model is
// deleted only once both views have the new one.
void FinanceGrid::setRows(FinanceGridModel::Rows rows, bool debt, const QString& lingua)
{
    this->debt = debt;
    this->lingua = lingua;
    dropPrintCells();
    FinanceGridModel* old = current;
    current = new FinanceGridModel(std::move(rows), debt, lingua, this);
    view->setModel(current);
    printView->setModel(current);
    delete old;

    const int print = current->printColumn();
    // The print column's number depends on the list, 6 for debt and 5 for the statement, so each
    // column is set both ways, shown in one view and hidden in the other.
    for (int column = 0; column <= print; ++column) {
        view->setColumnHidden(column, column == print);
        printView->setColumnHidden(column, column != print);
    }
    printView->horizontalHeader()->resizeSection(print, printWidth);
    applyWidths();
    ensurePrintCells();
}

void FinanceGrid::setPrinting(const std::optional<QString>& documento)
{
    // Only cells that exist now are updated here; those made later read the stored value in
    // ensurePrintCells.
    printing = documento;
    for (PrintCell& cell : printCells)
        showPrinting(cell);
}

void FinanceGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidths();
    ensurePrintCells();
}

bool FinanceGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The table narrows when the scroll bar beside the print column appears.
    if (watched == view->viewport() && event->type() == QEvent::Resize)
        applyWidths();
    return QWidget::eventFilter(watched, event);
}

void FinanceGrid::applyWidths()
{
    // There is one width per field of the list, so the loop stops short of the print column, which
    // this view hides.
    const std::vector<int> widths = columnWidths(debt, view->viewport()->width());
    for (std::size_t column = 0; column < widths.size(); ++column)
        view->horizontalHeader()->resizeSection(int(column), widths[column]);
}

void FinanceGrid::ensurePrintCells()
{
    if (!current || current->rowCount() == 0)
        return;
    // Buttons only for the rows in sight (and a few beyond): a long list stays light.
    const int first = std::max(0, printView->rowAt(0));
    // A viewport 560 pixels high gives 560 / 56 + 2 = 12. With row 20 at the top of a long list,
    // buttons are made down to row 32, and cells outside rows 8 to 44 are dropped.
    const int shown = printView->viewport()->height() / rowHeight + 2;
    const int last = std::min(current->rowCount() - 1, first + shown);
    // Cells a screen or more out of sight go: every cell the view holds is
    // moved on each scroll step, so they must not pile up as the list is read.
    for (auto cell = printCells.begin(); cell != printCells.end();) {
        const bool far = cell.key() < first - shown || cell.key() > last + shown;
        // A cell with the keyboard focus stays, however far away, because removing it would take
        // the focus from the user.
        const bool focused = cell->cell && cell->cell->isAncestorOf(QApplication::focusWidget());
        if (far && !focused) {
            if (cell->cell)
                printView->setIndexWidget(current->index(cell.key(), current->printColumn()), nullptr);
            cell = printCells.erase(cell);
        } else {
            ++cell;
        }
    }
    const FinanceTexts texts(lingua);
    for (int row = first; row <= last; ++row) {
        if (printCells.contains(row))
            continue;
        const StringMap& item = current->row(row);
        PrintCell cell;
        if (financeDocumentCanPrint(item)) {
            cell.documento = item.valueOr(QStringLiteral("Documento"), QString());
            cell.cell = new QWidget;
            auto* layout = new QHBoxLayout(cell.cell);
            layout->setContentsMargins(0, 0, 0, 0);
            cell.button = new QToolButton;
            cell.button->setObjectName(QStringLiteral("finance-copy-") + cell.documento);
            cell.button->setProperty("role", QStringLiteral("icon"));
            if (printIcon.isNull())
                printIcon = MaterialIcon::icon(pdfGlyph, Theme::primary, iconSize);
            cell.button->setIcon(printIcon);
            cell.button->setIconSize(QSize(iconSize, iconSize));
            cell.button->setToolTip(texts[FinanceTexts::Key::copy]);
            cell.button->setAccessibleName(texts[FinanceTexts::Key::copy] + QLatin1Char(' ') + cell.documento);
            // The row is captured by value, so a click does not depend on the model's list still
            // being there.
            connect(cell.button, &QToolButton::clicked, this, [this, item] {
                if (onPrint)
                    onPrint(item);
            });
            cell.ring = new ProgressRing(18, 2);
            layout->addWidget(cell.button, 0, Qt::AlignCenter);
            layout->addWidget(cell.ring, 0, Qt::AlignCenter);
            showPrinting(cell);
            printView->setIndexWidget(current->index(row, current->printColumn()), cell.cell);
        }
        // Rows that cannot be printed are recorded too, with empty pointers, so the next scroll
        // step does not test them again.
        printCells.insert(row, cell);
    }
}

void FinanceGrid::showPrinting(PrintCell& cell)
{
    // The pointers are null for a row with no print button. Otherwise, while document 17 is being
    // opened, its row swaps the button for the ring and the other rows keep theirs visible but
    // disabled.
    if (!cell.button || !cell.ring)
        return;
    const bool mine = printing && *printing == cell.documento;
    cell.button->setVisible(!mine);
    cell.ring->setVisible(mine);
    cell.button->setEnabled(!printing.has_value());
}

void FinanceGrid::dropPrintCells()
{
    // The view deletes the widgets it holds for the old rows.
    if (current) {
        for (auto cell = printCells.cbegin(); cell != printCells.cend(); ++cell) {
            if (cell->cell)
                printView->setIndexWidget(current->index(cell.key(), current->printColumn()), nullptr);
        }
    }
    printCells.clear();
}
