/*
 * Tests the list of agreed prices from the service reply to the record handed to the owner. A
 * fixed table of prices is turned into a reply and queued on the fixture's server, a real list
 * widget fetches it, and the tests work its search field, dropdowns, table and cards, then compare
 * row numbers and count texts with what the table implies. Replies have to be queued before the
 * list opens or fetches again, and settle() has to run before results are read, because the answer
 * comes in through the event loop. Widgets are found by object name.
 */
#include "find_named.h"
#include "platform_fixture.h"
#include "signed_in.h"
#include "requests/combined_price_list.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

namespace {

using Test::session;

// One agreed price as the service sends it, and the price text an English list shows.
struct Price {
    // The number by which numbered() and the expected row lists refer to a price.
    QString combined;
    QString originCity;
    QString originName;
    QString destinationCity;
    QString destinationName;
    QString cargo;
    QString amount;   // Preco
    // Empty when the amount cannot be read as a number, as with "sem preço" or no amount at all.
    QString shownGB;  // the amount as English text
    QString quantity;
    QString originCountry;
    QString destinationCountry;
};

// Four origins and three destinations, each pair once, and four prices for each cargo; the
// expected rows in the tests are worked out from this, so changing a line changes many of them.
// Amounts come in Portuguese notation, with a dot between thousands and a comma before the
// decimals: 1.234,565 is shown as 1,234.57, and -0,005 rounds away from zero to -0.01.
const QList<Price> twelve{
    {"1", "Porto", "Pedreira Norte", "Madrid", "Armazém Centro", "Granito", "1.234,565", u"€1,234.57"_qs, "24 t", "PT", "ES"},
    {"2", "Porto", "Pedreira Norte", "Sevilha", "Obra Sul", "Granito", "980", u"€980.00"_qs, "20 t", "PT", "ES"},
    {"3", "Braga", "Pedreira Norte", "Lyon", "Dépôt Est", "Cortiça", "2.000,5", u"€2,000.50"_qs, "8 t", "PT", "FR"},
    {"4", "Braga", "Fábrica", "Madrid", "", "Cortiça", "1500", u"€1,500.00"_qs, "6 t", "PT", "ES"},
    {"5", "Lisboa", "Porto de Lisboa", "Madrid", "", "Areia", "640,1", u"€640.10"_qs, "25 t", "PT", "ES"},
    {"6", "Faro", "", "Sevilha", "", "Areia", "410", u"€410.00"_qs, "25 t", "PT", "ES"},
    {"7", "Porto", "Armazém", "Lyon", "", "Areia", "75,5", u"€75.50"_qs, "10 t", "PT", "FR"},
    {"8", "Lisboa", "", "Lyon", "", "Granito", "-0,005", u"-€0.01"_qs, "22 t", "PT", "FR"},
    {"9", "Faro", "", "Madrid", "", "Granito", "sem preço", "", "22 t", "PT", "ES"},
    {"10", "Braga", "", "Sevilha", "", "Areia", "300", u"€300.00"_qs, "25 t", "PT", "ES"},
    {"11", "Lisboa", "", "Sevilha", "", "Cortiça", "1.000", u"€1,000.00"_qs, "5 t", "PT", "ES"},
    {"12", "Faro", "", "Lyon", "", "Cortiça", "", "", "5 t", "", ""},
};

// The elements of one price follow those of the one before, with nothing wrapped around a price.
// Empty fields are sent as empty elements and not left out. Values go in as they are, so the test
// data must not contain characters that XML reserves.
QByteArray reply(const QList<Price>& prices)
{
    QString text;
    for (const Price& p : prices) {
        text += "<Combinado>" + p.combined + "</Combinado><Cidade_Origem>" + p.originCity + "</Cidade_Origem>"
                "<Nome_Origem>" + p.originName + "</Nome_Origem><Pais_Origem>" + p.originCountry + "</Pais_Origem>"
                "<Cidade_Destino>" + p.destinationCity + "</Cidade_Destino><Nome_Destino>" + p.destinationName
                + "</Nome_Destino><Pais_Destino>" + p.destinationCountry + "</Pais_Destino>"
                "<Tipo_Carga_Descricao>" + p.cargo + "</Tipo_Carga_Descricao><Preco>" + p.amount + "</Preco>"
                "<Quantidade>" + p.quantity + "</Quantidade>";
    }
    return soapReply(text.toUtf8());
}

// The values are matched by position, so their order has to be that of CombinedPrice::Fields,
// which differs from the order in Price. The price is the English text, which makes this right
// only for a list opened with GB.
CombinedPrice::Fields expectedFields(const Price& p)
{
    return {p.combined, p.originCity, p.destinationCity, p.cargo, p.shownGB, p.quantity,
            p.originName, p.destinationName, p.originCountry, p.destinationCountry};
}

// The reference points into the constant table and stays valid. An unknown number is a mistake in
// the test itself and ends the program, so no value is needed after the loop.
const Price& numbered(const QString& combined)
{
    for (const Price& p : twelve) {
        if (p.combined == combined)
            return p;
    }
    qFatal("no price %s", qPrintable(combined));
}

// Reads the filtered prices from the model in row order, so it works the same whether the table or
// the cards are showing.
QStringList shownNumbers(const CombinedPriceList& list)
{
    QStringList numbers;
    for (int row = 0; row < list.prices()->rowCount(); ++row)
        numbers << list.prices()->price(row).combined();
    return numbers;
}

QStringList entries(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Types into a field; letters QTest cannot press go in as typed text.
void type(QLineEdit* field, const QString& text)
{
    // ASCII text goes in key by key and changes the filter with each letter. "dépôt" or "cortiça"
    // is inserted as a whole at the cursor.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (plain)
        QTest::keyClicks(field, text);
    else
        field->insert(text);
}

// Chooses an entry of a dropdown with the arrow keys, as a keyboard user does.
void chooseEntry(QComboBox* box, const QString& text)
{
    const int target = box->findText(text);
    // Also protects the second loop: with a target of -1 the index could never get down to it, and
    // the loop would not end.
    QVERIFY2(target >= 0, qPrintable(text));
    box->setFocus();
    // At most one of the two loops runs. Entries passed on the way are chosen too, so the list is
    // filtered by each in turn and only the last one counts.
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), text);
}

} // namespace

class TestCombinedPriceList : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    // Filled by the callback that open() gives to the list, and emptied in init() so that a test
    // sees only its own choices.
    QList<CombinedPrice> chosen;

    // Opens a list that has finished its first fetch. The defaults give English texts and a width
    // that shows the table. An empty answer queues nothing, which makes the server reply with an
    // error.
    std::unique_ptr<CombinedPriceList> open(const QByteArray& answer = reply(twelve), QSize size = {1000, 700},
                                            const QString& lingua = QStringLiteral("GB"))
    {
        if (!answer.isEmpty())
            platform->server->enqueueXml(answer);
        // Taken before the list is made, because opening it sends a request without further
        // prompting.
        const int before = requests();
        auto list = std::make_unique<CombinedPriceList>(session(lingua),
                                                        [this](const CombinedPrice& price) { chosen << price; });
        // Set before show(), so that the list is first laid out at the size under test.
        list->resize(size);
        list->show();
        settle(*list, before + 1);
        return list;
    }

    // The number is the total since the test began, not how many are still to come; callers
    // therefore add one to a count taken before the action, or give the total directly.
    void settle(CombinedPriceList& list, int expectedRequests)
    {
        Test::settle(*platform->server, list, expectedRequests);
    }

    // Converted to int so that QCOMPARE, which wants the same type on both sides, accepts plain
    // numbers.
    int requests() const { return int(platform->server->requests().size()); }
    // Needs at least one recorded request, which open() has seen to.
    QByteArray lastJob() const { return platform->server->requests().last().body; }

    template <typename T = QWidget>
    static T* find(QWidget& root, const QString& name)
    {
        return findNamed<T>(root, name);
    }

    // Two stacks lie inside each other's reach: this one chooses between table, cards and the page
    // for a search without results, while combined-body below chooses between the list and the
    // pages for a failed fetch or no prices.
    static QWidget* shownResults(QWidget& list) { return find<QStackedWidget>(list, "combined-list")->currentWidget(); }
    static QWidget* shownBody(QWidget& list) { return find<QStackedWidget>(list, "combined-body")->currentWidget(); }

private slots:
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        chosen.clear();
    }
    void cleanup() { platform.reset(); }

    void fetchesInTheSessionLanguageAndShowsEveryPrice()
    {
        auto list = open();
        QVERIFY(lastJob().contains("<Action>Trans.Combined</Action><Language>GB</Language>"));
        QVERIFY(lastJob().contains("<Session>11111111-2222-3333-4444-555555555555</Session>"));
        QCOMPARE(find<QLabel>(*list, "combined-count")->text(), QStringLiteral("12 of 12 agreed prices"));
        QCOMPARE(shownResults(*list), find(*list, "combined-table"));
        // The prices stay in the order of the reply. Sorting the numbers as text would put 10, 11
        // and 12 before 2.
        QCOMPARE(shownNumbers(*list), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
        auto* table = find<QTableView>(*list, "combined-table");
        QCOMPARE(table->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Price"));
        QCOMPARE(table->model()->index(0, 4).data().toString(), numbered("1").shownGB);
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("#1"));
        QCOMPARE(find<QLineEdit>(*list, "combined-search")->placeholderText(), QStringLiteral("Search"));
    }

    // The searched text holds the number, cities, place names and cargo, but neither price nor
    // quantity. "porto" also finds price 5, whose city is Lisboa but whose place is Porto de
    // Lisboa. "norte madrid" finds price 1 because the origin name Pedreira Norte is followed
    // directly by the destination city Madrid.
    void theQueryNarrowsTheCount_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("count");
        QTest::newRow("place name, any case, spaces around")
            << "  PEDREIRA " << QStringList{"1", "2", "3"} << "3 of 12 agreed prices";
        QTest::newRow("city or place name") << "porto" << QStringList{"1", "2", "5", "7"} << "4 of 12 agreed prices";
        QTest::newRow("across two fields, joined by one space")
            << "norte madrid" << QStringList{"1"} << "1 of 12 agreed prices";
        QTest::newRow("destination name") << "dépôt" << QStringList{"3"} << "1 of 12 agreed prices";
        QTest::newRow("the number") << "12" << QStringList{"12"} << "1 of 12 agreed prices";
        QTest::newRow("cargo") << "cortiça" << QStringList{"3", "4", "11", "12"} << "4 of 12 agreed prices";
        QTest::newRow("the price is not searched") << "980" << QStringList{} << "0 of 12 agreed prices";
        QTest::newRow("nor the quantity") << "24 t" << QStringList{} << "0 of 12 agreed prices";
    }
    void theQueryNarrowsTheCount()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shown);
        QFETCH(QString, count);
        auto list = open();
        type(find<QLineEdit>(*list, "combined-search"), query);
        QCOMPARE(shownNumbers(*list), shown);
        QCOMPARE(find<QLabel>(*list, "combined-count")->text(), count);
        // A search without results has its own page, apart from the one shown when the service
        // sends no prices.
        QCOMPARE(shownResults(*list), shown.isEmpty() ? find(*list, "combined-no-results") : find(*list, "combined-table"));
        if (shown.isEmpty())
            QCOMPARE(find<QLabel>(*list, "combined-no-results")->text(), QStringLiteral("No results for this search."));
    }

    void dropdownsOfferEveryFetchedValueWhateverTheOtherFilters()
    {
        auto list = open();
        auto* origin = find<QComboBox>(*list, "combined-origin");
        auto* destination = find<QComboBox>(*list, "combined-destination");
        auto* cargo = find<QComboBox>(*list, "combined-cargo");
        // Each city appears once and in alphabetical order after "All", although the reply starts
        // with Porto.
        const QStringList origins{"All", "Braga", "Faro", "Lisboa", "Porto"};
        const QStringList destinations{"All", "Lyon", "Madrid", "Sevilha"};
        const QStringList cargos{"All", "Areia", "Cortiça", "Granito"};
        QCOMPARE(entries(origin), origins);
        QCOMPARE(entries(destination), destinations);
        QCOMPARE(entries(cargo), cargos);

        chooseEntry(origin, "Porto");
        QCOMPARE(shownNumbers(*list), QStringList({"1", "2", "7"}));
        // Porto's prices go to Madrid, Sevilha and Lyon: every destination stays listed anyway.
        chooseEntry(cargo, "Granito");
        // Of Porto's prices 1, 2 and 7, the last is Areia and drops out.
        QCOMPARE(shownNumbers(*list), QStringList({"1", "2"}));
        QCOMPARE(entries(destination), destinations);
        chooseEntry(destination, "Sevilha");
        QCOMPARE(shownNumbers(*list), QStringList({"2"}));
        QCOMPARE(find<QLabel>(*list, "combined-count")->text(), QStringLiteral("1 of 12 agreed prices"));
        // Faro, Braga and Lisboa have no Granito price to Sevilha; they are still offered.
        QCOMPARE(entries(origin), origins);
        QCOMPARE(entries(cargo), cargos);
        QCOMPARE(origin->currentText(), QStringLiteral("Porto"));

        // "All" removes one filter.
        chooseEntry(origin, "All");
        QCOMPARE(shownNumbers(*list), QStringList({"2"}));
        chooseEntry(destination, "All");
        // With both cities back on "All" only the cargo still filters, which leaves the four
        // Granito prices.
        QCOMPARE(shownNumbers(*list), QStringList({"1", "2", "8", "9"}));
        // "All" is kept as no value and not as its text, which differs between languages.
        QCOMPARE(list->filter().origin, std::nullopt);
        QCOMPARE(list->filter().cargo, std::optional<QString>("Granito"));
    }

    // Clears twice: first without a query, when all twelve prices must come back, then with one,
    // when the query has to go on filtering by itself.
    void clearResetsTheDropdownsButKeepsTheQuery()
    {
        auto list = open();
        chooseEntry(find<QComboBox>(*list, "combined-cargo"), "Cortiça");
        chooseEntry(find<QComboBox>(*list, "combined-origin"), "Braga");
        QCOMPARE(shownNumbers(*list), QStringList({"3", "4"}));

        QTest::mouseClick(find<QPushButton>(*list, "combined-clear"), Qt::LeftButton);
        QCOMPARE(shownNumbers(*list).size(), 12);
        QCOMPARE(find<QComboBox>(*list, "combined-cargo")->currentText(), QStringLiteral("All"));
        QCOMPARE(find<QComboBox>(*list, "combined-origin")->currentText(), QStringLiteral("All"));

        chooseEntry(find<QComboBox>(*list, "combined-cargo"), "Cortiça");
        type(find<QLineEdit>(*list, "combined-search"), "pedreira");
        // Price 3 is the only Cortiça price from Pedreira Norte. Without the cargo filter the same
        // query finds 1, 2 and 3.
        QCOMPARE(shownNumbers(*list), QStringList({"3"}));
        // Clearing works on the prices already fetched, so the count must be the same afterwards.
        const int before = requests();
        QTest::mouseClick(find<QPushButton>(*list, "combined-clear"), Qt::LeftButton);
        QCOMPARE(find<QLineEdit>(*list, "combined-search")->text(), QStringLiteral("pedreira"));
        QCOMPARE(shownNumbers(*list), QStringList({"1", "2", "3"}));
        QCOMPARE(find<QLabel>(*list, "combined-count")->text(), QStringLiteral("3 of 12 agreed prices"));
        QCOMPARE(requests(), before);
    }

    // The two limits differ at exactly 650. The table is shown from 650 up, but the filters share
    // one row only above it, so 650 itself has the table with two filter rows.
    void widthDecidesTableOrCardsAndTheFilterRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("wide") << 900 << true << true;
        QTest::newRow("just over 650") << 651 << true << true;
        QTest::newRow("exactly 650") << 650 << true << false;
        QTest::newRow("649") << 649 << false << false;
        QTest::newRow("narrow") << 420 << false << false;
    }
    void widthDecidesTableOrCardsAndTheFilterRows()
    {
        QFETCH(int, width);
        QFETCH(bool, table);
        QFETCH(bool, oneRow);
        // The opposite width first, so that every case has to re-arrange the list.
        auto list = open(reply(twelve), QSize(table ? 500 : 1000, 700));
        list->resize(width, 700);
        // A minimum size in the layout could hold the window wider than asked, and the case would
        // then test the wrong width.
        QCOMPARE(list->width(), width);
        // Nested layouts each post their own request: let every level lay out before measuring.
        for (int level = 0; level < 8; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(shownResults(*list), table ? find(*list, "combined-table") : find(*list, "combined-results"));

        auto* origin = find(*list, "combined-origin");
        auto* destination = find(*list, "combined-destination");
        auto* cargo = find(*list, "combined-cargo");
        auto* search = find(*list, "combined-search");
        // Positions are converted to the list's coordinates, since fields with different parents
        // could not be compared otherwise.
        const auto top = [list = list.get()](QWidget* widget) { return widget->mapTo(list, QPoint(0, 0)).y(); };
        const auto left = [list = list.get()](QWidget* widget) { return widget->mapTo(list, QPoint(0, 0)).x(); };
        // Two fields share a row when their heights overlap.
        const auto sameRow = [&top](QWidget* a, QWidget* b) {
            // Tops alone may differ when fields of unequal height are centred in a row. A field
            // from 10 to 40 and one from 14 to 36 share a row, because 10 < 36 and 14 < 40.
            return top(a) < top(b) + b->height() && top(b) < top(a) + a->height();
        };
        QVERIFY(sameRow(origin, destination));
        QVERIFY(sameRow(cargo, search));
        if (oneRow) {
            QVERIFY(sameRow(origin, cargo));
            QVERIFY(left(origin) < left(destination) && left(destination) < left(cargo) && left(cargo) < left(search));
            // Equally wide.
            QVERIFY(std::abs(origin->width() - search->width()) <= 2);
        } else {
            // With two rows, cargo stands below origin and search below destination, with their
            // left edges lined up.
            QVERIFY(top(cargo) >= top(origin) + origin->height());
            QCOMPARE(left(cargo), left(origin));
            QCOMPARE(left(search), left(destination));
        }
    }

    void choosingHandsTheRecordToTheOwner_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<QString>("combined");
        QTest::newRow("table button") << true << false << "7";
        QTest::newRow("table, Enter on a line") << true << true << "1";
        QTest::newRow("card click") << false << false << "3";
        QTest::newRow("card, Return") << false << true << "9";
    }
    // Table and cards go through the same steps by way of their common base class. Whichever way a
    // price is chosen, the owner must get one complete record.
    void choosingHandsTheRecordToTheOwner()
    {
        QFETCH(bool, wide);
        QFETCH(bool, keyboard);
        QFETCH(QString, combined);
        auto list = open(reply(twelve), QSize(wide ? 1000 : 480, 900));
        auto* view = wide ? static_cast<QAbstractItemView*>(find<QTableView>(*list, "combined-table"))
                          : static_cast<QAbstractItemView*>(find<QListView>(*list, "combined-results"));
        // Positions in the view are of use only after it has been shown and laid out.
        QTRY_VERIFY(view->isVisible());
        // Finds the row by its key and not by its position. The match has to be exact, or
        // combined-row-1 would also fit combined-row-10.
        const QModelIndexList found = view->model()->match(view->model()->index(0, 0), CombinedPriceModel::keyRole,
                                                           "combined-row-" + combined, 1, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        const int chooseColumn = int(CombinedPriceModel::Column::choose);
        // The keyboard case starts from column 2 and not from the button's column, because Enter
        // has to work for the line as a whole.
        const QModelIndex target = wide ? found.first().siblingAtColumn(keyboard ? 2 : chooseColumn)
                                        : found.first().siblingAtColumn(int(CombinedPriceModel::Column::number));
        // A row outside the visible part would have its rectangle outside the viewport, and the
        // click would miss it.
        view->scrollTo(target);
        if (keyboard) {
            view->setFocus();
            // The key press acts on the current index, so focus alone is not enough.
            view->setCurrentIndex(target);
            QTest::keyClick(view, wide ? Qt::Key_Enter : Qt::Key_Return);
        } else {
            // A click on the button of a table line, or anywhere on a card.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(target).center());
        }
        // Exactly one, so that a single click or key press does not hand the record over twice.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().fields(), expectedFields(numbered(combined)));
    }

    void aClickOutsideTheButtonChoosesNothing()
    {
        auto list = open();
        auto* table = find<QTableView>(*list, "combined-table");
        // Row 2, column 1 is a plain cell of price 3, away from the button.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(2, 1)).center());
        QVERIFY(chosen.isEmpty());
    }

    void aFailedFetchOffersToTryAgain()
    {
        auto list = open(QByteArray()); // the server answers 500
        QVERIFY(list->hasFailed());
        QCOMPARE(shownBody(*list), find(*list, "combined-error-view"));
        QCOMPARE(find<QLabel>(*list, "combined-error")->text(),
                 QStringLiteral("Unable to retrieve the agreed prices. Please try again."));
        auto* retry = find<QPushButton>(*list, "combined-retry");
        QCOMPARE(retry->text(), QStringLiteral("Try again"));
        QVERIFY(!retry->icon().isNull());

        // The reply has to take long enough for the loading state to be seen between the click and
        // settle().
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}}, reply(twelve), 300, {}, 0});
        // Counted before the click, as the new request may already go out while the click is
        // handled.
        const int before = requests();
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(list->isLoading());
        QVERIFY(find(*list, "combined-loading")->isVisible());
        settle(*list, before + 1);
        QVERIFY(!list->hasFailed());
        QCOMPARE(shownNumbers(*list).size(), 12);
        QCOMPARE(shownResults(*list), find(*list, "combined-table"));
    }

    void refreshFetchesAgainKeepingFiltersAndQuery()
    {
        auto list = open();
        chooseEntry(find<QComboBox>(*list, "combined-origin"), "Lisboa");
        type(find<QLineEdit>(*list, "combined-search"), "a");

        // Takes four prices from index 4, that is numbers 5 to 8. Of these 5 and 8 start in
        // Lisboa, and both contain an "a", so 2 of 4 remain under the kept filters.
        platform->server->enqueueXml(reply(twelve.mid(4, 4)));
        const int before = requests();
        auto* refresh = list->findChild<QAction*>("combined-refresh");
        QVERIFY(refresh);
        QCOMPARE(refresh->toolTip(), QStringLiteral("Refresh"));
        refresh->trigger();
        settle(*list, before + 1);
        QCOMPARE(find<QLabel>(*list, "combined-count")->text(), QStringLiteral("2 of 4 agreed prices"));
        QCOMPARE(shownNumbers(*list), QStringList({"5", "8"}));
        QCOMPARE(find<QComboBox>(*list, "combined-origin")->currentText(), QStringLiteral("Lisboa"));
        QCOMPARE(find<QLineEdit>(*list, "combined-search")->text(), QStringLiteral("a"));
    }

    void noPricesAtAllSaysSo()
    {
        // A good reply without a single price, which has to be told apart from a failed fetch.
        auto list = open(soapReply("<Ok>1</Ok>"));
        QCOMPARE(shownBody(*list), find(*list, "combined-empty"));
        QCOMPARE(find<QLabel>(*list, "combined-empty")->text(),
                 QStringLiteral("There are no active agreed prices for this customer."));
    }

    // Cargo names come from the service in the session's language, so a chosen one may not exist
    // in the next reply. The origin and the query do not depend on the language and are kept.
    void aNewLanguageClearsTheCargoChoiceAndFetchesAgain()
    {
        auto list = open();
        chooseEntry(find<QComboBox>(*list, "combined-origin"), "Porto");
        chooseEntry(find<QComboBox>(*list, "combined-cargo"), "Areia");
        type(find<QLineEdit>(*list, "combined-search"), "armaz");
        QCOMPARE(shownNumbers(*list), QStringList({"7"}));

        // Another key of the session alone changes nothing.
        StringMap same = session();
        // Only the language matters for the fetch. A session that differs in another key must
        // leave both the request count and the filter as they are.
        same.set(QStringLiteral("Level"), QStringLiteral("3"));
        list->setSession(same);
        QCOMPARE(requests(), 1);
        QCOMPARE(list->filter().cargo, std::optional<QString>("Areia"));

        // The cargo gets a new name in the second reply, so a filter still holding "Areia" would
        // find nothing.
        QList<Price> portuguese = twelve;
        for (Price& price : portuguese)
            price.cargo = price.cargo == "Areia" ? QStringLiteral("Areia fina") : price.cargo;
        platform->server->enqueueXml(reply(portuguese));
        list->setSession(session(QStringLiteral("PT")));
        // Checked before settle(), so the choice has to go at once and not when the reply arrives.
        QCOMPARE(list->filter().cargo, std::nullopt);
        settle(*list, 2);
        QVERIFY(lastJob().contains("<Action>Trans.Combined</Action><Language>PT</Language>"));

        QCOMPARE(list->filter().origin, std::optional<QString>("Porto"));
        QCOMPARE(find<QLineEdit>(*list, "combined-search")->text(), QStringLiteral("armaz"));
        // Without the cargo filter price 1 joins price 7: both start in Porto, and "armaz" fits
        // the destination Armazém Centro of one and the origin Armazém of the other.
        QCOMPARE(shownNumbers(*list), QStringList({"1", "7"}));
        auto* cargo = find<QComboBox>(*list, "combined-cargo");
        QCOMPARE(entries(cargo), QStringList({"Todas", "Areia fina", "Cortiça", "Granito"}));
        QCOMPARE(cargo->currentText(), QStringLiteral("Todas"));
        QCOMPARE(find<QLabel>(*list, "combined-count")->text(), QStringLiteral("2 de 12 preços combinados"));
        // Prices now read in the Portuguese format.
        QCOMPARE(list->prices()->price(1).price(), QString::fromUtf16(u"75,50\u00A0€"));
    }
};

QTEST_MAIN(TestCombinedPriceList)
#include "test_combined_price_list.moc"
