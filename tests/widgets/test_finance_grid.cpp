/*
 * Builds real FinanceGrid widgets from hand-made rows and checks what a user would see: columns,
 * widths, cell texts and print buttons. Each test calls make(), which fills and shows a fresh grid
 * whose print callback appends to a shared list. Widgets are looked up by object name, where a
 * print button's name ends in its document number. The later tests scroll through 2000 rows to
 * check that buttons exist only around the rows in sight.
 */
#include "finance/finance_cell_delegate.h"
#include "finance/finance_grid.h"
#include "finance/finance_grid_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// The description is built from the document number, so a test can tell which row it is reading.
// The outstanding amount defaults to zero.
StringMap debtRow(const QString& documento, const QString& total = QStringLiteral("10"))
{
    return StringMap{{"Empresa", "A"},
                     {"Documento", documento},
                     {"Data_Vencimento", "2024-03-01T00:00:00"},
                     {"Data_Documento", "2024-03-01 10:00"},
                     {"Descricao", "Fatura " + documento},
                     {"Valor_Total", total},
                     {"Valor_Divida", "0"},
                     {"Subtotal", "1234.5000"}};
}

// Leaves out the credit field, and mixes a decimal comma in the debit with a decimal point in the
// balance.
StringMap statementRow(const QString& documento)
{
    return StringMap{{"Empresa", "A"},     {"Documento", documento},  {"Data_Movimento", "2024-02-29"},
                     {"Descricao", "Mov"}, {"Valor_Debito", "12,5"}, {"Subtotal", "12.5000"}};
}

} // namespace

class TestFinanceGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<FinanceGrid> grid;
    // Rows passed to the print callback, in click order. The callback captures this object, so the
    // list outlives the grid that writes to it.
    QList<StringMap> printed;

    // Replaces the grid of an earlier call, so a returned reference holds only until the next
    // make() or cleanup(). The height is fixed at 500, which bounds how many rows are in sight;
    // only the width varies.
    FinanceGrid& make(std::vector<StringMap> rows, bool debt, int width = 1000)
    {
        grid = std::make_unique<FinanceGrid>([this](const StringMap& row) { printed << row; });
        grid->setRows(std::move(rows), debt, QStringLiteral("GB"));
        grid->resize(width, 500);
        grid->show();
        // Runs the event loop briefly, so layout and show events are handled before a test
        // measures widths or looks for buttons.
        QTest::qWait(10);
        return *grid;
    }

    // Documents "1" to "count".
    static std::vector<StringMap> debtRows(int count)
    {
        std::vector<StringMap> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back(debtRow(QString::number(i)));
        return rows;
    }

    // Counts by name prefix through the whole widget tree. Hidden buttons count too, as do those
    // waiting for deferred deletion.
    qsizetype buttons() const { return grid->findChildren<QToolButton*>(QRegularExpression("^finance-copy-")).size(); }

    static QString cell(FinanceGrid& grid, int row, int column)
    {
        return grid.table()->model()->index(row, column).data().toString();
    }

private slots:
    // Qt Test runs init() and cleanup() around each data row, so clicks and widgets don't leak
    // from one case into the next.
    void init() { printed.clear(); }
    void cleanup() { grid.reset(); }

    // The two lists share one table but differ in headings and column count: six for debt, five
    // for a statement.
    void columnsFollowTheList_data()
    {
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<bool>>("rightAligned");
        QTest::newRow("debt") << true
                              << QStringList{"Due date", "Date", "Document", "Amount", "Outstanding", "Running balance"}
                              << QList<bool>{false, false, false, true, true, true};
        QTest::newRow("statement") << false << QStringList{"Date", "Description", "Debit", "Credit", "Balance"}
                                   << QList<bool>{false, false, true, true, true};
    }
    void columnsFollowTheList()
    {
        QFETCH(bool, debt);
        QFETCH(QStringList, headers);
        QFETCH(QList<bool>, rightAligned);
        FinanceGrid& shown = make({debt ? debtRow("7") : statementRow("7")}, debt);
        QTableView* table = grid->findChild<QTableView*>("finance-table");
        // The name lookup and the accessor must lead to the same widget, as the tests use both.
        QCOMPARE(table, shown.table());
        const QAbstractItemModel* model = table->model();
        QStringList visible;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!table->isColumnHidden(column))
                visible << model->headerData(column, Qt::Horizontal).toString();
        }
        QCOMPARE(visible, headers);
        // Uses positions among the visible headings as model columns, which holds only while
        // hidden columns come after the visible ones.
        for (int column = 0; column < headers.size(); ++column) {
            const auto alignment = Qt::Alignment(model->index(0, column).data(Qt::TextAlignmentRole).toInt());
            const auto heading = Qt::Alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
            // Tests just the right-align bit, so a vertical alignment flag in the same value makes
            // no difference.
            QCOMPARE(bool(alignment & Qt::AlignRight), rightAligned[column]);
            QCOMPARE(bool(heading & Qt::AlignRight), rightAligned[column]);
        }
        QCOMPARE(table->rowHeight(0), FinanceGrid::rowHeight);
        QCOMPARE(table->horizontalHeader()->height(), FinanceGrid::headerHeight);
    }

    void theDescriptionTakesTheSpareWidth_data()
    {
        QTest::addColumn<bool>("debt");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("description");
        QTest::addColumn<bool>("scrollsSideways");
        // The grid's width less the print column (48) is the table's; the base widths add up to 806 and 698.
        QTest::newRow("debt, no spare") << true << 48 + 806 << 230 << false;
        // 1118 - 48 leaves 1070 for the table, which is 264 more than the 806 the columns need.
        // The description gets all of it: 230 + 264 = 494.
        QTest::newRow("debt, wide") << true << 1118 << 230 + 264 << false;
        // 1000 - 48 = 952, and 952 - 698 = 254 to spare on top of the base 250.
        QTest::newRow("statement, wide") << false << 1000 << 250 + 254 << false;
        // Only 452 is left for columns that need 698. The description stays at its base width
        // instead of shrinking, and the table scrolls.
        QTest::newRow("statement, narrow") << false << 500 << 250 << true;
    }
    void theDescriptionTakesTheSpareWidth()
    {
        QFETCH(bool, debt);
        QFETCH(int, width);
        QFETCH(int, description);
        QFETCH(bool, scrollsSideways);
        FinanceGrid& shown = make({debt ? debtRow("7") : statementRow("7")}, debt, width);
        // The stretching column is the third in the debt list and the second in the statement.
        const int column = debt ? 2 : 1;
        QCOMPARE(shown.table()->columnWidth(column), description);
        // The first column keeps its width in all four cases, so spare width goes to the
        // description alone.
        QCOMPARE(shown.table()->columnWidth(0), 112);
        QCOMPARE(shown.table()->horizontalScrollBar()->maximum() > 0, scrollsSideways);
        // The print column stays at the right edge whatever the table's scroll position.
        auto* button = grid->findChild<QToolButton*>("finance-copy-7");
        const int right = button->mapTo(grid.get(), button->rect().center()).x();
        shown.table()->horizontalScrollBar()->setValue(shown.table()->horizontalScrollBar()->maximum());
        QCOMPARE(button->mapTo(grid.get(), button->rect().center()).x(), right);
        // The button's centre lies beyond the table's width, so it is not part of the scrolled
        // area.
        QVERIFY(right > shown.table()->width());
    }

    // Forty rows overflow the grid's height and bring up the vertical scroll bar, while one row
    // does not. The columns have to fill the width in both situations.
    void theColumnsReachThePrintColumn_data()
    {
        QTest::addColumn<bool>("debt");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");
        QTest::newRow("debt") << true << 1 << 1200;
        QTest::newRow("statement") << false << 1 << 1000;
        QTest::newRow("debt, with the scroll bar") << true << 40 << 1200;
        QTest::newRow("statement, with the scroll bar") << false << 40 << 900;
    }
    void theColumnsReachThePrintColumn()
    {
        QFETCH(bool, debt);
        QFETCH(int, rows);
        QFETCH(int, width);
        std::vector<StringMap> shownRows;
        for (int i = 1; i <= rows; ++i)
            shownRows.push_back(debt ? debtRow(QString::number(i)) : statementRow(QString::number(i)));
        FinanceGrid& shown = make(std::move(shownRows), debt, width);
        QTableView* table = shown.table();
        const auto* print = grid->findChild<QTableView*>("finance-print-column");
        QCOMPARE(grid->findChild<QWidget*>("finance-scroll")->isVisible(), rows > 1);
        // Steps back over hidden trailing columns to find the one whose right edge is on show.
        int last = table->model()->columnCount() - 1;
        while (table->isColumnHidden(last))
            --last;
        // No blank stripe between the last column and the print column.
        const int right = table->viewport()->mapTo(grid.get(), QPoint(table->columnViewportPosition(last)
                                                                        + table->columnWidth(last), 0)).x();
        QCOMPARE(right, print->x());
        // Together with the edge check this means an exact fit: the columns neither stop short nor
        // overflow.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    }

    // Each case changes one field of a debt row. Dates lose their time part, zero balances become
    // blank, and "1.234,5" is read with a dot for thousands and a comma for decimals. An amount
    // that can't be read, such as "12,3,4", is shown as it came.
    void cellTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::newRow("date and time with T") << "Data_Vencimento" << "2024-03-01T00:00:00" << 0 << "2024-03-01";
        QTest::newRow("date and time with a space") << "Data_Documento" << " 2024-03-01 10:00" << 1 << "2024-03-01";
        QTest::newRow("zero outstanding") << "Valor_Divida" << "0,00" << 4 << "";
        QTest::newRow("grouped amount") << "Valor_Total" << "1.234,5" << 3 << "1,234.50";
        QTest::newRow("malformed total") << "Valor_Total" << "12,3,4" << 3 << "12,3,4";
        QTest::newRow("zero running balance") << "Subtotal" << "0.0000" << 5 << "";
    }
    void cellTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, column);
        QFETCH(QString, shown);
        StringMap row = debtRow("9");
        row.set(field, value);
        // The changed row comes second, so the checks below read row 1.
        FinanceGrid& made = make({debtRow("8"), row}, true);
        QCOMPARE(made.table()->model()->rowCount(), 2);
        QCOMPARE(cell(made, 1, column), shown);
        QCOMPARE(cell(made, 1, 2), QStringLiteral("Fatura 9")); // the rest of the row is there
        // The row keeps its print button even when its total is malformed.
        QVERIFY(grid->findChild<QToolButton*>("finance-copy-9"));
    }

    // Cancelled rows (Anulado) and balance rows (Sistema) get no print button, and the balance row
    // is set in bold.
    void balanceRowsAndPrinting()
    {
        StringMap cancelled = debtRow("102");
        cancelled.set("Anulado", "1");
        StringMap closing = debtRow("0");
        closing.set("Sistema", "1");
        FinanceGrid& made = make({debtRow("101"), cancelled, debtRow("103"), closing}, true);
        const auto weight = [&made](int row) {
            return made.table()->model()->index(row, 2).data(Qt::FontRole).value<QFont>().weight();
        };
        QCOMPARE(weight(0), QFont::Normal);
        QCOMPARE(weight(3), QFont::Bold);
        QVERIFY(made.table()->model()->index(0, 0).data(Qt::BackgroundRole)
                != made.table()->model()->index(1, 0).data(Qt::BackgroundRole));

        auto* first = grid->findChild<QToolButton*>("finance-copy-101");
        auto* third = grid->findChild<QToolButton*>("finance-copy-103");
        QVERIFY(first && third);
        QVERIFY(!grid->findChild<QToolButton*>("finance-copy-102"));
        QVERIFY(!grid->findChild<QToolButton*>("finance-copy-0"));
        QCOMPARE(first->toolTip(), QStringLiteral("View copy"));

        // One click must call back once, with the row that belongs to the button and not merely
        // the first row.
        QTest::mouseClick(third, Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.front().value("Documento"), std::optional<QString>("103"));

        // While a copy is being printed, its own button is hidden and the others stay visible but
        // disabled. Passing nullopt restores both.
        made.setPrinting(QStringLiteral("103"));
        QVERIFY(!third->isVisible());
        QVERIFY(first->isVisible() && !first->isEnabled());
        made.setPrinting(std::nullopt);
        QVERIFY(third->isVisible() && third->isEnabled() && first->isEnabled());
    }

    // A button for each of 2000 rows would be costly, so they are made for the rows around the
    // viewport. The limit after the jump is looser because old buttons may still be waiting for
    // deletion.
    void onlyRowsInSightGetButtons()
    {
        FinanceGrid& made = make(debtRows(2000), true);
        QVERIFY(buttons() > 0);
        QVERIFY(buttons() < 50);
        QVERIFY(!grid->findChild<QToolButton*>("finance-copy-2000"));
        made.table()->verticalScrollBar()->setValue(made.table()->verticalScrollBar()->maximum());
        QTRY_VERIFY(grid->findChild<QToolButton*>("finance-copy-2000"));
        QVERIFY(buttons() < 100);
    }

    void buttonsOutOfSightGoAsTheListScrolls()
    {
        FinanceGrid& made = make(debtRows(2000), true);
        QScrollBar* bar = made.table()->verticalScrollBar();
        auto* first = grid->findChild<QToolButton*>("finance-copy-1");
        QVERIFY(first);
        // Focus makes this button an exception to the removal that follows; it must survive the
        // whole scroll as the same object.
        first->setFocus();
        // Document 1500 has no button yet. The state has to be remembered and applied when its
        // button is made.
        made.setPrinting(QStringLiteral("1500"));
        qsizetype most = 0;
        // Moves in steps of three row heights and records the highest count, so a pile-up halfway
        // is caught and not only one at the end.
        for (int value = 0; value <= bar->maximum(); value += FinanceGrid::rowHeight * 3) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            // As the event loop would between two scroll steps.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            most = std::max(most, buttons());
        }
        QVERIFY2(most < 100, qPrintable(QString::number(most)));
        // The focused button stays where it is; the others near the top are gone.
        QCOMPARE(grid->findChild<QToolButton*>("finance-copy-1"), first);
        QVERIFY(!grid->findChild<QToolButton*>("finance-copy-5"));

        // Three quarters of the way through 2000 rows is about row 1500.
        bar->setValue(bar->maximum() / 4 * 3);
        QTRY_VERIFY(grid->findChild<QToolButton*>("finance-copy-1500"));
        QVERIFY(!grid->findChild<QToolButton*>("finance-copy-1500")->isVisible());
        // Has to come before the click below, since the other buttons are disabled during
        // printing.
        made.setPrinting(std::nullopt);

        bar->setValue(0);
        // The button for document 5 was removed earlier, so this one is new and must be wired to
        // the right row again.
        QTRY_VERIFY(grid->findChild<QToolButton*>("finance-copy-5"));
        QTest::mouseClick(grid->findChild<QToolButton*>("finance-copy-5"), Qt::LeftButton);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(printed.front().value("Documento"), std::optional<QString>("5"));
    }

    // Text too long for two lines at a width of 120 is cut and ends in an ellipsis (U+2026). Short
    // text comes back unchanged as a single line.
    void longTextsKeepTwoLines()
    {
        const QFont font = QApplication::font();
        const QString text = QStringLiteral("Fatura de transporte internacional de mercadorias refrigeradas Lisboa Madrid");
        const QStringList lines = FinanceCellDelegate::lines(text, font, 120);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        QCOMPARE(FinanceCellDelegate::lines(QStringLiteral("Curto"), font, 120), QStringList{"Curto"});
    }
};

// Supplies main() with the application object that widgets need. The moc include follows because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFinanceGrid)
#include "test_finance_grid.moc"
