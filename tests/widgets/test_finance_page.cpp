/*
 * Drives a FinancePage against a scripted server and checks the requests it sends and the widgets
 * it shows. Replies are queued before the action that triggers the request; settle() then waits
 * for a total request count and an idle page. Opening a level 7 page sends two requests, one for
 * the list and one for the addresses, so most tests start with two replies that fit either. The
 * fixture also records what would be opened in the browser, and the date and file dialogs are
 * replaced by prepared answers.
 */
#include "core/current_account_rows.h"
#include "finance/finance_grid.h"
#include "finance/finance_grid_model.h"
#include "finance/finance_page.h"
#include "widgets/csv_export.h"
#include "find_named.h"
#include "platform_fixture.h"
#include "widgets/date_dialog.h"
#include "widgets/message_bar.h"
#include "shown_date_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The defaults give a customer who may see the page, in English. Tests vary the level to deny
// access and the language to change texts and number format.
StringMap session(const QString& level = QStringLiteral("7"), const QString& lingua = QStringLiteral("GB"))
{
    return StringMap{{"Sessao", "11111111-2222-3333-4444-555555555555"}, {"Level", level}, {"Lingua", lingua}};
}

// One statement movement as the platform sends it.
QByteArray movement(const QByteArray& documento, const QByteArray& debit, const QByteArray& credit,
                    const QByteArray& extra = {})
{
    // The extra markup goes inside the movement element, which is how a row gets its Sistema flag.
    // Amounts are passed as raw text so that a test can send malformed ones.
    return "<Movimento><Empresa>A</Empresa><Documento>" + documento + "</Documento>"
           "<Data_Movimento>2024-03-01T00:00:00</Data_Movimento><Descricao>Doc " + documento + "</Descricao>"
           "<Valor_Debito>" + debit + "</Valor_Debito><Valor_Credito>" + credit + "</Valor_Credito>" + extra
        + "</Movimento>";
}

// Two addresses with codes 12 and 13. In the address box they follow the "All" entry, at index 1
// and 2.
QByteArray addressRows(const QByteArray& first = "Rua Alta 1")
{
    return "<Moradas><Codigo_Morada>12</Codigo_Morada><Morada>" + first + "</Morada></Moradas>"
           "<Moradas><Codigo_Morada>13</Codigo_Morada><Morada>Avenida Central 2</Morada></Moradas>";
}

// A reply that serves a list request and an address request alike: the rows
// of each start at their own element, so the page's two first requests can be
// answered in whichever order they arrive.
QByteArray listAndAddresses(const QByteArray& listRows)
{
    return soapReply(listRows + addressRows());
}

// The error is an element in the reply body, so the page has to read the body to notice it.
QByteArray failure() { return soapReply("<Error>Falha interna</Error>"); }

QByteArray printReply(const QByteArray& server)
{
    return soapReply("<Servidor>" + server + "</Servidor><Relatorio>R1</Relatorio><Empresa>A</Empresa>"
                     "<Documento>101</Documento><Tipo_Documento>FT</Tipo_Documento><Pais>PT</Pais><Sessao>S9</Sessao>");
}

// Four rows but three movements: the first is a balance row that is neither counted nor printable.
// Debits add and credits subtract, so the balances run 0, 1000, 970 and 1020.50.
const QByteArray threeMovements = movement("-1", "0", "0", "<Sistema>1</Sistema>") + movement("101", "1.000,00", "0")
    + movement("102", "0", "30") + movement("103", "50,5", "0");

} // namespace

// Each test owns its page as a local variable, so the page is destroyed before cleanup() takes the
// server and launcher away.
class TestFinancePage : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    // Counts calls of the page's back callback.
    int backs = 0;

    // Queues no replies itself. The caller must do that first, because a level 7 page sends its
    // requests as soon as it is opened.
    std::unique_ptr<FinancePage> open(const StringMap& record = session(), bool debt = false)
    {
        auto page = std::make_unique<FinancePage>(record, debt, [this] { ++backs; });
        page->resize(1000, 700);
        page->show();
        return page;
    }

    // Opens a level-7 page whose first list and address requests both succeed.
    std::unique_ptr<FinancePage> openLoaded(const QByteArray& listRows = threeMovements, bool debt = false)
    {
        // The same combined reply is queued twice because the order in which the two requests
        // arrive is not fixed.
        platform->server->enqueueXml(listAndAddresses(listRows));
        platform->server->enqueueXml(listAndAddresses(listRows));
        auto page = open(session(), debt);
        settle(*page, 2);
        return page;
    }

    // Waits until the server has seen that many requests and the page is idle.
    void settle(FinancePage& page, int requests)
    {
        // The count is the total since the fixture was made, not the number of new requests. It is
        // awaited before the idle check, since a page that has not sent its request yet could also
        // look idle.
        QTRY_COMPARE(platform->server->requests().size(), requests);
        QTRY_VERIFY(!page.isLoading());
        // Leaves a moment for the grid to lay out its rows and create their buttons.
        QTest::qWait(20);
    }

    // Tells the kinds of request apart by the action in the body, as their order of arrival says
    // nothing. Matching the whole element keeps a longer action name from being counted.
    int requestsFor(const QByteArray& action) const
    {
        int count = 0;
        for (const auto& request : platform->server->requests())
            count += request.body.contains("<Action>" + action + "</Action>") ? 1 : 0;
        return count;
    }

    // Callers use the result without a null check. A test that expects a widget to be missing
    // calls findChild instead.
    template <typename T>
    static T* find(QWidget& page, const QString& name)
    {
        return findNamed<T>(page, name);
    }

    // The balance is the last column of the current column set, whose size depends on the list
    // shown. The set is used because the table's model can also hold hidden columns.
    static QString running(FinancePage& page, int row)
    {
        auto* grid = page.findChild<FinanceGrid*>("finance-grid");
        const int column = int(grid->model()->columnSet().size()) - 1;
        return grid->table()->model()->index(row, column).data().toString();
    }

private slots:
    // A new fixture for each data row means that request counts, queued replies and opened
    // addresses start from nothing.
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        backs = 0;
    }
    void cleanup() { platform.reset(); }

    // The statement starts three months back and the debt list two years back. A day missing from
    // the target month becomes its last day: 31 May 2024 less three months gives 29 February, and
    // 29 February 2024 less two years gives 28 February 2022.
    void defaultStart_data()
    {
        QTest::addColumn<QDate>("now");
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QDate>("start");
        QTest::newRow("statement, 31 May of a leap year") << QDate(2024, 5, 31) << false << QDate(2024, 2, 29);
        QTest::newRow("statement, 31 May of a common year") << QDate(2023, 5, 31) << false << QDate(2023, 2, 28);
        QTest::newRow("debt, 31 May") << QDate(2024, 5, 31) << true << QDate(2022, 5, 31);
        QTest::newRow("statement, 15 January") << QDate(2024, 1, 15) << false << QDate(2023, 10, 15);
        QTest::newRow("debt, 15 January") << QDate(2024, 1, 15) << true << QDate(2022, 1, 15);
        QTest::newRow("debt, leap day") << QDate(2024, 2, 29) << true << QDate(2022, 2, 28);
        QTest::newRow("statement, 31 December") << QDate(2023, 12, 31) << false << QDate(2023, 9, 30);
    }
    void defaultStart()
    {
        QFETCH(QDate, now);
        QFETCH(bool, debt);
        QFETCH(QDate, start);
        QCOMPARE(financeStart(now, debt), start);
    }

    // The first and last debt rows are balance rows, so the summary counts one document. The
    // opening 20 plus 1,000.50 gives 1,020.50. The closing row repeats that figure instead of
    // adding its own amount, which would give 2,041.00. Its flag is "true" where the opening row
    // has "1", and both spellings must work.
    void levelSevenShowsTheRowsAndTheirBalances_data()
    {
        QTest::addColumn<bool>("debt");
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QStringList>("printable");
        // A balance of zero is shown as blank, hence the empty first entry.
        QTest::newRow("statement") << false << threeMovements << "Current account" << "EUR · 3 movements"
                                   << QStringList{"", "1,000.00", "970.00", "1,020.50"}
                                   << QStringList{"101", "102", "103"};
        const QByteArray debtRows =
            "<Divida><Empresa>A</Empresa><Documento>-1</Documento><Sistema>1</Sistema><Valor_Divida>20</Valor_Divida></Divida>"
            "<Divida><Empresa>A</Empresa><Documento>4711</Documento><Descricao>Fatura</Descricao>"
            "<Data_Vencimento>2024-04-30 00:00</Data_Vencimento><Valor_Divida>1.000,50</Valor_Divida>"
            "<Valor_Total>1.000,50</Valor_Total></Divida>"
            "<Divida><Empresa>A</Empresa><Documento>0</Documento><Sistema>true</Sistema><Valor_Divida>1020,5</Valor_Divida></Divida>";
        QTest::newRow("debt") << true << debtRows << "Outstanding documents" << "EUR · 1 document"
                              << QStringList{"20.00", "1,020.50", "1,020.50"} << QStringList{"4711"};
    }
    void levelSevenShowsTheRowsAndTheirBalances()
    {
        QFETCH(bool, debt);
        QFETCH(QByteArray, rows);
        QFETCH(QString, title);
        QFETCH(QString, summary);
        QFETCH(QStringList, balances);
        QFETCH(QStringList, printable);
        auto page = openLoaded(rows, debt);
        // Exactly one request of each kind: opening the page must not load the list twice.
        QCOMPARE(requestsFor(debt ? "Trans.Finance.Debt" : "Trans.Finance.Statement"), 1);
        QCOMPARE(requestsFor("Trans.Finance.Addresses"), 1);
        QCOMPARE(find<QLabel>(*page, "finance-title")->text(), title);
        auto* line = find<QLabel>(*page, "finance-summary");
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), summary);
        QVERIFY(find<QTableView>(*page, "finance-table")->isVisible());
        for (int row = 0; row < balances.size(); ++row)
            QCOMPARE(running(*page, row), balances[row]);
        // The page's rows include the balance rows, unlike the number in the summary.
        QCOMPARE(int(page->rows().size()), balances.size());
        for (const QString& documento : printable)
            QVERIFY(find<QToolButton>(*page, "finance-copy-" + documento)->isEnabled());
        // With the loop above, this shows that the balance rows have no button.
        QCOMPARE(page->findChildren<QToolButton*>(QRegularExpression("^finance-copy-")).size(), printable.size());

        // The request carries the shown dates and all addresses.
        const QByteArray body = platform->server->requests().constFirst().body + platform->server->requests().constLast().body;
        // The first and last bodies were joined because either of them may be the list request.
        QVERIFY(body.contains("<Data_Inicio>" + find<QLineEdit>(*page, "finance-start")->text().toUtf8() + "</Data_Inicio>"));
        QVERIFY(body.contains("<Data_Fim>" + QDate::currentDate().toString(Qt::ISODate).toUtf8() + "</Data_Fim>"));
        // The percent sign is the code that stands for all addresses. It is also the ending of the
        // address box's object name while "All" is selected.
        QVERIFY(body.contains("<Morada>%</Morada>"));
        QVERIFY(find<QToolButton>(*page, "finance-refresh")->isEnabled());
        QTest::mouseClick(find<QToolButton>(*page, "finance-back"), Qt::LeftButton);
        QCOMPARE(backs, 1);
    }

    void theStatementIsExportedWithItsBalances()
    {
        QTemporaryDir folder;
        // The file chooser is a replaceable function shared by the whole program. The guard puts
        // it back even when a check ends the test early, and it runs before the temporary folder
        // is removed because it was declared later.
        const auto askUser = CsvExport::chooseFile;
        const auto restore = qScopeGuard([askUser] { CsvExport::chooseFile = askUser; });
        // Takes the name the page suggests and places it in the temporary folder, so the file name
        // checked below is the page's own.
        CsvExport::chooseFile = [&folder](QWidget*, const QString& name) { return folder.filePath(name); };
        auto page = openLoaded();
        auto* exportButton = find<QToolButton>(*page, "finance-export");
        QVERIFY(exportButton->isEnabled());
        QTest::mouseClick(exportButton, Qt::LeftButton);

        const QString name = QStringLiteral("statement-") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".csv");
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts with a UTF-8 byte order mark. Its three bytes are skipped below before
        // the text is split.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), int(page->rows().size()) + 1);
        // The running balance of each row, as the grid shows it, ends each line.
        for (int row = 0; row < int(page->rows().size()); ++row)
            QVERIFY2(lines[row + 1].endsWith(running(*page, row)) || lines[row + 1].endsWith("\"" + running(*page, row) + "\""),
                     qPrintable(lines[row + 1]));
    }

    void otherLevelsSeeTheNoticeAndSendNothing_data()
    {
        QTest::addColumn<QString>("level");
        QTest::newRow("six") << "6";
        // The level is compared as it stands, so a leading space is enough to deny access.
        QTest::newRow("seven after a space") << " 7";
        QTest::newRow("three") << "3";
    }
    // No replies are queued, since a denied page must not contact the server at all.
    void otherLevelsSeeTheNoticeAndSendNothing()
    {
        QFETCH(QString, level);
        auto page = open(session(level));
        auto* notice = find<QLabel>(*page, "finance-denied");
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("This option is only available to level 7 customers."));
        QVERIFY(!find<QToolButton>(*page, "finance-refresh")->isEnabled());
        QVERIFY(!find<QPushButton>(*page, "finance-search")->isVisible());
        // The notice has to follow a language change although there is no list to reload.
        page->setSession(session(level, QStringLiteral("PT")));
        QCOMPARE(notice->text(), QStringLiteral("Esta opção está disponível apenas para clientes de nível 7."));
        // Gives a delayed request time to arrive before the list of requests is checked.
        QTest::qWait(100);
        QVERIFY(platform->server->requests().isEmpty());
    }

    // The picker is named after the field it fills and its buttons speak the
    // page's language, not Qt's English OK and Cancel.
    void theDatePickerSpeaksThePagesLanguage_data()
    {
        // Each expected list holds the dialog's title, its confirm button and its cancel button,
        // in that order.
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QStringList>("end");
        QTest::newRow("PT") << "PT" << QStringList{"Início", "Confirmar", "Cancelar"}
                            << QStringList{"Fim", "Confirmar", "Cancelar"};
        QTest::newRow("EU") << "EU" << QStringList{"Hasiera", "Berretsi", "Utzi"}
                            << QStringList{"Amaiera", "Berretsi", "Utzi"};
        QTest::newRow("NB") << "NB" << QStringList{"Start", "Bekreft", "Avbryt"}
                            << QStringList{"Slutt", "Bekreft", "Avbryt"};
        QTest::newRow("GB") << "GB" << QStringList{"Start", "Confirm", "Cancel"}
                            << QStringList{"End", "Confirm", "Cancel"};
    }
    void theDatePickerSpeaksThePagesLanguage()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, start);
        QFETCH(QStringList, end);
        platform->server->enqueueXml(listAndAddresses(threeMovements));
        platform->server->enqueueXml(listAndAddresses(threeMovements));
        // The texts follow the session's language, which is given when the page is opened.
        auto page = open(session(QStringLiteral("7"), lingua));
        settle(*page, 2);
        auto* startField = find<QLineEdit>(*page, "finance-start");
        const QString before = startField->text();

        QTest::mouseClick(startField, Qt::LeftButton);
        QCOMPARE(Test::readAndCancelDateDialog(*page), start);
        QTest::mouseClick(find<QLineEdit>(*page, "finance-end"), Qt::LeftButton);
        QCOMPARE(Test::readAndCancelDateDialog(*page), end);
        // Both dialogs were cancelled, so the start date must be the one from before.
        QCOMPARE(startField->text(), before);
    }

    // The dialog is answered by answerNext(), which has to be called before the click that opens
    // it. lastRequest() then tells what the page asked for.
    void aReversedRangeShowsTheDatesErrorWithoutARequest()
    {
        auto page = openLoaded();
        auto* start = find<QLineEdit>(*page, "finance-start");
        auto* end = find<QLineEdit>(*page, "finance-end");
        const QString firstStart = start->text();

        // Cancelling the picker leaves the field as it was.
        DateDialog::answerNext(std::nullopt);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(start->text(), firstStart);
        const auto asked = DateDialog::lastRequest();
        QVERIFY(asked.has_value());
        // The picker opens on the date already in the field, with limits that do not depend on the
        // other field. That is why a reversed range can be chosen at all.
        QCOMPARE(asked->initial, QDate::fromString(firstStart, Qt::ISODate));
        QCOMPARE(asked->first, QDate(1900, 1, 1));
        QCOMPARE(asked->last, QDate(2100, 1, 1));
        QCOMPARE(asked->locale.name(), QStringLiteral("en_GB"));

        // One day after the end date is the smallest step that reverses the range.
        const QDate later = QDate::fromString(end->text(), Qt::ISODate).addDays(1);
        DateDialog::answerNext(later);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(start->text(), later.toString(Qt::ISODate));
        QCOMPARE(platform->server->requests().size(), 2); // choosing a date does not reload

        QTest::mouseClick(find<QPushButton>(*page, "finance-search"), Qt::LeftButton);
        auto* error = find<QLabel>(*page, "finance-error");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Choose a valid date range."));
        QVERIFY(!page->isLoading());
        // The rejected search leaves the rows of the last load in the page: the balance row and
        // three movements.
        QCOMPARE(page->rows().size(), std::size_t(4));
        // The earlier list is no longer shown, so it cannot be exported.
        QVERIFY(!find<QToolButton>(*page, "finance-export")->isEnabled());
        QTest::qWait(100);
        QCOMPARE(platform->server->requests().size(), 2);
    }

    // In the first case the older answer arrives after the newer one and must not overwrite it. In
    // the second it arrives first and must not end the loading state.
    void onlyTheLatestSearchIsShown_data()
    {
        QTest::addColumn<int>("firstDelay");
        QTest::addColumn<int>("secondDelay");
        QTest::newRow("first answer last") << 600 << 0;
        QTest::newRow("first answer first") << 200 << 700;
    }
    void onlyTheLatestSearchIsShown()
    {
        QFETCH(int, firstDelay);
        QFETCH(int, secondDelay);
        auto page = openLoaded();
        // Builds a reply by hand because these need a delay before they are sent.
        const auto reply = [](const QByteArray& rows, int delay) {
            return ScriptedHttpServer::Reply{200, {{"Content-Type", "text/xml; charset=utf-8"}}, soapReply(rows), delay, {}, 0};
        };
        platform->server->enqueue(reply(movement("501", "1", "0"), firstDelay));
        platform->server->enqueue(reply(movement("601", "2", "0") + movement("602", "3", "0"), secondDelay));

        QTest::mouseClick(find<QPushButton>(*page, "finance-search"), Qt::LeftButton);
        // The first search must have reached the server before the second starts, otherwise the
        // two could take each other's reply.
        QTRY_COMPARE(platform->server->requests().size(), 3);
        page->load();
        QTRY_COMPARE(platform->server->requests().size(), 4);
        // 400 ms falls between the answers in both cases. With delays of 600 and 0 the newer
        // answer is in and loading is over; with 200 and 700 only the outdated one has arrived and
        // loading goes on.
        QTest::qWait(400);
        // Between the two answers: a stale answer changes nothing, not even loading.
        QCOMPARE(page->isLoading(), secondDelay > firstDelay);
        QTRY_VERIFY(!page->isLoading());
        // Waits long enough for the late first answer to arrive, so the checks below would notice
        // if it replaced the rows.
        QTest::qWait(firstDelay + 100);
        QCOMPARE(page->rows().size(), std::size_t(2));
        QCOMPARE(page->rows().front().value("Documento"), std::optional<QString>("601"));
        QCOMPARE(find<QLabel>(*page, "finance-summary")->text(), QStringLiteral("EUR · 2 movements"));
    }

    void anAddressFailureOffersItsOwnRetry()
    {
        // Both requests fail, so it does not matter which one takes which reply.
        platform->server->enqueueXml(failure());
        platform->server->enqueueXml(failure());
        auto page = open();
        settle(*page, 2);
        auto* retryAddresses = find<QPushButton>(*page, "finance-address-retry");
        QVERIFY(retryAddresses->isVisible());
        QCOMPARE(retryAddresses->text(), QStringLiteral("Address · Try again"));
        QCOMPARE(find<QLabel>(*page, "finance-error")->text(), QStringLiteral("Unable to retrieve the data."));
        // The box's object name ends in the selected code and changes with the selection, so the
        // pointer is kept rather than looked up again.
        auto* box = find<QComboBox>(*page, "finance-address-%");
        // Without addresses the box still offers "All", so the list can be searched.
        QCOMPARE(box->count(), 1);
        QCOMPARE(box->itemText(0), QStringLiteral("All"));

        platform->server->enqueueXml(soapReply(addressRows()));
        QTest::mouseClick(retryAddresses, Qt::LeftButton);
        QTRY_COMPARE(box->count(), 3);
        QVERIFY(!retryAddresses->isVisible());
        // The address retry repeats only the address request; the failed list is left to its own
        // button.
        QCOMPARE(requestsFor("Trans.Finance.Addresses"), 2);
        QCOMPARE(requestsFor("Trans.Finance.Statement"), 1);
        QCOMPARE(box->itemText(1), QStringLiteral("Rua Alta 1"));

        // Choosing an address does not reload; the list's own retry uses it.
        box->setCurrentIndex(2);
        QCOMPARE(box->objectName(), QStringLiteral("finance-address-13"));
        QTest::qWait(50);
        QCOMPARE(platform->server->requests().size(), 3);
        platform->server->enqueueXml(soapReply(threeMovements));
        QTest::mouseClick(find<QPushButton>(*page, "finance-retry"), Qt::LeftButton);
        // Four in total: the two failed requests, the address retry and the list retry.
        settle(*page, 4);
        QVERIFY(platform->server->requests().constLast().body.contains("<Morada>13</Morada>"));
        QCOMPARE(find<QLabel>(*page, "finance-summary")->text(), QStringLiteral("EUR · 3 movements"));
    }

    void aMalformedAmountShowsTheErrorAndNoRows()
    {
        // The second amount uses a comma for thousands and a point for decimals, which the page
        // does not accept. A running balance depends on each amount before it, so the valid row
        // 101 is dropped as well and no partial list is shown.
        const QByteArray broken = movement("101", "10", "0") + movement("102", "1,234.56", "0");
        // The helper waits only for an idle page, so it also works when the reply turns out to be
        // unusable.
        auto page = openLoaded(broken);
        auto* error = find<QLabel>(*page, "finance-error");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("Unable to retrieve the data."));
        auto* retry = find<QPushButton>(*page, "finance-retry");
        QVERIFY(retry->isVisible());
        QCOMPARE(retry->text(), QStringLiteral("Try again"));
        QVERIFY(page->rows().empty());
        QVERIFY(!find<QTableView>(*page, "finance-table")->isVisible());
        QVERIFY(!page->findChild<QToolButton*>("finance-copy-101"));

        // Only the list is requested again, so one reply is enough and the total becomes three.
        platform->server->enqueueXml(soapReply(threeMovements));
        QTest::mouseClick(retry, Qt::LeftButton);
        settle(*page, 3);
        QVERIFY(!error->isVisible());
        QCOMPARE(running(*page, 3), QStringLiteral("1,020.50"));
    }

    void twoQuickPrintClicksOpenOneCopy()
    {
        auto page = openLoaded();
        // The 300 ms delay keeps the first print under way while the other two attempts are made.
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}}, printReply("print.example/copy"), 300, {}, 0});
        auto* first = find<QToolButton>(*page, "finance-copy-101");
        auto* second = find<QToolButton>(*page, "finance-copy-102");
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(!first->isVisible()); // the ring takes its place
        QVERIFY(!second->isEnabled());
        // Qt ignores clicks on a disabled button, so this attempt never reaches the page.
        QTest::mouseClick(second, Qt::LeftButton);
        // Row 2 is document 102, as the balance row is at index 0. The call goes past the disabled
        // button, so the page itself has to refuse a second print while one is running.
        page->printRow(page->rows()[2]); // even when asked directly
        QTRY_COMPARE(platform->launcher->opened.size(), 1);
        // A second copy would be opened a little later than the first, so the count is checked
        // again after a pause.
        QTest::qWait(100);
        QCOMPARE(platform->launcher->opened.size(), 1);
        QCOMPARE(requestsFor("Trans.Finance.Print"), 1);
        QVERIFY(platform->server->requests().constLast().body.contains("<Documento>101</Documento>"));
        const QUrl opened = platform->launcher->opened.constFirst();
        QCOMPARE(opened.host(), QStringLiteral("print.example"));
        // The reply named a server without a scheme, and the page opened it over https.
        QCOMPARE(opened.scheme(), QStringLiteral("https"));
        QTRY_VERIFY(first->isVisible());
        QVERIFY(first->isEnabled() && second->isEnabled());
        QVERIFY(!find<MessageBar>(*page, "finance-message")->isVisible());
    }

    // Covers three points of failure: a server address that is refused, an error from the service,
    // and a browser that does not start. Only in the last case does the launcher get an address,
    // so one attempt is recorded there and none in the others.
    void aFailedPrintShowsTheMessageBar_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("browserOpens");
        QTest::addColumn<int>("opened");
        QTest::newRow("plain http server") << printReply("http://print.example") << true << 0;
        QTest::newRow("service error") << failure() << true << 0;
        QTest::newRow("browser not opened") << printReply("print.example") << false << 1;
    }
    void aFailedPrintShowsTheMessageBar()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, browserOpens);
        QFETCH(int, opened);
        auto page = openLoaded();
        platform->launcher->result = browserOpens;
        platform->server->enqueueXml(reply);
        auto* bar = find<MessageBar>(*page, "finance-message");
        QVERIFY(!bar->isVisible());
        QTest::mouseClick(find<QToolButton>(*page, "finance-copy-103"), Qt::LeftButton);
        QTRY_VERIFY(bar->isVisible());
        QCOMPARE(bar->text(), QStringLiteral("Unable to retrieve the data."));
        QCOMPARE(platform->launcher->opened.size(), opened);
        // The button that was clicked must come back and the other two must be enabled again, so
        // that printing can be retried.
        for (const char* documento : {"101", "102", "103"}) {
            auto* button = find<QToolButton>(*page, QStringLiteral("finance-copy-") + QLatin1String(documento));
            QVERIFY(button->isVisible() && button->isEnabled());
        }
        // A failed print leaves the loaded list alone.
        QCOMPARE(find<QLabel>(*page, "finance-summary")->text(), QStringLiteral("EUR · 3 movements"));
    }

    void aLanguageChangeReloadsBothLists()
    {
        auto page = openLoaded();
        auto* box = find<QComboBox>(*page, "finance-address-%");
        // Sets both filters to something other than their defaults, so that a reset during the
        // reload would show. Index 1 is the address with code 12.
        box->setCurrentIndex(1);
        DateDialog::answerNext(QDate(2024, 1, 2));
        QTest::mouseClick(find<QLineEdit>(*page, "finance-start"), Qt::LeftButton);

        // Another key changing reloads nothing.
        StringMap same = session();
        // A session record can change in ways that don't matter here; a new name must not cost two
        // requests.
        same.set("Nome", "Ana");
        page->setSession(same);
        QTest::qWait(100);
        QCOMPARE(platform->server->requests().size(), 2);

        platform->server->enqueueXml(listAndAddresses(threeMovements));
        platform->server->enqueueXml(listAndAddresses(threeMovements));
        // The language is part of what the server is asked for, so the addresses are fetched again
        // along with the list.
        page->setSession(session("7", "PT"));
        settle(*page, 4);
        QCOMPARE(requestsFor("Trans.Finance.Statement"), 2);
        QCOMPARE(requestsFor("Trans.Finance.Addresses"), 2);
        QCOMPARE(find<QLabel>(*page, "finance-title")->text(), QStringLiteral("Conta corrente"));
        QCOMPARE(find<QLabel>(*page, "finance-summary")->text(), QStringLiteral("EUR · 3 movimentos"));
        QCOMPARE(box->itemText(0), QStringLiteral("Todas"));
        // The filters stay.
        QCOMPARE(box->objectName(), QStringLiteral("finance-address-12"));
        QCOMPARE(find<QLineEdit>(*page, "finance-start")->text(), QStringLiteral("2024-01-02"));
        bool sentFilters = false;
        // Skips the two requests from opening the page. Either of the remaining two may be the
        // list request, so it is enough that one of them carries both filters.
        for (const auto& request : platform->server->requests().mid(2))
            sentFilters = sentFilters || (request.body.contains("<Morada>12</Morada>") && request.body.contains("2024-01-02"));
        QVERIFY(sentFilters);
        // The expected text comes from the same formatting function for Portuguese. The next check
        // makes sure that it differs from the English form, or an unchanged grid would pass too.
        QCOMPARE(running(*page, 3), financialAmount(QStringLiteral("1020,5"), QStringLiteral("PT")));
        QVERIFY(running(*page, 3) != QStringLiteral("1,020.50"));
    }
};

// Supplies main() for this test program, with the application object the page's widgets need.
QTEST_MAIN(TestFinancePage)
#include "test_finance_page.moc"
