/*
 * Feeds hand-made transport rows to TransportListModel and reads back what it shows: how many
 * rows, in which order, with which labels, and how tall their cards are. The filter rules are
 * tried first on one row through the static passes, then on whole lists through setRows and
 * setFilter. Long lists are filtered on the global thread pool, so two tests hold the pool with
 * PoolHold to have a filter surely pending when the next change comes, and lower the static
 * filterHereLimit meanwhile.
 */
#include "transports/transport_card_delegate.h"
#include "transports/transport_list_model.h"
#include "transports/transport_pages.h"

#include "pool_hold.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

namespace {

StringMap transport(const QString& agenda, const QString& status, const QString& guide, const QString& loading,
                    const QString& town = QStringLiteral("Porto"))
{
    // Estado_Descricao is the same on every row whatever status says, which is why a row with
    // status F is still labelled "In progress" below. The load type and the towns are what the
    // text queries "granit" and "porto madrid" find.
    return StringMap{{"Agenda", agenda},          {"Estado", status},        {"Estado_Descricao", "EM CURSO"},
                     {"Guia_Transporte", guide},  {"Cidade_Origem", town},    {"Cidade_Destino", "Madrid"},
                     {"Data_Origem", loading},    {"Tipo_Carga_Descricao", "Granito"}};
}

// Lets every filter still running on the thread pool land.
void finishFilters()
{
    // The wait comes first so that whatever the workers post is already queued; the event rounds
    // then deliver it to this thread.
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

std::vector<StringMap> manyTransports()
{
    // Every tenth loads in Braga; odd numbers are completed ("F").
    std::vector<StringMap> rows;
    // Multiples of ten are even, so no Braga row has status F. "braga" finds 200 rows and "porto"
    // with F the 1000 odd ones, two sets without a common row, and the count alone tells whose
    // result is shown.
    for (int i = 0; i < 2000; ++i) {
        rows.push_back(transport(QString::number(i), i % 2 ? QStringLiteral("F") : QStringLiteral("C"), QString(),
                                 QStringLiteral("2024-05-02"), i % 10 == 0 ? QStringLiteral("Braga") : QStringLiteral("Porto")));
    }
    return rows;
}

TransportListModel::Filter byText(const QString& query, const QString& status = QString())
{
    return {query, QString(), QString(), status, std::nullopt};
}

} // namespace

class TestTransportList : public QObject {
    Q_OBJECT

private slots:
    void initialRange_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("agenda");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // The history starts three months back with the same day number, and days past the end of
        // a short month run on into the next: 31 February is 2 March in 2024 (31 - 29) and 3 March
        // in 2023 (31 - 28). Clamping to the month's last day would give 29 and 28 February
        // instead. The end is the day after today.
        QTest::newRow("history, leap year") << QDate(2024, 5, 31) << false << QDate(2024, 3, 2) << QDate(2024, 6, 1);
        QTest::newRow("history, common year") << QDate(2023, 5, 31) << false << QDate(2023, 3, 3) << QDate(2023, 6, 1);
        QTest::newRow("history over the year") << QDate(2024, 1, 15) << false << QDate(2023, 10, 15)
                                               << QDate(2024, 1, 16);
        QTest::newRow("history, 31 December") << QDate(2024, 12, 31) << false << QDate(2024, 10, 1)
                                              << QDate(2025, 1, 1);
        // The agenda covers the whole month of today, without the extra day of the history.
        QTest::newRow("agenda, May") << QDate(2024, 5, 31) << true << QDate(2024, 5, 1) << QDate(2024, 5, 31);
        QTest::newRow("agenda, leap February") << QDate(2024, 2, 10) << true << QDate(2024, 2, 1)
                                               << QDate(2024, 2, 29);
    }
    void initialRange()
    {
        QFETCH(QDate, today);
        QFETCH(bool, agenda);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        const auto [first, last] = TransportHistoryPage::initialRange(today, agenda);
        QCOMPARE(first, start);
        QCOMPARE(last, end);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("day"); // invalid: no day
        QTest::addColumn<bool>("passes");
        const QDate none;
        QTest::newRow("no filter") << "" << "" << "" << "" << none << true;
        QTest::newRow("text inside a value") << "granit" << "" << "" << "" << none << true;
        // The haystack puts the two towns side by side with one space between them, and letter
        // case doesn't count.
        QTest::newRow("text across values through one space") << "porto madrid" << "" << "" << "" << none << true;
        QTest::newRow("text across values without the space") << "portomadrid" << "" << "" << "" << none << false;
        QTest::newRow("hash, space and number") << "" << "# 123" << "" << "" << none << true;
        QTest::newRow("number is case-sensitive") << "" << "ab" << "" << "" << none << false;
        QTest::newRow("document in any case") << "" << "" << "gt-x" << "" << none << true;
        QTest::newRow("status exactly") << "" << "" << "" << "F" << none << true;
        QTest::newRow("another status") << "" << "" << "" << "C" << none << false;
        QTest::newRow("the day of loading") << "" << "" << "" << "" << QDate(2024, 5, 2) << true;
        QTest::newRow("another day") << "" << "" << "" << "" << QDate(2024, 5, 3) << false;
    }
    void filter()
    {
        QFETCH(QString, query);
        QFETCH(QString, number);
        QFETCH(QString, guide);
        QFETCH(QString, status);
        QFETCH(QDate, day);
        QFETCH(bool, passes);
        const StringMap row = transport("9123AB", "F", "GT-X9", "2024-05-02");
        TransportListModel::Filter filter{query, number, guide, status, std::nullopt};
        // The table writes "no day" as an invalid date. It must stay nullopt in the filter, since
        // assigning it would make the optional hold a value.
        if (day.isValid())
            filter.day = day;
        QCOMPARE(TransportListModel::passes(row, TransportListModel::haystackOf(row), filter), passes);
    }

    void aDayMatchesOnlyTheDateWrittenExactly()
    {
        // The loading time falls on the very day asked for, yet the row is refused: the date text
        // is compared whole, not by its first ten characters.
        const StringMap withTime = transport("1", "F", "", "2024-05-02T08:00:00");
        TransportListModel::Filter filter;
        filter.day = QDate(2024, 5, 2);
        QVERIFY(!TransportListModel::passes(withTime, TransportListModel::haystackOf(withTime), filter));
    }

    void shownRowsKeepTheReplyOrderAndFollowTheFilter()
    {
        TransportListModel model(false);
        // The Agenda numbers are out of order, so that a model that sorted its rows would be
        // caught.
        model.setRows({transport("30", "F", "", "2024-05-02"), transport("10", "C", "", "2024-05-02"),
                       transport("20", "F", "", "2024-05-03")},
                      QStringLiteral("GB"));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.row(0).value("Agenda"), QStringLiteral("30"));

        model.setFilter({QString(), QString(), QString(), QStringLiteral("F"), std::nullopt});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.row(0).value("Agenda"), QStringLiteral("30"));
        QCOMPARE(model.row(1).value("Agenda"), QStringLiteral("20"));
        // Indexes count shown rows, so 1 is Agenda 20 here.
        QCOMPARE(model.statusLabel(1), QStringLiteral("In progress"));
        QCOMPARE(model.allRows().size(), std::size_t(3));

        // History columns start with the transport; the agenda's with a selection box.
        QCOMPARE(model.columnCount(), 7);
        QCOMPARE(model.column(0), TransportListModel::Column::transport);
        QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Registration / Trailers"));
        TransportListModel agenda(true);
        QCOMPARE(agenda.columnCount(), 8);
        QCOMPARE(agenda.column(0), TransportListModel::Column::select);
    }

    // A card grows by one line for a transport document and one for a vehicle,
    // and follows the list's font.
    void aCardIsAsTallAsWhatItShows()
    {
        TransportListModel model(false);
        StringMap both = transport("1", "F", "GT-1", "2024-05-02");
        both.set(QStringLiteral("Chave"), QStringLiteral("45-XR-12"));
        model.setRows({transport("0", "F", "", "2024-05-02"), transport("2", "F", "GT-2", "2024-05-02"), both},
                      QStringLiteral("GB"));
        const TransportCardDelegate cards(&model);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 400, 0);
        const auto heightOf = [&](int row) { return cards.sizeHint(option, model.index(row, 0)).height(); };
        const int line = QFontMetrics(option.font).height() + 3;
        // Comparing with the bare card of row 0 cancels whatever height the cards have in common.
        // With a font 15 pixels high a line is 18, and the card with document and vehicle is 36
        // taller.
        QCOMPARE(heightOf(1) - heightOf(0), line);
        QCOMPARE(heightOf(2) - heightOf(0), 2 * line);

        const int before = heightOf(0);
        // A font set in points reports -1 as its pixel size; QFontInfo gives the size really used.
        option.font.setPixelSize(QFontInfo(option.font).pixelSize() * 2);
        QVERIFY(heightOf(0) > before);
        QCOMPARE(heightOf(2) - heightOf(0), 2 * (QFontMetrics(option.font).height() + 3));
    }

    void aLongListIsFilteredElsewhereAndOnlyTheNewestFilterIsShown()
    {
        // The limit is static and would leak into later tests. The guard restores it even when a
        // failing QCOMPARE returns early.
        const auto restore = qScopeGuard([old = FilteredListModel::filterHereLimit] { FilteredListModel::filterHereLimit = old; });
        FilteredListModel::filterHereLimit = 100;
        TransportListModel model(false);
        model.setRows(manyTransports(), QStringLiteral("GB"));
        QCOMPARE(model.rowCount(), 2000);

        // Created after setRows, so it counts only resets that come after the rows were set.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        PoolHold hold;
        model.setFilter(byText(QStringLiteral("braga")));
        QVERIFY(model.isFiltering());
        QCOMPARE(model.rowCount(), 2000); // the old rows stay until the new ones are found
        model.setFilter(byText(QStringLiteral("porto"), QStringLiteral("F")));
        hold.release();
        QTRY_VERIFY(!model.isFiltering());
        // Gives the overtaken "braga" filter its chance to land as well; a second reset or 200
        // rows would show that it had replaced the newer result.
        finishFilters();
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.rowCount(), 1000);
        QCOMPARE(model.row(0).value("Agenda"), QStringLiteral("1"));
        QCOMPARE(model.statusLabel(0), QStringLiteral("In progress")); // labelled by its description
    }

    void newRowsWinOverAFilterStillRunning()
    {
        const auto restore = qScopeGuard([old = FilteredListModel::filterHereLimit] { FilteredListModel::filterHereLimit = old; });
        FilteredListModel::filterHereLimit = 100;
        TransportListModel model(false);
        model.setRows(manyTransports(), QStringLiteral("GB"));
        PoolHold hold;
        model.setFilter(byText(QStringLiteral("braga")));
        QVERIFY(model.isFiltering());

        // Two rows are below the limit of 100, so the current "braga" filter is applied to them at
        // once and only 7 remains. The 200 rows found in the old list must not come back once the
        // pool is released.
        model.setRows({transport("7", "F", "", "2024-05-02", "Braga"), transport("8", "F", "", "2024-05-02")},
                      QStringLiteral("GB"));
        QVERIFY(!model.isFiltering());
        hold.release();
        finishFilters();
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.row(0).value("Agenda"), QStringLiteral("7"));
    }

    void rowsPreparedForAnOlderFilterShowTheCurrentOne()
    {
        TransportListModel model(false);
        TransportListModel::Prepared prepared =
            TransportListModel::prepare(manyTransports(), QStringLiteral("GB"), byText(QString()));
        QCOMPARE(prepared.shown.size(), std::size_t(2000));
        model.setFilter(byText(QStringLiteral("braga"))); // typed while the rows were prepared
        // prepared was filtered with the empty query, so its 2000 shown rows no longer fit, and
        // the model has to filter anew with "braga". The wait covers a filter run on the pool; the
        // count is 200 either way.
        model.setPrepared(std::move(prepared));
        QTRY_VERIFY(!model.isFiltering());
        QCOMPARE(model.rowCount(), 200);
        QCOMPARE(model.row(1).value("Agenda"), QStringLiteral("10"));
    }
};

QTEST_MAIN(TestTransportList)
#include "test_transport_list.moc"
