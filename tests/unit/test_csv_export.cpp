/*
 * Pins down the CSV text made by CsvExport, first one cell at a time and then as a whole table.
 * The data rows feed a text and its expected written form to cell with a semicolon separator,
 * covering quoting and the apostrophe put before text that a spreadsheet would evaluate. The last
 * test fills a small item model and compares exported bytes, so separator choice, header handling,
 * cell writing and line endings are checked together.
 */
#include "widgets/csv_export.h"

#include <QStandardItemModel>
#include <QTest>

class TestCsvExport : public QObject {
    Q_OBJECT

private slots:
    void cells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "Porto" << "Porto";
        QTest::newRow("separator") << "Vigo; Lugo" << "\"Vigo; Lugo\"";
        QTest::newRow("quote") << "Pedreira \"Norte\"" << "\"Pedreira \"\"Norte\"\"\"";
        QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
        // Two rules meet here: the leading = brings an apostrophe, and the inner quotes are
        // doubled and bring an outer pair around the apostrophe as well.
        QTest::newRow("formula") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+351 22" << "'+351 22";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("negative amount stays a number") << "-1.234,50 €" << "-1.234,50 €";
        QTest::newRow("minus before a word") << "-cmd" << "'-cmd";
        QTest::newRow("negative amount with narrow spaces") << QString::fromUtf8("-1\u202F234,50\u00A0€")
                                                            << QString::fromUtf8("-1\u202F234,50\u00A0€");
        QTest::newRow("negative percentage") << "-12,5 %" << "-12,5 %";
        // Beginning like a negative number is not enough. After -2 come further operators, so the
        // text as a whole is not an amount and gets the apostrophe.
        QTest::newRow("a number then a formula") << "-2+3+cmd|' /C calc'!A0" << "'-2+3+cmd|' /C calc'!A0";
        QTest::newRow("a number times a link") << "-1*HYPERLINK(\"http://x\",\"x\")"
                                               << "\"'-1*HYPERLINK(\"\"http://x\"\",\"\"x\"\")\"";
        QTest::newRow("a space then a formula") << "- 1+cmd" << "'- 1+cmd";
        QTest::newRow("empty") << "" << "";
    }

    void cells()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        QCOMPARE(CsvExport::cell(text, QLatin1Char(';')), written);
    }

    void theSeparatorFollowsTheDecimalSeparator()
    {
        QCOMPARE(CsvExport::separatorFor(QLocale(QStringLiteral("pt_PT"))), QLatin1Char(';'));
        QCOMPARE(CsvExport::separatorFor(QLocale(QStringLiteral("de_DE"))), QLatin1Char(';'));
        QCOMPARE(CsvExport::separatorFor(QLocale(QStringLiteral("en_GB"))), QLatin1Char(','));
    }

    void aTableAsShown()
    {
        QStandardItemModel model(2, 4);
        // Columns 0 and 3 have empty headers, and their "x" and "print" cells must be absent from
        // the exported file.
        model.setHorizontalHeaderLabels({QString(), QStringLiteral("Documento"), QStringLiteral("Valor"), QString()});
        const QStringList first = {"x", "FT 1", "1.234,50 €", "print"};
        const QStringList second = {"x", "NC; 2", "-10,00 €", "print"};
        for (int column = 0; column < 4; ++column) {
            model.setItem(0, column, new QStandardItem(first[column]));
            model.setItem(1, column, new QStandardItem(second[column]));
        }
        const QByteArray file = CsvExport::table(model, QLocale(QStringLiteral("pt_PT")));
        QCOMPARE(file, QByteArray("\xEF\xBB\xBF"
                                  "Documento;Valor\r\n"
                                  "FT 1;1.234,50 \xE2\x82\xAC\r\n"
                                  "\"NC; 2\";-10,00 \xE2\x82\xAC\r\n"));
        // The literal is split after \xBF because D is a hexadecimal digit and would otherwise be
        // read as part of the escape.
        QVERIFY(CsvExport::table(model, QLocale(QStringLiteral("en_GB"))).startsWith("\xEF\xBB\xBF" "Documento,Valor\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestCsvExport)
#include "test_csv_export.moc"
