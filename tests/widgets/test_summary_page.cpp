/*
 * Drives a real summary page widget against a scripted local server and checks what the user would
 * see: figures, money formats, tile layout, charts, errors and reloads. A test queues XML replies
 * on the server, opens the page, waits for the expected number of requests, then looks child
 * widgets up by object name and compares their text, geometry or visibility. Clicks on the page
 * report back through two callbacks that record into members of the test class. Replies have to be
 * queued before the action that makes the page read, and request counts are totals since the start
 * of the current data row. Two tests, on slice angles and palette, call static functions of the
 * pie painter and need no page.
 */
#include "platform_fixture.h"
#include "transports/pie_painter.h"
#include "transports/summary_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <numbers>

namespace {

// Builds the session record handed to the page. The defaults give a level without the money tiles,
// English texts and a plain name, so a test names only the field it varies.
StringMap session(const QString& level = QStringLiteral("3"), const QString& lingua = QStringLiteral("GB"),
                  const QString& name = QStringLiteral("Transportes Lda"))
{
    return StringMap{{"Sessao", "11111111-2222-3333-4444-555555555555"},
                     {"Name", name},
                     {"Level", level},
                     {"Lingua", lingua}};
}

// A summary reply as the platform sends it: the figures, then the chart rows.
QByteArray summaryReply(const QByteArray& figures, const QByteArray& charts = {})
{
    // The reply already carries one Resumo element, so figures that contain another produce a
    // reply with two, which errorThenRefresh uses as a failure case.
    return soapReply("<Sumario><Resumo>42</Resumo>" + figures + "</Sumario><Graficos>" + charts + "</Graficos>");
}

// One chart row is three sibling elements without a wrapper, so rows are told apart only by their
// order in the reply. Values are inserted as raw XML, and special characters would have to be
// escaped by the caller.
QByteArray chartRow(const QByteArray& chart, const QByteArray& cargo, const QByteArray& value)
{
    return "<Grafico>" + chart + "</Grafico><Carga>" + cargo + "</Carga><Valor>" + value + "</Valor>";
}

// Holds a value for all nine tiles plus the update time. The two amounts differ on purpose: one
// has a decimal point, the other a decimal comma and a negative sign.
const QByteArray allFigures = "<Transportes>1234</Transportes><Proximos>5</Proximos><Rascunhos>2</Rascunhos>"
                              "<Pendentes>3</Pendentes><Aceites>4</Aceites><Realizados>6</Realizados>"
                              "<NaoFacturados>1</NaoFacturados><Divida>1234.5678</Divida><PorFacturar>-0,0050</PorFacturar>"
                              "<Actualizado>2024-05-01T10:20:30</Actualizado>";

const QString nbsp = QStringLiteral("\u00A0");

} // namespace

// Runs under Qt Test, where a slot whose name ends in _data supplies the rows for the slot of the
// same name. The fixture, the click counter and the section list are renewed by init before every
// row, so rows don't see each other's requests or clicks.
class TestSummaryPage : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    int backs = 0;
    // Keeps section numbers in click order, so comparing with a one-element list also proves that
    // a click was reported exactly once.
    QList<int> opened;

    // Creates and shows a page without waiting for its read, for tests that need to act or look
    // while a request is under way. The caller owns the page and must queue the reply first.
    std::unique_ptr<SummaryPage> open(const StringMap& record = session(), int width = 1000)
    {
        // The callbacks write to this test object, so a page must not outlive it. Tests keep pages
        // in local variables, which are gone before cleanup resets the fixture.
        auto page = std::make_unique<SummaryPage>(record, [this] { ++backs; }, [this](int section) { opened << section; });
        page->resize(width, 800);
        page->show();
        return page;
    }

    // A page whose first read answers with that reply, waited for.
    std::unique_ptr<SummaryPage> openWith(const QByteArray& reply, const StringMap& record = session(), int width = 1000)
    {
        platform->server->enqueueXml(reply);
        auto page = open(record, width);
        settle(*page, 1);
        return page;
    }

    // Waits until the server has seen the given total of requests and the page has stopped
    // loading. The number counts from init, not from the last call: after a first read and one
    // refresh it is 2.
    void settle(SummaryPage& page, int requests)
    {
        // The request count comes first because a page that has not yet sent its request could
        // otherwise pass for one that has finished loading.
        QTRY_COMPARE(platform->server->requests().size(), requests);
        QTRY_VERIFY(!page.isLoading());
        // Lets the event loop run a little longer, so posted layout work and deferred deletions
        // are done before widgets are looked up or measured.
        QTest::qWait(20);
    }

    // Returns a marker instead of an empty string when the label is missing, so a figure that is
    // shown empty can be told from one that isn't there.
    static QString text(QWidget& page, const QString& name)
    {
        auto* label = page.findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    // True only for a widget that exists and is visible, which in Qt also needs all its ancestors
    // to be shown. A missing widget counts as not shown.
    static bool shown(QWidget& page, const QString& name)
    {
        auto* widget = page.findChild<QWidget*>(name);
        return widget && widget->isVisible();
    }

    static QWidget* chart(QWidget& page, const QString& identifier)
    {
        return page.findChild<QWidget*>(QStringLiteral("summary-chart-") + identifier);
    }

private slots:
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        backs = 0;
        opened.clear();
    }
    void cleanup() { platform.reset(); }

    // Counts are shown as the text received, without grouping or number parsing: 1234 stays 1234,
    // 007 keeps its zeros and 2.5 its decimals. An element that is absent shows 0, while one that
    // is present but empty shows nothing.
    void figureTiles_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("section");
        QTest::newRow("transports, not grouped") << "Transportes" << "1234" << "Transports in the last 30 days" << 9;
        QTest::newRow("upcoming, absent") << "Proximos" << "0" << "Upcoming transports (30 days)" << 3;
        QTest::newRow("drafts, as received") << "Rascunhos" << "007" << "Draft requests" << 8;
        QTest::newRow("pending, decimal text") << "Pendentes" << "2.5" << "Awaiting validation" << 9;
        QTest::newRow("accepted") << "Aceites" << "4" << "Accepted requests" << 9;
        QTest::newRow("completed, empty") << "Realizados" << "" << "Completed transports" << 9;
        QTest::newRow("not invoiced") << "NaoFacturados" << "1" << "Completed, not invoiced" << 9;
    }
    void figureTiles()
    {
        QFETCH(QString, element);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(int, section);
        // Proximos is left out and Realizados is empty, which gives the absent and empty rows
        // their cases. The same reply serves all rows.
        auto page = openWith(summaryReply("<Transportes>1234</Transportes><Rascunhos>007</Rascunhos>"
                                          "<Pendentes>2.5</Pendentes><Aceites>4</Aceites><Realizados></Realizados>"
                                          "<NaoFacturados>1</NaoFacturados>"));
        QVERIFY(shown(*page, "summary-tile-" + element));
        QCOMPARE(text(*page, "summary-value-" + element), value);
        QCOMPARE(text(*page, "summary-label-" + element), label);

        QTest::mouseClick(page->findChild<QWidget*>("summary-tile-" + element), Qt::LeftButton);
        QCOMPARE(opened, QList<int>{section});
    }

    void header()
    {
        // The ampersand checks that the name reaches the label unchanged after going through the
        // session record.
        auto page = openWith(summaryReply(allFigures), session("3", "GB", "Ana & Filhos"));
        QCOMPARE(text(*page, "summary-title"), QStringLiteral("Home"));
        QCOMPARE(text(*page, "summary-name"), QStringLiteral("Ana & Filhos"));
        QCOMPARE(text(*page, "summary-heading"), QStringLiteral("Summary of the last 30 days"));
        QCOMPARE(text(*page, "summary-updated"), QStringLiteral("Updated: 2024-05-01 10:20:30"));
        auto* back = page->findChild<QToolButton*>("summary-back");
        QCOMPARE(back->toolTip(), QStringLiteral("Back to the main page"));
        QCOMPARE(back->accessibleName(), QStringLiteral("Back to the main page"));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(backs, 1);
    }

    // Both an absent and an empty time must leave the label out altogether, not merely hide it.
    void noUpdatedLine_data()
    {
        QTest::addColumn<QByteArray>("figures");
        QTest::newRow("absent") << QByteArray("<Transportes>1</Transportes>");
        QTest::newRow("empty") << QByteArray("<Transportes>1</Transportes><Actualizado></Actualizado>");
    }
    void noUpdatedLine()
    {
        QFETCH(QByteArray, figures);
        auto page = openWith(summaryReply(figures));
        // Shows first that the figures arrived, so the missing label below can't be explained by a
        // page that failed to load.
        QVERIFY(shown(*page, "summary-tile-Transportes"));
        QVERIFY(!page->findChild<QLabel*>("summary-updated"));
    }

    // Only the exact text 7 brings the money tiles. The rows with a leading space and a leading
    // zero would fail if the level were trimmed or compared as a number.
    void moneyTiles_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("financial");
        QTest::newRow("7") << "7" << true;
        QTest::newRow("3") << "3" << false;
        QTest::newRow("space and 7") << " 7" << false;
        QTest::newRow("07") << "07" << false;
        QTest::newRow("8") << "8" << false;
    }
    void moneyTiles()
    {
        QFETCH(QString, level);
        QFETCH(bool, financial);
        auto page = openWith(summaryReply(allFigures), session(level));
        // The pattern is anchored to the tile prefix, so the value and label widgets inside the
        // tiles aren't counted. Seven tiles are for everyone and two more are financial.
        QCOMPARE(page->findChildren<QFrame*>(QRegularExpression("^summary-tile-")).size(), financial ? 9 : 7);
        QCOMPARE(page->findChild<QWidget*>("summary-tile-Divida") != nullptr, financial);
        QCOMPARE(page->findChild<QWidget*>("summary-tile-PorFacturar") != nullptr, financial);
        if (!financial)
            return;
        // Ten-thousandths rounded half away from zero to cents.
        QCOMPARE(text(*page, "summary-value-Divida"), QStringLiteral("€1,234.57"));
        QCOMPARE(text(*page, "summary-label-Divida"), QStringLiteral("Outstanding amount"));
        // The reply gives -0,0050 with a decimal comma. That is exactly half a cent below zero, so
        // rounding away from zero gives -0.01, where rounding half to even would give zero.
        QCOMPARE(text(*page, "summary-value-PorFacturar"), QStringLiteral("-€0.01"));
        QCOMPARE(text(*page, "summary-label-PorFacturar"), QStringLiteral("Amount not yet invoiced"));
        QTest::mouseClick(page->findChild<QWidget*>("summary-tile-Divida"), Qt::LeftButton);
        QCOMPARE(opened, QList<int>{5});
    }

    // The grid changes from two to three columns at a page width of 700. The last two rows cross
    // that limit after loading, in both directions, so a column count fixed at the first layout
    // would fail.
    void columns_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("columns");
        QTest::newRow("699") << 699 << 699 << 2;
        QTest::newRow("700") << 700 << 700 << 3;
        QTest::newRow("699 widened to 700") << 699 << 700 << 3;
        QTest::newRow("1000 narrowed to 699") << 1000 << 699 << 2;
    }
    void columns()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, columns);
        // Level 7 is needed here because the order below names all nine tiles, and a missing one
        // would be dereferenced as null.
        auto page = openWith(summaryReply(allFigures), session("7"), first);
        page->resize(second, 800);
        QTest::qWait(20);

        const char* const order[] = {"Transportes", "Proximos", "Rascunhos", "Pendentes", "Aceites",
                                     "Realizados", "NaoFacturados", "Divida", "PorFacturar"};
        // Every tile is (W − 48 − 12 × (n − 1)) ÷ n wide, W being the list's width.
        const int list = page->findChild<QScrollArea*>("summary-scroll")->viewport()->width();
        // Integer division drops the remainder. With a list 700 wide and three columns, (700 − 48
        // − 24) ÷ 3 gives 209. The viewport is measured instead of the page because a scroll bar
        // can take part of the width.
        QCOMPARE(page->findChild<QWidget*>("summary-tile-Transportes")->width(), (list - 48 - 12 * (columns - 1)) / columns);
        QList<QRect> boxes;
        for (const char* element : order)
            boxes << page->findChild<QWidget*>(QStringLiteral("summary-tile-") + element)->geometry();
        for (int i = 0; i < boxes.size(); ++i) {
            // With three columns, tile 5 has the leader 5 − 5 % 3 = 3, the first tile of the
            // second row.
            const QRect& leader = boxes[i - i % columns]; // first tile of its row
            QCOMPARE(boxes[i].top(), leader.top());
            QCOMPARE(boxes[i].width(), boxes[0].width());
            // QRect::right() is the last pixel inside the rectangle, so 1 is added to reach the
            // edge before the gap of 12. First tiles of a row must line up with tile 0 instead.
            if (i % columns)
                QCOMPARE(boxes[i].left(), boxes[i - 1].right() + 1 + 12);
            else
                QCOMPARE(boxes[i].left(), boxes[0].left());
        }
        // The tile at index columns is the first of the second row. Without this check, nine tiles
        // in a single line could not be ruled out by the leader comparison alone.
        QVERIFY(boxes[columns].top() > boxes[0].bottom());
    }

    void legend_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("lines"); // "position|name|value" of every legend line

        // The total is 3 + 0 + 1 = 4, giving 75% and 25%. Granel is zero and gets no line, yet it
        // keeps position 1, so Contentor stays at position 2.
        const QByteArray counts = chartRow("Todos", "Paletes", "3") + chartRow("Todos", "Granel", "0")
            + chartRow("Todos", "Contentor", "1");
        QTest::newRow("GB counts") << "GB" << "Todos" << counts << "4"
                                   << QStringList{"0|Paletes|3 · 75.0%", "2|Contentor|1 · 25.0%"};
        QTest::newRow("PT counts") << "PT" << "Todos" << counts << "4"
                                   << QStringList{"0|Paletes|3 · 75,0%", "2|Contentor|1 · 25,0%"};
        // The negative row is left out of both the lines and the total: 18000 + 6000.5 = 24000.5,
        // not 23996.5. The decimal comma in the reply is read in either language, and weights are
        // shown with three decimals.
        const QByteArray weights = chartRow("Peso30", "Paletes", "18000") + chartRow("Peso30", "Granel", "6000,5")
            + chartRow("Peso30", "Outros", "-4");
        QTest::newRow("GB weights") << "GB" << "Peso30" << weights << "24,000.500"
                                    << QStringList{"0|Paletes|18,000.000 · 75.0%", "1|Granel|6,000.500 · 25.0%"};
        // Portuguese grouping uses a no-break space and starts at five digits, so 18000 is grouped
        // while 6000 is not.
        QTest::newRow("PT weights") << "PT" << "Peso30" << weights << "24" + nbsp + "000,500"
                                    << QStringList{"0|Paletes|18" + nbsp + "000,000 · 75,0%",
                                                   "1|Granel|6000,500 · 25,0%"};
        // Positions count within one chart: Granel is the second row of the reply but has position
        // 0 here. A row with an empty cargo name still counts and gets a line with a blank name,
        // so the shares are 1 ÷ 3 and 2 ÷ 3.
        QTest::newRow("30 days, other charts' rows left out")
            << "GB" << "Dias30"
            << chartRow("Todos", "Paletes", "9") + chartRow("Dias30", "Granel", "1") + chartRow("Dias30", "", "2")
                   + chartRow("Peso30", "Granel", "5")
            << "3" << QStringList{"0|Granel|1 · 33.3%", "1||2 · 66.7%"};
    }
    void legend()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, identifier);
        QFETCH(QByteArray, rows);
        QFETCH(QString, total);
        QFETCH(QStringList, lines);
        auto page = openWith(summaryReply(allFigures, rows), session("3", lingua));
        QWidget* card = chart(*page, identifier);
        QVERIFY(card);
        auto* donut = card->findChild<PiePainter*>("chart-donut");
        QVERIFY(donut && donut->isVisible());
        QCOMPARE(donut->centre(), total);

        QStringList seen;
        // findChildren follows the order in which children were added, so the comparison below
        // checks the order of the lines as well as their text.
        const auto lineWidgets = card->findChildren<QWidget*>(QRegularExpression("^chart-line-"));
        for (QWidget* line : lineWidgets) {
            // The position is taken from the end of the object name, since skipped rows leave gaps
            // and a running counter would look for the wrong labels.
            const QString position = line->objectName().mid(QStringLiteral("chart-line-").size());
            seen << position + "|" + text(*line, "chart-name-" + position) + "|" + text(*line, "chart-value-" + position);
        }
        QCOMPARE(seen, lines);
    }

    void chartTitles_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("title");
        QTest::newRow("all") << "Todos" << "Cargo types — all transports";
        QTest::newRow("30 days") << "Dias30" << "Cargo types — last 30 days";
        QTest::newRow("weight") << "Peso30" << "Weight by cargo type — last 30 days";
    }
    void chartTitles()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, title);
        // No chart rows are sent, so this also proves that a card and its title exist for a chart
        // without data.
        auto page = openWith(summaryReply(allFigures));
        QWidget* card = chart(*page, identifier);
        QVERIFY(card);
        QCOMPARE(text(*card, "chart-title"), title);
    }

    // The palette has six colours, so the seventh row, position 6, must have the same swatch as
    // position 0. The search for the hex text is case-sensitive and expects lower case.
    void swatchColours()
    {
        QByteArray rows;
        for (int i = 0; i < 7; ++i)
            rows += chartRow("Todos", "C" + QByteArray::number(i), "1");
        auto page = openWith(summaryReply(allFigures, rows));
        QWidget* card = chart(*page, "Todos");
        const QString navy = card->findChild<QLabel*>("chart-swatch-0")->styleSheet();
        QVERIFY(navy.contains("#123f66"));
        QCOMPARE(card->findChild<QLabel*>("chart-swatch-6")->styleSheet(), navy);
        QVERIFY(card->findChild<QLabel*>("chart-swatch-2")->styleSheet().contains("#d97706"));
    }

    // A chart counts as empty when no positive value is left: zeros, negatives, text that isn't a
    // number and a row without cargo or value all lead to the same message.
    void noData_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("empty");
        QTest::newRow("all zero") << "GB" << chartRow("Dias30", "A", "0") + chartRow("Dias30", "B", "0.000") << "No data";
        QTest::newRow("no rows") << "GB" << QByteArray() << "No data";
        QTest::newRow("negative and unreadable")
            << "GB" << chartRow("Dias30", "A", "-3") + chartRow("Dias30", "B", "muitos") + "<Grafico>Dias30</Grafico>"
            << "No data";
        QTest::newRow("Portuguese") << "PT" << QByteArray() << "Sem dados";
    }
    void noData()
    {
        QFETCH(QString, lingua);
        QFETCH(QByteArray, rows);
        QFETCH(QString, empty);
        auto page = openWith(summaryReply(allFigures, rows), session("3", lingua));
        QWidget* card = chart(*page, "Dias30");
        QCOMPARE(text(*card, "chart-empty"), empty);
        // Donut and legend lines must not exist at all in this state, so hiding them would not be
        // enough.
        QVERIFY(!card->findChild<QWidget*>("chart-donut"));
        QVERIFY(card->findChildren<QWidget*>(QRegularExpression("^chart-line-")).isEmpty());
    }

    // A wide card puts the legend to the right of the donut, 24 units away and level with its top.
    // A narrow one puts it below with a gap of 14. The donut keeps its size of 148 in both.
    void chartArrangement_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("wide card") << 1000 << true;
        QTest::newRow("narrow card") << 560 << false;
    }
    void chartArrangement()
    {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        auto page = openWith(summaryReply(allFigures, chartRow("Todos", "Paletes", "2")), session(), width);
        QWidget* card = chart(*page, "Todos");
        auto* donut = card->findChild<QWidget*>("chart-donut");
        auto* legend = card->findChild<QWidget*>("chart-legend");
        QCOMPARE(donut->size(), QSize(148, 148));
        if (sideBySide) {
            QCOMPARE(legend->x(), donut->geometry().right() + 1 + 24);
            QCOMPARE(legend->y(), donut->y());
        } else {
            QCOMPARE(legend->y(), donut->geometry().bottom() + 1 + 14);
        }
    }

    // Beside the donut the legend's lines keep together at the top, 6 units above
    // and below each, however much taller the donut is.
    void legendLinesSitTogether_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("beside the donut") << 1000;
        QTest::newRow("under the donut") << 560;
    }
    // Two short lines next to a donut 148 high leave spare height in the legend. The checks fail
    // if a layout spreads that height between the lines or stretches them.
    void legendLinesSitTogether()
    {
        QFETCH(int, width);
        auto page = openWith(summaryReply(allFigures, chartRow("Todos", "Paletes", "3") + chartRow("Todos", "Granel", "1")),
                             session(), width);
        QWidget* card = chart(*page, "Todos");
        auto* legend = card->findChild<QWidget*>("chart-legend");
        auto* first = card->findChild<QWidget*>("chart-line-0");
        auto* second = card->findChild<QWidget*>("chart-line-1");
        auto* name = card->findChild<QLabel*>("chart-name-0");
        QVERIFY(legend && first && second && name);
        QVERIFY(legend->height() >= 2 * first->height());
        QCOMPARE(first->y(), 0);
        // bottom() is the last pixel row inside the first line, so adding 1 means the second line
        // follows with no gap.
        QCOMPARE(second->y(), first->geometry().bottom() + 1);
        // Each line is as high as its one line of text and its 6 + 6 units.
        for (QWidget* line : {first, second})
            QCOMPARE(line->height(), line->heightForWidth(line->width()));
        QCOMPARE(first->height(), name->fontMetrics().height() + 12);
    }

    // Angles are given as fractions of a turn. For 3, 0, 1 the total is 4, so the sweeps are 0.75,
    // 0 and 0.25, and the zero value keeps a slice of no width at 0.75. A total of zero gives no
    // slices, whatever the number of values.
    void sliceAngles_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<double>>("starts"); // in turns, from 12 o'clock
        QTest::addColumn<QList<double>>("sweeps");
        QTest::newRow("3, 0, 1") << QList<double>{3, 0, 1} << QList<double>{0, 0.75, 0.75}
                                 << QList<double>{0.75, 0, 0.25};
        QTest::newRow("reply order, not sorted") << QList<double>{1, 2, 5} << QList<double>{0, 0.125, 0.375}
                                                 << QList<double>{0.125, 0.25, 0.625};
        QTest::newRow("one value") << QList<double>{18000} << QList<double>{0} << QList<double>{1};
        QTest::newRow("zero total") << QList<double>{0, 0} << QList<double>{} << QList<double>{};
        QTest::newRow("no values") << QList<double>{} << QList<double>{} << QList<double>{};
    }
    void sliceAngles()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<double>, starts);
        QFETCH(QList<double>, sweeps);
        const auto slices = PiePainter::slices(std::vector<double>(values.begin(), values.end()));
        QCOMPARE(int(slices.size()), starts.size());
        const double turn = 2 * std::numbers::pi;
        for (int i = 0; i < starts.size(); ++i) {
            // A quarter turn is subtracted because angle 0 points to 3 o'clock and the first slice
            // begins at 12. A new row starting at 0.25 would make the expected value zero, which
            // Qt's relative comparison of doubles handles badly.
            QCOMPARE(slices[i].start, -std::numbers::pi / 2 + starts[i] * turn);
            // Adding 1.0 to both sides avoids that same comparison against zero for the slice with
            // no sweep.
            QCOMPARE(slices[i].sweep + 1.0, sweeps[i] * turn + 1.0);
            // The colour follows the index in the input, so a zero value uses up its colour and
            // later slices still match their legend swatches.
            QCOMPARE(slices[i].colour, PiePainter::colour(std::size_t(i)));
        }
    }

    // Position 6 wraps round to the first colour, 6 % 6 = 0.
    void palette_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("navy") << 0 << QColor(0x12, 0x3F, 0x66);
        QTest::newRow("green") << 1 << QColor(0x16, 0x86, 0x5B);
        QTest::newRow("amber") << 2 << QColor(0xD9, 0x77, 0x06);
        QTest::newRow("red") << 3 << QColor(0xC2, 0x41, 0x4B);
        QTest::newRow("violet") << 4 << QColor(0x6D, 0x5B, 0xD0);
        QTest::newRow("teal") << 5 << QColor(0x23, 0x81, 0x90);
        QTest::newRow("seventh row like the first") << 6 << QColor(0x12, 0x3F, 0x66);
    }
    void palette()
    {
        QFETCH(int, position);
        QFETCH(QColor, colour);
        QCOMPARE(PiePainter::colour(std::size_t(position)), colour);
    }

    // Failures can come with status 200 too: an Error element, two Resumo elements, or chart
    // content with no Resumo at all. All must end in the same message.
    void errorThenRefresh_data()
    {
        QTest::addColumn<QByteArray>("failure");
        QTest::addColumn<int>("status");
        QTest::newRow("service error") << soapReply("<Error>Falha interna</Error>") << 200;
        QTest::newRow("two summary rows") << summaryReply("<Transportes>1</Transportes><Resumo>43</Resumo>") << 200;
        QTest::newRow("no summary row") << soapReply("<Grafico>Todos</Grafico>") << 200;
        QTest::newRow("HTTP 500") << QByteArray("<html/>") << 500;
    }
    void errorThenRefresh()
    {
        QFETCH(QByteArray, failure);
        QFETCH(int, status);
        platform->server->enqueueXml(failure, status);
        // The failing reply was queued above with its own status, so the page is opened without
        // the helper that queues one itself.
        auto page = open();
        settle(*page, 1);
        QVERIFY(shown(*page, "summary-error"));
        QCOMPARE(text(*page, "summary-error"), QStringLiteral("Unable to retrieve the summary. Please try again."));
        QVERIFY(!page->findChild<QWidget*>("summary-tile-Transportes"));

        // The answer is delayed so that the loading state still holds when it is checked straight
        // after the click. An immediate reply could make those checks depend on timing.
        ScriptedHttpServer::Reply slow{200, {{"Content-Type", "text/xml; charset=utf-8"}}, summaryReply(allFigures), 300, {}, 0};
        platform->server->enqueue(slow);
        auto* refresh = page->findChild<QToolButton*>("summary-refresh");
        QCOMPARE(refresh->toolTip(), QStringLiteral("Refresh"));
        QTest::mouseClick(refresh, Qt::LeftButton);
        QVERIFY(shown(*page, "summary-loading"));
        QVERIFY(!shown(*page, "summary-error"));
        // The total is 2 because the failed read was the first request.
        settle(*page, 2);
        QVERIFY(!shown(*page, "summary-loading"));
        QCOMPARE(text(*page, "summary-value-Transportes"), QStringLiteral("1234"));
    }

    // A read may be started before the page exists and handed to it. The page keeps its result, or
    // its failure, when the language matches, and otherwise discards it and reads again for its
    // own record.
    void aReadStartedBeforeThePageIsTakenUpForItsOwnRecord_data()
    {
        QTest::addColumn<QString>("startedLingua");
        QTest::addColumn<int>("firstStatus");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("figure");
        QTest::newRow("its record: no second read") << "GB" << 200 << 1 << "111";
        QTest::newRow("another language: read again") << "FR" << 200 << 2 << "222";
        QTest::newRow("its record, failed: the page's error") << "GB" << 500 << 1 << "<none>";
    }
    void aReadStartedBeforeThePageIsTakenUpForItsOwnRecord()
    {
        QFETCH(QString, startedLingua);
        QFETCH(int, firstStatus);
        QFETCH(int, requests);
        QFETCH(QString, figure);
        platform->server->enqueueXml(summaryReply("<Transportes>111</Transportes>"), firstStatus);
        // Queued for every row but used only if the page reads again. The figure shown, 111 or
        // 222, therefore tells which read supplied it.
        platform->server->enqueueXml(summaryReply("<Transportes>222</Transportes>"));
        auto started = std::make_unique<SummaryRead>(session("3", startedLingua));
        // The early read has to reach the server before the page is built, so that it takes the
        // first reply and the count of 1 is known to be its own.
        QTRY_COMPARE(platform->server->requests().size(), 1);

        SummaryPage page(session("3", "GB"), [] {}, [](int) {}, std::move(started));
        page.resize(1000, 800);
        page.show();
        settle(page, requests);
        // Gives an unwanted extra request time to arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(platform->server->requests().size(), requests);
        QVERIFY(platform->server->requests().last().body.contains("<Language>GB</Language>"));
        QCOMPARE(text(page, "summary-value-Transportes"), figure);
        QCOMPARE(shown(page, "summary-error"), firstStatus != 200);
    }

    void refreshDropsEarlierAnswer()
    {
        ScriptedHttpServer::Reply slow{200, {{"Content-Type", "text/xml; charset=utf-8"}},
                                       summaryReply("<Transportes>1</Transportes>"), 400, {}, 0};
        platform->server->enqueue(slow);
        platform->server->enqueueXml(summaryReply("<Transportes>2</Transportes>"));
        auto page = open();
        // Without this wait the refresh could reach the server first and take the slow reply,
        // which would swap the two answers.
        QTRY_COMPARE(platform->server->requests().size(), 1);
        QTest::mouseClick(page->findChild<QToolButton*>("summary-refresh"), Qt::LeftButton);
        settle(*page, 2);
        // Waits longer than the first reply is held back, 600 against 400, so a late answer that
        // was still accepted would by now have replaced the 2 with 1.
        QTest::qWait(600);
        QCOMPARE(text(*page, "summary-value-Transportes"), QStringLiteral("2"));
    }

    void languageChangeReloads()
    {
        auto page = openWith(summaryReply(allFigures, chartRow("Todos", "Pallets", "1")), session("3", "GB"));
        QCOMPARE(text(*page, "summary-heading"), QStringLiteral("Summary of the last 30 days"));
        QVERIFY(platform->server->requests()[0].body.contains("<Language>GB</Language>"));

        // The same language with another name keeps the figures and shows the name.
        page->setSession(session("3", "GB", "Outro Nome"));
        // No request is expected, so there is nothing to wait for but time. A reload started by
        // the new name would raise the count to 2.
        QTest::qWait(50);
        QCOMPARE(platform->server->requests().size(), 1);
        QCOMPARE(text(*page, "summary-name"), QStringLiteral("Outro Nome"));
        QCOMPARE(text(*page, "summary-value-Transportes"), QStringLiteral("1234"));

        // The reply must be in the queue before the session changes, because the language change
        // itself starts the read.
        platform->server->enqueueXml(summaryReply("<Transportes>77</Transportes>", chartRow("Todos", "Paletes", "1")));
        // The record holds a longer language code, while the request must carry the short form PT.
        page->setSession(session("3", "pt-PT", "Outro Nome"));
        settle(*page, 2);
        QVERIFY(platform->server->requests()[1].body.contains("<Language>PT</Language>"));
        QCOMPARE(text(*page, "summary-title"), QStringLiteral("Início"));
        QCOMPARE(text(*page, "summary-heading"), QStringLiteral("Resumo dos últimos 30 dias"));
        QCOMPARE(text(*page, "summary-value-Transportes"), QStringLiteral("77"));
        // Cargo names come from the reply, not from the page's own texts, so this shows that the
        // charts were rebuilt from the second answer.
        QCOMPARE(text(*chart(*page, "Todos"), "chart-name-0"), QStringLiteral("Paletes"));
    }
};

// Supplies main with an application object and runs the slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestSummaryPage)
#include "test_summary_page.moc"
