/*
 * Feeds short HTML-like answers to a TavioAnswerBody and checks the real widgets it builds: plain
 * labels for the text, and a QTableWidget for a table standing between two texts. Each test makes
 * its own body, shows it and waits for exposure before it looks at geometry or sends input,
 * because sizes and positions settle only once a window is shown. wideTable supplies the larger
 * inputs; the header becomes table row 0, so the generated row Rn sits at index n + 1.
 */
#include "assistant/tavio_answer_body.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

namespace {

// One arg() call fills both %1 headings, since it replaces every occurrence of the lowest marker.
// In the loop arg(i) fills R%1 and end%1, then arg(longText) fills %2: i = 0 gives R0, sixty w's
// and end0. The long middle column is what forces sideways scrolling in a narrow body.
QString wideTable(int rows)
{
    const QString longText(60, QLatin1Char('w'));
    QString answer = QStringLiteral("Intro &amp;lt;b&gt; text<table><tr><th>Code</th><th>%1</th><th>%1</th></tr>")
                         .arg(longText);
    for (int i = 0; i < rows; ++i)
        answer += QStringLiteral("<tr><td>R%1</td><td>%2</td><td>end%1</td></tr>").arg(i).arg(longText);
    return answer + QStringLiteral("</table><p>Closing <i>words</i></p>");
}

} // namespace

class TestTavioAnswerBodyWidget : public QObject {
    Q_OBJECT

private slots:
    void textIsPlainAndSelectable()
    {
        TavioAnswerBody body(QStringLiteral("<b>Hi</b> <a href=\"https://x.example\">there</a><br>"
                                            "&lt;img src=&quot;https://x.example/a.png&quot;&gt;"));
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));

        QVERIFY(body.tableWidget() == nullptr);
        QLabel* label = body.findChild<QLabel*>("tavio-answer-text");
        QVERIFY(label);
        QCOMPARE(body.findChildren<QLabel*>().size(), 1);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(!label->openExternalLinks());
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        // The b and a tags vanish together with the link target, br becomes a newline, and the
        // escaped img is decoded into visible characters. The plain text format keeps those
        // characters from being read as a tag again.
        QCOMPARE(label->text(), QStringLiteral("Hi there\n<img src=\"https://x.example/a.png\">"));

        label->setSelection(0, 2);
        QCOMPARE(label->selectedText(), QStringLiteral("Hi"));
    }

    // The br inside the second cell is enough to make the body give up the whole table. The cell
    // texts are kept and run on after the intro as "See ab"; startsWith leaves open what follows
    // them.
    void malformedTableIsPlainText()
    {
        TavioAnswerBody body(QStringLiteral("See <table><tr><td>a</td><td>b<br></td></tr></table>"));
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        QVERIFY(body.findChild<QTableWidget*>() == nullptr);
        QLabel* label = body.findChild<QLabel*>("tavio-answer-text");
        QVERIFY(label);
        QVERIFY(label->text().startsWith("See ab"));
    }

    void tableBetweenTexts()
    {
        TavioAnswerBody body(QStringLiteral("Prices:<table><tr><th>A</th><th>B</th><th>C</th></tr>"
                                            "<tr><td>1</td><td>2</td></tr></table>Thanks"));
        body.resize(500, 300);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));

        QVERIFY(body.beforeLabel() && body.afterLabel());
        QCOMPARE(body.beforeLabel()->text(), QStringLiteral("Prices:"));
        QCOMPARE(body.afterLabel()->text(), QStringLiteral("Thanks"));
        QCOMPARE(body.afterLabel()->textFormat(), Qt::PlainText);
        QTableWidget* table = body.tableWidget();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 3);
        // The data row has two cells for three columns, so the body has to put an empty item in
        // the gap. item() returns null where none was set, and this line dereferences it.
        QCOMPARE(table->item(1, 2)->text(), QString());
        QVERIFY(table->showGrid());
        // 8 pixels of space around every cell's text.
        const QFontMetrics metrics = table->fontMetrics();
        QVERIFY(table->rowHeight(0) >= metrics.height() + 16);
        QVERIFY(table->columnWidth(0) >= metrics.horizontalAdvance("A") + 16);

        // One under the other, in order.
        QVERIFY(body.beforeLabel()->geometry().bottom() < table->geometry().top());
        QVERIFY(table->geometry().bottom() < body.afterLabel()->geometry().top());
        // A narrow table does not scroll and is not stretched.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        QVERIFY(table->width() < body.width());
    }

    void cellsSelectableAndCopied()
    {
        TavioAnswerBody body(wideTable(3));
        body.resize(900, 400);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        QTableWidget* table = body.tableWidget();
        QVERIFY(table);

        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                QVERIFY(table->item(r, c)->flags().testFlag(Qt::ItemIsSelectable));
                QVERIFY(!table->item(r, c)->flags().testFlag(Qt::ItemIsEditable));
            }
        }

        // visualItemRect answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the table itself.
        const QRect cell = table->visualItemRect(table->item(2, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(table->selectedItems().size(), 1);
        QCOMPARE(table->selectedItems().first()->text(), QStringLiteral("R1"));

        // Emptied first, so that text already on the clipboard cannot pass for the copy.
        QApplication::clipboard()->clear();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("R1"));

        table->clearSelection();
        table->selectRow(1);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // A selected row is copied as its cells joined by tabs, with no tab or newline at the end.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("R0\t%1\tend0").arg(QString(60, 'w')));
    }

    void wideTableScrollsSideways()
    {
        TavioAnswerBody body(wideTable(200));
        body.resize(260, 400);
        body.show();
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        QTableWidget* table = body.tableWidget();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 201);

        // Columns keep their content width; the table fits the body and scrolls.
        QVERIFY(table->columnWidth(1) > table->fontMetrics().horizontalAdvance(QString(60, 'w')));
        QVERIFY(table->width() <= body.width());
        QScrollBar* bar = table->horizontalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        // Taken before scrolling, because visualItemRect moves with the scroll position: the
        // further right the bar, the smaller x becomes.
        const int lastColumnX = table->visualItemRect(table->item(0, 2)).x();
        bar->setValue(bar->maximum());
        QVERIFY(table->visualItemRect(table->item(0, 2)).x() < lastColumnX);
        QVERIFY(table->viewport()->rect().intersects(table->visualItemRect(table->item(0, 2))));

        // The whole height is shown: the conversation, not the table, scrolls vertically.
        QCOMPARE(table->verticalScrollBar()->maximum(), 0);
        const QRect lastRow = table->visualItemRect(table->item(200, 0));
        QVERIFY(lastRow.isValid());
        // The last row must end inside the viewport, so the horizontal scroll bar may not cover
        // it, even though 201 rows are far taller than the 400 pixels given to the body.
        QVERIFY(lastRow.bottom() <= table->viewport()->rect().bottom());
    }
};

// The moc file included below supplies the meta-object code, which a Q_OBJECT class declared in a
// .cpp file needs in order to link.
QTEST_MAIN(TestTavioAnswerBodyWidget)
#include "test_tavio_answer_body.moc"
