/*
 * Checks how an HTML answer is split for display into the text before its first table, the table
 * as rows of strings, and the text after it. The plain() method turns markup into text,
 * readTable() accepts only a well-formed table with at least one cell, and content() combines
 * them, falling back to plain text for the whole answer when the table cannot be read. The tests
 * follow that order, with entity declarations and a long table as further cases.
 */
#include "assistant/tavio_answer_body.h"

#include <QTest>

using Rows = QList<QStringList>;
// Makes the row type known to the meta type system, through which addColumn() and QFETCH store and
// check their columns.
Q_DECLARE_METATYPE(Rows)

class TestTavioAnswerBody : public QObject {
    Q_OBJECT

private slots:
    void plain_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("expected");

        QTest::newRow("br between words") << "one<br>two" << "one\ntwo";
        QTest::newRow("self-closing BR, any case") << "one<BR />two<Br/>three" << "one\ntwo\nthree";
        QTest::newRow("closing block tags") << "<p>a</p><div>b</DIV><ul><li>c</li></ul>" << "a\nb\nc";
        // A row end breaks the line but a cell end does not, so the cells of one row come out
        // joined.
        QTest::newRow("row end breaks, cells run together")
            << "<tr><td>a</td><td>b</td></tr><tr><td>c</td></tr>" << "ab\nc";
        QTest::newRow("other tags removed") << "<b>bold</b> <a href=\"https://x.example\">link</a><img src=\"y.png\">!"
                                            << "bold link!";
        // The amp entity is decoded before lt and gt, so a single call takes off both layers.
        QTest::newRow("escaped amp then lt is less-than") << "&amp;lt;" << "<";
        QTest::newRow("escaped amp then gt is greater-than") << "a &amp;gt; b" << "a > b";
        // The nbsp entity is replaced before amp, so one that only appears once amp is decoded
        // comes too late and stays.
        QTest::newRow("escaped amp then nbsp stays an entity") << "&amp;nbsp;" << "&nbsp;";
        // Tags are removed before entities are decoded; the other way round, the b tags would
        // vanish and only x would be left.
        QTest::newRow("escaped tags become text, not tags") << "&lt;b&gt;x&lt;/b&gt;" << "<b>x</b>";
        QTest::newRow("nbsp quot apostrophe") << "a&nbsp;&quot;b&quot;&nbsp;&#39;c&#39;" << "a \"b\" 'c'";
        QTest::newRow("other entities untouched") << "caf&eacute; &#233;" << "caf&eacute; &#233;";
        QTest::newRow("trimmed") << "  <br>\n hi there <p> </p>  " << "hi there";
        QTest::newRow("open p is not a break") << "a<p>b" << "ab";
    }
    void plain()
    {
        QFETCH(QString, html);
        QFETCH(QString, expected);
        QCOMPARE(TavioAnswerBody::plain(html), expected);
    }

    void readTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("read");
        QTest::addColumn<Rows>("rows");

        // The first row with cells sets the width: shorter rows are filled with empty texts, and
        // longer ones lose their last cells.
        QTest::newRow("short row padded")
            << "<table><tr><th>A</th><th>B</th><th>C</th></tr><tr><td>1</td><td>2</td></tr></table>" << true
            << Rows{{"A", "B", "C"}, {"1", "2", ""}};
        QTest::newRow("long row cut")
            << "<table><tr><td>A</td><td>B</td></tr><tr><td>1</td><td>2</td><td>3</td><td>4</td></tr></table>"
            << true << Rows{{"A", "B"}, {"1", "2"}};
        QTest::newRow("rows at any depth, cell text of all descendants")
            << "<table border=\"1\"><thead><tr><th>Name</th></tr></thead>"
               "<tbody><tr><td><b>x</b>y<i>z</i></td></tr></tbody></table>"
            << true << Rows{{"Name"}, {"xyz"}};
        QTest::newRow("rows without cells dropped")
            << "<table><tr></tr><tr><td>a</td><td>b</td></tr><tr><span>s</span></tr></table>" << true
            << Rows{{"a", "b"}};
        QTest::newRow("only direct td/th children are cells")
            << "<table><tr><td>a</td><span>s</span><td>b</td></tr></table>" << true << Rows{{"a", "b"}};
        QTest::newRow("nbsp becomes a space")
            << "<table><tr><td>a&nbsp;b</td></tr></table>" << true << Rows{{"a b"}};
        // Only one layer comes off here, so the text that plain() reads as a less-than sign keeps
        // its lt entity. The number reference 65 is decoded to A, while plain() leaves 233 as it
        // stands.
        QTest::newRow("built-in entities decoded once")
            << "<table><tr><td>&amp;lt;</td><td>&lt;&gt;&quot;&apos;&#65;</td></tr></table>" << true
            << Rows{{"&lt;", "<>\"'A"}};
        // A br left open is valid in HTML but not in XML, so the table is refused and content()
        // shows it as text.
        QTest::newRow("not well-formed") << "<table><tr><td>a<br></td></tr></table>" << false << Rows{};
        QTest::newRow("mismatched tags") << "<table><tr><td>a</tr></td></table>" << false << Rows{};
        QTest::newRow("no rows") << "<table><caption>x</caption></table>" << false << Rows{};
        QTest::newRow("only empty rows") << "<table><tr/><tr></tr></table>" << false << Rows{};
        // Tables inside cells: every level's row reads the text below it.
        const auto nested = [](int levels) {
            return QStringLiteral("<table><tr><td>").repeated(levels) + QStringLiteral("x")
                + QStringLiteral("</td></tr></table>").repeated(levels);
        };
        // Rows are found at any depth, so five nested tables give five rows, each with one cell
        // that reads the x at the bottom.
        QTest::newRow("tables nested a few levels") << nested(5) << true << Rows(5, QStringList{"x"});
        // A hostile answer thousands of levels deep is shown as text, not
        // walked level by level (it overflowed the stack once).
        QTest::newRow("tables nested 30,000 levels") << nested(30'000) << false << Rows{};
    }
    void readTable()
    {
        QFETCH(QString, table);
        QFETCH(bool, read);
        QFETCH(Rows, rows);
        const auto result = TavioAnswerBody::readTable(table);
        QCOMPARE(result.has_value(), read);
        if (read)
            QCOMPARE(*result, rows);
    }

    // Entities other than the XML ones are never expanded, whatever a
    // declaration in the answer says.
    void declaredEntitiesAreNotExpanded_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("declaration before the table")
            << "<!DOCTYPE t [<!ENTITY boom \"BOOM\">]><table><tr><td>&boom;</td></tr></table>";
        QTest::newRow("declaration inside the table")
            << "<table><!DOCTYPE t [<!ENTITY boom \"BOOM\">]><tr><td>&boom;</td></tr></table>";
        QTest::newRow("undeclared entity") << "<table><tr><td>&boom;</td></tr></table>";
    }
    void declaredEntitiesAreNotExpanded()
    {
        QFETCH(QString, answer);
        const auto shown = TavioAnswerBody::content(answer);
        // Collects all parts of the result, so the check holds whether the table was read or shown
        // as text. The declaration itself contains BOOM and must not show up either; the search is
        // case-sensitive, so the name boom does not trip it.
        QStringList texts{shown.before, shown.after};
        if (shown.table) {
            for (const auto& row : *shown.table)
                texts << row;
        }
        const QString all = texts.join('|');
        QVERIFY2(!all.contains("BOOM"), qPrintable(all));
        // The reference must stay visible, so dropping it silently fails too.
        QVERIFY2(all.contains("&boom;"), qPrintable(all));
    }

    void content_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("hasTable");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("after");

        QTest::newRow("no table") << "Hello<br>world &amp; more" << "Hello\nworld & more" << false << Rows{}
                                  << "";
        QTest::newRow("text, table, text")
            << "<p>Your prices:</p>\n<TABLE class=\"x\"><tr><th>A</th><th>B</th><th>C</th></tr>"
               "<tr><td>1</td><td>2</td></tr></TABLE>\n<p>Thanks&nbsp;!</p>"
            << "Your prices:" << true << Rows{{"A", "B", "C"}, {"1", "2", ""}} << "Thanks !";
        QTest::newRow("table alone") << "<table><tr><td>x</td></tr></table>" << "" << true << Rows{{"x"}} << "";
        QTest::newRow("table across lines")
            << "a\n<table>\n<tr>\n<td>x</td>\n</tr>\n</table>\nb" << "a" << true << Rows{{"x"}} << "b";
        // The br and the row end give one line break each. The whole answer, even the text behind
        // the table, lands in before, and after stays empty.
        QTest::newRow("malformed table shown as plain text, cells run together")
            << "Intro <table><tr><td>a</td><td>b<br></td></tr></table> end" << "Intro ab\n\n end" << false
            << Rows{} << "";
        QTest::newRow("table with no rows shown as plain text")
            << "x<table><caption>c</caption></table>y" << "xcy" << false << Rows{} << "";
        // The second table is treated as part of the text after the first: its cells join to 23,
        // and the break from its row end is trimmed.
        QTest::newRow("only the first table is a table")
            << "<table><tr><td>1</td></tr></table>then<table><tr><td>2</td><td>3</td></tr></table>" << ""
            << true << Rows{{"1"}} << "then23";
        QTest::newRow("tablex is not a table") << "<tablex><tr><td>1</td></tr></tablex>" << "1" << false
                                               << Rows{} << "";
    }
    void content()
    {
        QFETCH(QString, answer);
        QFETCH(QString, before);
        QFETCH(bool, hasTable);
        QFETCH(Rows, rows);
        QFETCH(QString, after);

        const auto shown = TavioAnswerBody::content(answer);
        QCOMPARE(shown.before, before);
        QCOMPARE(shown.table.has_value(), hasTable);
        if (hasTable)
            QCOMPARE(*shown.table, rows);
        QCOMPARE(shown.after, after);
    }

    void twoHundredRows()
    {
        QString answer = QStringLiteral("Before<table><tr><th>N</th><th>Square</th></tr>");
        for (int i = 1; i <= 200; ++i)
            answer += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(i).arg(i * i);
        answer += QStringLiteral("</table>After");

        const auto shown = TavioAnswerBody::content(answer);
        QVERIFY(shown.table);
        // The header is row 0, so row i holds the number i; at 137 the square is 18769.
        QCOMPARE(shown.table->size(), 201);
        QCOMPARE(shown.table->at(1), (QStringList{"1", "1"}));
        QCOMPARE(shown.table->at(137), (QStringList{"137", "18769"}));
        QCOMPARE(shown.table->last(), (QStringList{"200", "40000"}));
        QCOMPARE(shown.before, QStringLiteral("Before"));
        QCOMPARE(shown.after, QStringLiteral("After"));
    }
};

// Makes a QCoreApplication but nothing of the GUI.
QTEST_GUILESS_MAIN(TestTavioAnswerBody)
#include "test_tavio_answer_body.moc"
