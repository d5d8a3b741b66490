/*
 * Checks how text from outside is prepared before a widget shows it. The plain form removes
 * bidirectional embedding, override and isolate controls and then cuts the text to a limit, with
 * an ellipsis as the last character. The button and tooltip forms also keep Qt from reading
 * ampersands or markup in the text as its own.
 */
#include "widgets/shown_text.h"

#include <QTest>
#include <QTextDocumentFragment>

class TestShownText : public QObject {
    Q_OBJECT

    static QString ellipsis() { return QString(QChar(0x2026)); }

private slots:
    void shownCopy_data()
    {
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("shown");
        const QString bound = QString(ShownText::bound, QLatin1Char('a'));
        QTest::newRow("ordinary text") << "Transportes & Filhos, Lda." << "Transportes & Filhos, Lda.";
        QTest::newRow("markup is kept as characters") << "<b>x</b>" << "<b>x</b>";
        QTest::newRow("right-to-left override") << u"\u202Efdp.exe"_qs << "fdp.exe";
        QTest::newRow("every embedding and override")
            << u"a\u202Ab\u202Bc\u202Cd\u202De\u202Ef"_qs << "abcdef";
        QTest::newRow("every isolate") << u"\u2066a\u2067b\u2068c\u2069"_qs << "abc";
        // U+200F is only a mark and does not reorder what follows as an override does, so it
        // stays.
        QTest::newRow("marks and other scripts stay") << u"\u200F\u05E9\u05DC\u05D5\u05DD \u0645"_qs
                                                     << u"\u200F\u05E9\u05DC\u05D5\u05DD \u0645"_qs;
        QTest::newRow("exactly the bound") << bound << bound;
        // The ellipsis counts towards the limit: bound - 1 characters and the ellipsis make
        // exactly bound.
        QTest::newRow("one over the bound") << bound + "b" << bound.left(ShownText::bound - 1) + ellipsis();
        // The controls are removed before the length is measured; otherwise this text would be
        // cut.
        QTest::newRow("controls do not count")
            << bound + u"\u202E\u2069"_qs << bound;
        // A cut after bound - 1 units would fall between the two halves of the first truck. The
        // whole pair goes instead, and the result is one unit shorter than the limit.
        QTest::newRow("a pair of surrogates is not cut")
            << QString(ShownText::bound - 2, QLatin1Char('a')) + u"\U0001F69A\U0001F69A"_qs
            << QString(ShownText::bound - 2, QLatin1Char('a')) + ellipsis();
        QTest::newRow("100 KB") << QStringLiteral("Long text ").repeated(10000)
                                << QStringLiteral("Long text ").repeated(100).left(ShownText::bound - 1) + ellipsis();
    }
    void shownCopy()
    {
        QFETCH(QString, outside);
        QFETCH(QString, shown);
        QCOMPARE(ShownText::of(outside), shown);
    }

    void longerLimit()
    {
        // 11 characters times 1500 make 16,500, which must fit proseBound. The trailing space must
        // survive as well.
        const QString answer = QStringLiteral("Paragraph. ").repeated(1500);
        QCOMPARE(ShownText::of(answer, ShownText::proseBound), answer);
        QCOMPARE(ShownText::of(answer).size(), ShownText::bound);
    }

    void buttonText_data()
    {
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("text");
        QTest::newRow("one ampersand") << "Fatura & Recibo" << "Fatura && Recibo";
        QTest::newRow("leading ampersand") << "&Amp" << "&&Amp";
        // Each ampersand is doubled, as a button shows two as one and takes a single one as a
        // shortcut mark.
        QTest::newRow("two ampersands") << "a&&b" << "a&&&&b";
        QTest::newRow("override and ampersand") << u"\u202E&x"_qs << "&&x";
        QTest::newRow("none") << "Documento" << "Documento";
    }
    void buttonText()
    {
        QFETCH(QString, outside);
        QFETCH(QString, text);
        QCOMPARE(ShownText::forButton(outside), text);
    }

    void tooltip_data()
    {
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain text") << "Fatura & Recibo" << "Fatura & Recibo";
        QTest::newRow("markup") << "<h1 style=\"color:red\">X</h1>" << "<h1 style=\"color:red\">X</h1>";
        QTest::newRow("image") << "<img src=\"file:///etc/hostname\">" << "<img src=\"file:///etc/hostname\">";
        // Entities must appear as typed; rendered as rich text without escaping, they would turn
        // into a tag.
        QTest::newRow("escaped markup") << "&lt;b&gt;" << "&lt;b&gt;";
        QTest::newRow("override") << u"\u202Efdp.exe"_qs << "fdp.exe";
    }
    void tooltip()
    {
        // What a tooltip shows: rich text rendered, plain text as it is.
        QFETCH(QString, outside);
        QFETCH(QString, shown);
        const QString tip = ShownText::tooltip(outside);
        // Compares what the user would see, so the tip may be either plain text or escaped rich
        // text.
        const QString rendered = Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
        QCOMPARE(rendered, shown);
    }
};

// QTextDocumentFragment is part of Qt GUI, so this test gets an application object fitting the
// linked modules.
QTEST_MAIN(TestShownText)
#include "test_shown_text.moc"
