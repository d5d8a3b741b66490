/*
 * Drives the transport history page and its agenda variant as a user would, against a local test
 * server that answers with canned SOAP replies. A test queues a reply, builds or changes a page,
 * waits in settle() until the expected total of requests has been reached, and then checks the
 * widgets, the list model and the XML body of the last request. init() gives each test a new
 * fixture, so request totals start again from nothing. Replies have to be queued before the wait
 * that consumes them, and date dialog answers before the click that opens the dialog.
 */
#include "shell/shell.h"
#include "clear_button.h"
#include "find_named.h"
#include "platform_fixture.h"
#include "signed_in.h"
#include "transports/transport_detail_page.h"
#include "transports/transport_list_model.h"
#include "transports/transport_pages.h"
#include "widgets/csv_export.h"
#include "widgets/message_bar.h"
#include "widgets/date_dialog.h"
#include "shown_date_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QThreadPool>
#include <QToolButton>

namespace {

using Test::session;

// One row of a server reply. The tests fill it by position, so the order of the fields matters;
// guide comes last and has a default, so rows without a guide number can leave it out.
struct Transport {
    QByteArray agenda;
    QByteArray status;
    QByteArray description;
    // An ISO date. The agenda's day filter goes by this one, not by the fixed destination date
    // that rows() writes: choosing 2024-05-02 keeps the rows loaded that day.
    QByteArray loading; // Data_Origem
    QByteArray guide = "";
};

// Returns bare sibling elements with no root, which the callers wrap with soapReply(). Values are
// pasted in without escaping, so a test value must not contain markup characters such as < or &.
// An empty list gives an empty body.
QByteArray rows(const QList<Transport>& transports)
{
    QByteArray text;
    for (const Transport& t : transports) {
        text += "<Agenda>" + t.agenda + "</Agenda><Estado>" + t.status + "</Estado><Estado_Descricao>" + t.description
                + "</Estado_Descricao><Guia_Transporte>" + t.guide + "</Guia_Transporte>"
                  "<Cidade_Origem>Porto</Cidade_Origem><Pais_Origem>pt</Pais_Origem><Nome_Origem>Pedreira</Nome_Origem>"
                  "<Data_Origem>" + t.loading + "</Data_Origem><Cidade_Destino>Madrid</Cidade_Destino>"
                  "<Pais_Destino>ES</Pais_Destino><Data_Destino>2024-05-09</Data_Destino>"
                  "<Tipo_Carga_Descricao>Granito</Tipo_Carga_Descricao><Quantidade>24 t</Quantidade>"
                  "<Chave>AA-00-BB</Chave>";
    }
    return text;
}

// The values are chosen together. No row has code F, so the initial "Completed" filter shows
// nothing; C occurs twice with different descriptions; the guides differ in case, so "GT-" has to
// match both; and two rows load on 2 May, one on 3 May. Many expected counts below depend on this.
const QList<Transport> week{
    {"24001", "C", "EM CURSO", "2024-05-02", "GT-Norte-1"},
    {"24002", "A", "CONFIRMADO", "2024-05-02"},
    {"24003", "C", "CARREGADO", "2024-05-03", "gt-sul-2"},
};

// Takes the row as the model currently shows it, after filtering, and gives an empty string if the
// row has no Agenda value.
QString agendaOf(const TransportListModel* model, int row) { return model->row(row).valueOr("Agenda", QString()); }

// How many pixels of the calendar's day cells are drawn in its selection colour.
int highlighted(QCalendarWidget& calendar)
{
    // This is the object name Qt gives the calendar's inner day grid. If it is not found, the
    // result is -1, which fails both the "== 0" and the "> 0" checks instead of passing for an
    // unmarked calendar.
    auto* days = calendar.findChild<QAbstractItemView*>("qt_calendar_calendarview");
    if (!days)
        return -1;
    const QImage shown = days->viewport()->grab().toImage();
    // Both palette groups are counted, because the selection is drawn in a different one depending
    // on whether the window is active.
    const QColor active = calendar.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor inactive = calendar.palette().color(QPalette::Inactive, QPalette::Highlight);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Only exact matches count, so blended pixels at the edges of the digits are left out.
            // The callers rely on zero against more than zero, not on the precise number.
            const QRgb pixel = shown.pixel(x, y);
            count += pixel == active.rgb() || pixel == inactive.rgb() ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestTransportHistory : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    int backs = 0;
    // Detail pages made through the callback in open(). A QPointer turns null when its widget is
    // deleted, but the entry stays in the list, so size() counts openings and not the pages still
    // alive.
    QList<QPointer<QWidget>> opened;

    // Returns a page that has finished its first read. The history starts with the status filter
    // "F" and the agenda with none, so the same three rows give an empty history but a full
    // agenda.
    std::unique_ptr<TransportHistoryPage> open(bool agenda, const QByteArray& reply = soapReply(rows(week)),
                                               QSize size = {1000, 800}, const StringMap& record = session())
    {
        platform->server->enqueueXml(reply);
        // Taken before the page exists, so that the wait below is for exactly one more request
        // than the server had seen.
        const int before = int(platform->server->requests().size());
        auto page = std::make_unique<TransportHistoryPage>(
            record, [this] { ++backs; }, agenda, agenda ? QString() : QStringLiteral("F"),
            [this](const std::function<QWidget*(std::function<void()>)>& make) {
                // The page calls this when a row is opened. The new detail gets a close action
                // that does nothing, so it stays until the test or cleanup() deletes it.
                QWidget* made = make([] {});
                opened << made;
            });
        page->resize(size);
        page->show();
        settle(*page, before + 1);
        return page;
    }

    // The number is the total the server has received during the current test, not how many more
    // to wait for: after open(), the next read is 2.
    void settle(TransportHistoryPage& page, int requests) { Test::settle(*platform->server, page, requests); }

    // Needs at least one request to have arrived, since last() on an empty list is not allowed.
    // Calling it after settle() ensures that.
    QByteArray lastJob() const { return platform->server->requests().last().body; }

    // The default type lets a widget be looked up just to compare its pointer, for instance with
    // the current page of a stack.
    template <typename T = QWidget>
    static T* find(QWidget& root, const QString& name)
    {
        return findNamed<T>(root, name);
    }

    // Joins each label and its code as "label=code", in display order, so that one comparison
    // checks texts, codes and positions. The entry for no filter has an empty code and reads
    // "All=".
    static QStringList statusItems(QWidget& page)
    {
        auto* box = find<QComboBox>(page, "history-status");
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i) + "=" + box->itemData(i).toString();
        return items;
    }

    // The prefix is "history" or "agenda", as in the object names of the page's widgets.
    static QWidget* shownList(QWidget& page, const QString& prefix)
    {
        return find<QStackedWidget>(page, prefix + "-list")->currentWidget();
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so a row does not
    // see requests, replies or opened pages from the one before.
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        backs = 0;
        opened.clear();
    }
    // Opened details go first, while the platform they were created under still exists. Deleting a
    // pointer that has already turned null does nothing, so a test may delete details itself.
    void cleanup()
    {
        for (const auto& page : opened)
            delete page.data();
        platform.reset();
    }

    void historyReadsThreeMonthsAndStartsOnCompletedTransports()
    {
        auto page = open(false);
        // The expected dates come from the same function with today's date, so no fixed dates need
        // updating here.
        const auto [start, end] = TransportHistoryPage::initialRange(QDate::currentDate(), false);
        QVERIFY(lastJob().contains("<Action>Trans.Client.History</Action>"));
        QVERIFY(lastJob().contains("<Data_Inicio>" + start.toString(Qt::ISODate).toUtf8() + "</Data_Inicio>"));
        QVERIFY(lastJob().contains("<Data_Fim>" + end.toString(Qt::ISODate).toUtf8() + "</Data_Fim>"));
        QCOMPARE(find<QPushButton>(*page, "history-start")->text(), "Start\n" + start.toString(Qt::ISODate));

        // No row is completed, yet "Completed" is offered and chosen: the list is
        // empty. Code C is labelled by its last row.
        QCOMPARE(statusItems(*page), QStringList({"All=", "CARREGADO=C", "Confirmed=A", "Completed=F"}));
        QCOMPARE(find<QComboBox>(*page, "history-status")->currentText(), QStringLiteral("Completed"));
        QCOMPARE(page->list()->rowCount(), 0);
        QCOMPARE(shownList(*page, "history"), find(*page, "history-empty"));
        QCOMPARE(find<QLabel>(*page, "history-empty")->text(), QStringLiteral("No data"));

        // "Clear filters" drops the initial filter; the service is not asked again.
        const int requests = int(platform->server->requests().size());
        // Also shows that filtering works on rows already loaded: the list goes from 0 to 3 rows
        // while the request total stays the same.
        QTest::mouseClick(find<QPushButton>(*page, "history-clear"), Qt::LeftButton);
        QCOMPARE(page->statusFilter(), QString());
        QCOMPARE(page->list()->rowCount(), 3);
        QCOMPARE(find<QComboBox>(*page, "history-status")->currentText(), QStringLiteral("All"));
        QCOMPARE(int(platform->server->requests().size()), requests);
    }

    void theStatusSelectorTakesTheLastLabelOfACodeAtItsFirstPlace()
    {
        // F comes first as REALIZADO and later as CANCELADO, with C in between. F must be one
        // entry at its first position, before C. The fourth row has neither code nor label and
        // must add no entry.
        const QByteArray reply = soapReply(rows({{"1", "F", "REALIZADO", "2024-05-01"},
                                                 {"2", "C", "EM CURSO", "2024-05-01"},
                                                 {"3", "F", "CANCELADO", "2024-05-01"},
                                                 {"4", "", "", "2024-05-01"}}));
        auto page = open(false, reply);
        QCOMPARE(statusItems(*page), QStringList({"All=", "Completed=F", "In progress=C"}));
        // The initial "F" overrides the label of the rows.
        QCOMPARE(page->list()->rowCount(), 2);

        auto* box = find<QComboBox>(*page, "history-status");
        // Emits the signal a user's choice would cause, without opening the popup. It does not
        // change the box's current entry itself; the page reacts to the index passed along.
        box->activated(box->findData("C"));
        QCOMPARE(page->list()->rowCount(), 1);
        QCOMPARE(agendaOf(page->list(), 0), QStringLiteral("2"));
    }

    void typingNarrowsTheListAtOnce()
    {
        auto page = open(false);
        QTest::mouseClick(find<QPushButton>(*page, "history-clear"), Qt::LeftButton);
        // The leading "# " is ignored, so the text matches as 2400, which is part of 24001, 24002
        // and 24003; the count stays at 3.
        QTest::keyClicks(find<QLineEdit>(*page, "history-number"), "# 2400");
        QCOMPARE(page->list()->rowCount(), 3);
        // Leaves 24001 and 24003, whose guides are GT-Norte-1 and gt-sul-2: case does not matter,
        // and the empty guide of 24002 does not match.
        QTest::keyClicks(find<QLineEdit>(*page, "history-guide"), "GT-");
        QCOMPARE(page->list()->rowCount(), 2);
        // The spaces around the word are dropped, and it is looked for in the status description
        // among others: only CARREGADO, on 24003, contains it. The three fields narrow together.
        QTest::keyClicks(find<QLineEdit>(*page, "history-search"), "  CARREG ");
        QCOMPARE(page->list()->rowCount(), 1);
        QCOMPARE(agendaOf(page->list(), 0), QStringLiteral("24003"));

        // "Search" takes the fields as they are; "Clear filters" empties them.
        QTest::mouseClick(find<QPushButton>(*page, "history-search-button"), Qt::LeftButton);
        QCOMPARE(page->list()->rowCount(), 1);
        QTest::mouseClick(find<QPushButton>(*page, "history-clear"), Qt::LeftButton);
        QCOMPARE(find<QLineEdit>(*page, "history-search")->text(), QString());
        QCOMPARE(find<QLineEdit>(*page, "history-number")->text(), QString());
        QCOMPARE(page->list()->rowCount(), 3);
    }

    void clearFiltersEmptiesTheFieldsAndFiltersOnce()
    {
        auto page = open(false);
        const QStringList names{"history-number", "history-guide", "history-search"};
        // With these texts alone, 24001 would match: its number contains 2400, its guide GT and
        // its description EM CURSO. The empty list checked below is due to the status filter.
        QTest::keyClicks(find<QLineEdit>(*page, "history-number"), "2400");
        QTest::keyClicks(find<QLineEdit>(*page, "history-guide"), "GT");
        QTest::keyClicks(find<QLineEdit>(*page, "history-search"), "em curso");
        for (const QString& name : names)
            QTRY_VERIFY2(showsClearButton(*find<QLineEdit>(*page, name)), qPrintable(name));
        QCOMPARE(page->list()->rowCount(), 0); // "Completed" is still chosen

        // Counts how often the list is rebuilt. Clearing changes three fields and the status, and
        // filtering after each change would give several resets instead of one.
        QSignalSpy shown(page->list(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(find<QPushButton>(*page, "history-clear"), Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(page->list()->rowCount(), 3);
        // The emptied fields look empty: no clear button is left behind.
        for (const QString& name : names)
            QTRY_VERIFY2(!showsClearButton(*find<QLineEdit>(*page, name)), qPrintable(name));
        // Typing after a clear must bring the button back, so hiding it was not permanent. It is
        // polled because Qt fades the button in and out.
        QTest::keyClicks(find<QLineEdit>(*page, "history-guide"), "gt");
        QTRY_VERIFY(showsClearButton(*find<QLineEdit>(*page, "history-guide")));
    }

    void onlyTheNewestReadIsShown()
    {
        auto page = open(false);
        QTest::mouseClick(find<QPushButton>(*page, "history-clear"), Qt::LeftButton);
        const int before = int(platform->server->requests().size());
        // The older read is answered first, the newer one later: the newer one is shown.
        platform->server->enqueueXml(soapReply(rows({{"1", "F", "REALIZADO", "2024-05-01"}})));
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}},
                                   soapReply(rows({{"2", "F", "REALIZADO", "2024-05-01"},
                                                   {"3", "F", "REALIZADO", "2024-05-01"}})),
                                   200, {}, 0});
        // Both reads are started without returning to the event loop, so the second begins before
        // any reply to the first can be handled. Showing the older one would leave a single row,
        // agenda 1, instead of rows 2 and 3.
        page->reload();
        page->reload();
        settle(*page, before + 2);
        QCOMPARE(page->list()->rowCount(), 2);
        QCOMPARE(agendaOf(page->list(), 0), QStringLiteral("2"));
    }

    void aPageClosedWhileItReadsIsLeftAlone()
    {
        // A large reply, so that turning it into rows is real work for the thread pool after the
        // page has gone.
        QList<Transport> many;
        for (int i = 0; i < 3000; ++i)
            many.append({QByteArray::number(i), "F", "REALIZADO", "2024-05-01"});
        platform->server->enqueueXml(soapReply(rows(many)));
        // Any Qt warning from here on fails the test, which catches complaints about a destroyed
        // receiver that would otherwise only be printed.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const int before = int(platform->server->requests().size());
        // Built directly and not through open(), because open() waits for the read to finish and
        // this test must close the page in the middle of it.
        auto page = std::make_unique<TransportHistoryPage>(session(), [] {}, false, QString(), [](const auto&) {});
        page->show();
        // The request must have reached the server first. Destroying the page any earlier would
        // test a read that had not really begun.
        QTRY_COMPARE(int(platform->server->requests().size()), before + 1);
        page.reset();
        // The reply still arrives and is read on the thread pool; nothing is left to take it.
        QTest::qWait(100);
        // The order matters: the wait above lets the reply arrive and start its work, this lets
        // the work finish, and the next line delivers what the worker posted back. Stopping sooner
        // could miss a late delivery.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void theListShownIsExportedAsShown()
    {
        QTemporaryDir folder;
        QString suggested;
        const auto askUser = CsvExport::chooseFile;
        // Puts the real file chooser back even when a failed check returns early from the test.
        // The replacement below holds references to locals declared before the guard, so it is
        // removed before they are destroyed.
        const auto restore = qScopeGuard([askUser] { CsvExport::chooseFile = askUser; });
        CsvExport::chooseFile = [&](QWidget*, const QString& name) {
            suggested = name;
            // Answers without an extension on purpose: the export adds ".csv", and the file is
            // opened below as mine.csv.
            return folder.filePath(QStringLiteral("mine"));
        };
        auto page = open(false);
        QTest::mouseClick(find<QPushButton>(*page, "history-clear"), Qt::LeftButton);
        QTest::keyClicks(find<QLineEdit>(*page, "history-guide"), "GT-");
        QCOMPARE(page->list()->rowCount(), 2);
        QTest::mouseClick(find<QToolButton>(*page, "history-export"), Qt::LeftButton);
        QVERIFY(suggested.startsWith(QStringLiteral("history-")) && suggested.endsWith(QStringLiteral(".csv")));

        QFile file(folder.filePath(QStringLiteral("mine.csv")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The file starts with the three-byte UTF-8 byte order mark, which is cut off before the
        // text is split into lines.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        // Lines end in CR LF. Skipping empty parts drops the piece after the last line end, which
        // would otherwise count as an extra line.
        const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3); // heading and the two rows shown
        QVERIFY(lines[1].contains(QStringLiteral("24001")));
        QVERIFY(lines[2].contains(QStringLiteral("24003")));
        QVERIFY(!text.contains(QStringLiteral("24002")));

        // A place that cannot be written says so.
        CsvExport::chooseFile = [](QWidget*, const QString&) { return QStringLiteral("/nonexistent/folder/list.csv"); };
        QTest::mouseClick(find<QToolButton>(*page, "history-export"), Qt::LeftButton);
        QCOMPARE(page->findChild<MessageBar*>()->text(), QStringLiteral("The file could not be saved."));
    }

    void anEndBeforeTheStartBecomesTheStart()
    {
        auto page = open(false);
        // Read from the page before the change, because the later checks compare against the
        // original start and end.
        const QDate start = page->start();
        const QDate end = page->end();
        // Ten days before the start, so the answer cannot be used as it is. The page takes the
        // start itself, giving a range of one day, and the request below carries the same date
        // twice.
        DateDialog::answerNext(start.addDays(-10));
        QTest::mouseClick(find<QPushButton>(*page, "history-end"), Qt::LeftButton);
        QCOMPARE(DateDialog::lastRequest()->initial, end);
        QCOMPARE(DateDialog::lastRequest()->first, QDate(2000, 1, 1));
        QCOMPARE(DateDialog::lastRequest()->last, QDate(2100, 1, 1));
        QCOMPARE(DateDialog::lastRequest()->locale.name(), QStringLiteral("en_GB"));
        QCOMPARE(page->end(), start);
        platform->server->enqueueXml(soapReply(rows(week)));
        settle(*page, 2);
        const QByteArray iso = start.toString(Qt::ISODate).toUtf8();
        QVERIFY(lastJob().contains("<Data_Inicio>" + iso + "</Data_Inicio><Data_Fim>" + iso + "</Data_Fim>"));

        // Cancelling changes nothing and reads nothing.
        DateDialog::answerNext(std::nullopt);
        QTest::mouseClick(find<QPushButton>(*page, "history-start"), Qt::LeftButton);
        // A read would be sent from the event loop, so the test gives it time to show up before
        // concluding that there was none.
        QTest::qWait(50);
        QCOMPARE(int(platform->server->requests().size()), 2);
    }

    // Each date dialog is named after what it changes, with buttons in the
    // page's language rather than Qt's English OK and Cancel.
    void theDateDialogsSpeakThePagesLanguage_data()
    {
        QTest::addColumn<QString>("lingua");
        // Each list holds the dialog's name, its confirm button and its cancel button, in the
        // order readAndCancelDateDialog() returns them.
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QStringList>("end");
        QTest::addColumn<QStringList>("day");
        QTest::newRow("PT") << "PT" << QStringList{"Início", "Confirmar", "Cancelar"}
                            << QStringList{"Fim", "Confirmar", "Cancelar"}
                            << QStringList{"Agenda", "Confirmar", "Cancelar"};
        QTest::newRow("EU") << "EU" << QStringList{"Hasiera", "Berretsi", "Utzi"}
                            << QStringList{"Amaiera", "Berretsi", "Utzi"}
                            << QStringList{"Agenda", "Berretsi", "Utzi"};
        QTest::newRow("NB") << "NB" << QStringList{"Start", "Bekreft", "Avbryt"}
                            << QStringList{"Slutt", "Bekreft", "Avbryt"}
                            << QStringList{"Kalender", "Bekreft", "Avbryt"};
        QTest::newRow("DE") << "DE" << QStringList{"Beginn", "Bestätigen", "Abbrechen"}
                            << QStringList{"Ende", "Bestätigen", "Abbrechen"}
                            << QStringList{"Kalender", "Bestätigen", "Abbrechen"};
    }
    void theDateDialogsSpeakThePagesLanguage()
    {
        QFETCH(QString, lingua);
        QFETCH(QStringList, start);
        QFETCH(QStringList, end);
        QFETCH(QStringList, day);

        platform->server->enqueueXml(soapReply(rows(week)));
        // No callback for opening details is needed, as this test opens no row.
        TransportHistoryPage history(session(lingua), [] {}, false, QStringLiteral("F"), nullptr);
        history.resize(1000, 800);
        history.show();
        settle(history, 1);
        QTest::mouseClick(find<QPushButton>(history, "history-start"), Qt::LeftButton);
        QCOMPARE(Test::readAndCancelDateDialog(history), start);
        QTest::mouseClick(find<QPushButton>(history, "history-end"), Qt::LeftButton);
        QCOMPARE(Test::readAndCancelDateDialog(history), end);

        platform->server->enqueueXml(soapReply(rows(week)));
        // The first page is still alive and both use the same server, so this page's read is
        // request 2. The size set next is too low for the calendar, which leaves the button that
        // opens the day dialog.
        TransportHistoryPage agenda(session(lingua), [] {}, true, QString(), nullptr);
        agenda.resize(700, 500);
        agenda.show();
        settle(agenda, 2);
        auto* dayButton = find<QPushButton>(agenda, "agenda-pick-day");
        QTRY_VERIFY(dayButton->isVisible());
        QTest::mouseClick(dayButton, Qt::LeftButton);
        QCOMPARE(Test::readAndCancelDateDialog(agenda), day);
        // Cancelled: nothing more was read.
        QTest::qWait(50);
        QCOMPARE(int(platform->server->requests().size()), 2);
    }

    // The way back and a failed read say what they are about, in the page's
    // language, for the agenda and the history alike.
    void backAndFailureSayWhatTheyAreAbout_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<bool>("agenda");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("failure");
        QTest::newRow("history GB") << "GB" << false << "Back to the main page"
                                    << "Unable to retrieve the transports. Please try again.";
        QTest::newRow("agenda PT") << "PT" << true << "Voltar à página principal"
                                   << "Não foi possível consultar os transportes. Tente novamente.";
        QTest::newRow("history EU") << "EU" << false << "Itzuli orri nagusira"
                                    << "Ezin izan dira garraioak eskuratu. Saiatu berriro.";
        QTest::newRow("agenda NB") << "NB" << true << "Tilbake til hovedsiden"
                                   << "Kunne ikke hente transportene. Prøv igjen.";
    }
    void backAndFailureSayWhatTheyAreAbout()
    {
        QFETCH(QString, lingua);
        QFETCH(bool, agenda);
        QFETCH(QString, back);
        QFETCH(QString, failure);
        // A well-formed reply whose body is an error element: the exchange itself succeeds, and
        // the page has to recognise the failure from the content.
        platform->server->enqueueXml(soapReply("<Error>Sessao expirada</Error>"));
        TransportHistoryPage page(session(lingua), [] {}, agenda, agenda ? QString() : QStringLiteral("F"), nullptr);
        page.resize(1000, 800);
        page.show();
        settle(page, 1);
        // The two variants name their widgets with different prefixes, so the same checks serve
        // both.
        const QString prefix = agenda ? QStringLiteral("agenda") : QStringLiteral("history");
        QCOMPARE(find<QToolButton>(page, prefix + "-back")->toolTip(), back);
        QCOMPARE(find<QLabel>(page, prefix + "-error")->text(), failure);
    }

    void aFailedReadOffersToTryTheSameRangeAgain()
    {
        platform->server->enqueueXml(soapReply("<Error>Sessao expirada</Error>"));
        auto page = std::make_unique<TransportHistoryPage>(session(), [] {}, false, QStringLiteral("F"), nullptr);
        page->resize(900, 700);
        page->show();
        settle(*page, 1);
        QVERIFY(page->hasFailed());
        auto* message = find<QLabel>(*page, "history-error");
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("Unable to retrieve the transports. Please try again."));
        const QByteArray firstJob = lastJob();

        // Typed while the error is showing, to prove that retrying keeps the filter fields.
        QTest::keyClicks(find<QLineEdit>(*page, "history-number"), "24");
        platform->server->enqueueXml(soapReply(rows(week)));
        QTest::mouseClick(find<QPushButton>(*page, "history-retry"), Qt::LeftButton);
        settle(*page, 2);
        QVERIFY(!page->hasFailed());
        // Compares the request from the start date to its end, so a retry that moved the range, or
        // changed anything after it, is noticed.
        QCOMPARE(lastJob().mid(lastJob().indexOf("<Data_Inicio>")), firstJob.mid(firstJob.indexOf("<Data_Inicio>")));
        QCOMPARE(find<QLineEdit>(*page, "history-number")->text(), QStringLiteral("24"));
    }

    void theListIsATableFrom700UnitsAndCardsBelow()
    {
        auto page = open(false);
        QTest::mouseClick(find<QPushButton>(*page, "history-clear"), Qt::LeftButton);
        auto* list = find<QStackedWidget>(*page, "history-list");
        bool sawTable = false;
        bool sawCards = false;
        // The page keeps 16 units on each side of the list, so these widths cross 700.
        for (int width = 726; width <= 738; width += 2) {
            page->resize(width, 800);
            // The layout follows the resize through events, so the width is awaited before the
            // view is judged.
            QTRY_COMPARE(list->width(), width - 32);
            const bool table = list->currentWidget() == find(*page, "history-table");
            QCOMPARE(table, list->width() >= 700);
            QCOMPARE(list->currentWidget() == find(*page, "history-cards"), list->width() < 700);
            sawTable |= table;
            sawCards |= !table;
        }
        // Makes sure the loop really crossed the limit; without it, the comparisons above would
        // also hold if every width fell on one side.
        QVERIFY(sawTable && sawCards);
    }

    void aLineOrCardOpensTheDetailOnce()
    {
        auto page = open(false);
        QTest::mouseClick(find<QPushButton>(*page, "history-clear"), Qt::LeftButton);
        auto* table = find<QTableView>(*page, "history-table");
        QVERIFY(table->isVisible());
        // The rectangle is in viewport coordinates, so the click has to go to the viewport and not
        // to the table. Row 1 is agenda 24002.
        const QPoint second = table->visualRect(table->model()->index(1, 2)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(opened.size(), 1);
        auto* detail = qobject_cast<TransportDetailPage*>(opened[0].data());
        QVERIFY(detail);
        QTRY_VERIFY(platform->server->requests().last().body.contains("<Agenda>24002</Agenda>"));
        // While that detail is open a second click opens nothing more.
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(opened.size(), 1);

        // Removes the entry as well as the widget, so the list is empty and the next opening
        // counts as 1 again. With the detail gone, the page accepts a new one.
        delete opened.takeFirst().data();
        page->resize(600, 800);
        auto* cards = find<QListView>(*page, "history-cards");
        QTRY_VERIFY(cards->isVisible());
        cards->setFocus();
        // A list view shows a single column of its model, and the current index has to lie in it
        // for the Return key to act on that card.
        cards->setCurrentIndex(cards->model()->index(2, cards->modelColumn()));
        QTest::keyClick(cards, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QTRY_VERIFY(platform->server->requests().last().body.contains("<Agenda>24003</Agenda>"));
    }

    void theAgendaReadsTheMonthAndNarrowsToADay()
    {
        auto page = open(true);
        const auto [start, end] = TransportHistoryPage::initialRange(QDate::currentDate(), true);
        QCOMPARE(page->start(), start);
        QCOMPARE(page->end(), end);
        auto* period = find<QLabel>(*page, "agenda-period");
        QCOMPARE(period->text(), start.toString(Qt::ISODate) + " — " + end.toString(Qt::ISODate));
        // The rows are dated May 2024 while the range is the current month: until a day is chosen,
        // the agenda shows what the server returned without checking dates itself.
        QCOMPARE(page->list()->rowCount(), 3);
        auto* calendar = find<QCalendarWidget>(*page, "agenda-calendar");
        QCOMPARE(calendar->locale().name(), QStringLiteral("en_GB"));
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));

        // A day shows the rows loaded that day, without a new read.
        emit calendar->clicked(QDate(2024, 5, 2));
        QCOMPARE(period->text(), QStringLiteral("2024-05-02"));
        QCOMPARE(page->list()->rowCount(), 2);
        QCOMPARE(agendaOf(page->list(), 1), QStringLiteral("24002"));
        QTest::mouseClick(find<QPushButton>(*page, "agenda-all"), Qt::LeftButton);
        QCOMPARE(page->day(), std::nullopt);
        QCOMPARE(page->list()->rowCount(), 3);
        QCOMPARE(int(platform->server->requests().size()), 1);

        // Another month is read, and the day is forgotten.
        emit calendar->clicked(QDate(2024, 5, 3));
        platform->server->enqueueXml(soapReply(rows(week)));
        calendar->showNextMonth();
        settle(*page, 2);
        // The new range is the whole following month. From a start of 2025-01-01 it would be
        // 2025-02-01 to 2025-02-28.
        const QDate next = start.addMonths(1);
        QCOMPARE(page->start(), next);
        QCOMPARE(page->end(), QDate(next.year(), next.month(), next.daysInMonth()));
        QCOMPARE(page->day(), std::nullopt);
        QVERIFY(lastJob().contains("<Data_Inicio>" + next.toString(Qt::ISODate).toUtf8() + "</Data_Inicio>"));
    }

    // The calendar always holds a selected date; it is marked only while a day is chosen.
    void theCalendarMarksOnlyAChosenDay_data()
    {
        QTest::addColumn<bool>("nextMonth");
        QTest::newRow("all") << false;
        QTest::newRow("another month") << true;
    }
    void theCalendarMarksOnlyAChosenDay()
    {
        QFETCH(bool, nextMonth);
        auto page = open(true);
        auto* calendar = find<QCalendarWidget>(*page, "agenda-calendar");
        QCOMPARE(highlighted(*calendar), 0);

        // A day of the month's third week, clicked as the user would.
        auto* days = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
        // Row 0 of the grid holds the day names, so row 3 is the third line of days. At most seven
        // days of the previous month come first, which puts this cell between the 11th and the
        // 18th, inside the month whatever weekday it begins on.
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->model()->index(3, 3)).center());
        QVERIFY(page->day().has_value());
        QVERIFY(highlighted(*calendar) > 0);

        if (nextMonth) {
            // Changing the month triggers a read, so its reply is queued first. Showing all days,
            // in the other branch, needs none.
            platform->server->enqueueXml(soapReply(rows(week)));
            QTest::mouseClick(calendar->findChild<QToolButton*>("qt_calendar_nextmonth"), Qt::LeftButton);
            settle(*page, 2);
        } else {
            auto* all = find<QPushButton>(*page, "agenda-all");
            QTest::mouseClick(all, Qt::LeftButton);
            // The button turns itself off; its focus does not fall onto the next control.
            QVERIFY(!all->isEnabled());
            QVERIFY(calendar->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == calendar);
        }
        QCOMPARE(page->day(), std::nullopt);
        QCOMPARE(highlighted(*calendar), 0);
        // Choosing a day again marks it.
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, days->visualRect(days->model()->index(3, 4)).center());
        QVERIFY(page->day().has_value());
        QVERIFY(highlighted(*calendar) > 0);
    }

    // The day names above the calendar's columns are never cut: short names
    // where they fit, else the language's one-letter names.
    void theCalendarsDayNamesFitTheirColumns_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("firstDay"); // the week starts on Sunday in Portugal
        // The page width decides where the calendar stands and so how wide its columns are.
        // Portuguese has the long short name "domingo", which fits above the list at 700 but gives
        // way to "D" beside it at 1000.
        QTest::newRow("Portuguese beside the list") << "PT" << 1000 << "D";
        QTest::newRow("Portuguese above the list") << "PT" << 700 << "domingo";
        QTest::newRow("English beside the list") << "GB" << 1000 << "Mon";
        QTest::newRow("German beside the list") << "DE" << 1000 << "Mo.";
        QTest::newRow("Basque beside the list") << "EU" << 1000 << "al.";
    }
    void theCalendarsDayNamesFitTheirColumns()
    {
        QFETCH(QString, lingua);
        QFETCH(int, width);
        QFETCH(QString, firstDay);
        auto page = open(true, soapReply(rows(week)), {width, 800}, session(lingua));
        auto* calendar = find<QCalendarWidget>(*page, "agenda-calendar");
        auto* days = calendar->findChild<QAbstractItemView*>("qt_calendar_calendarview");
        QTRY_VERIFY(calendar->isVisible() && days->width() > 0);
        // Measured in bold, which generally takes more room than the regular face, so a name that
        // passes also fits when drawn in regular weight.
        QFont bold = days->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        QStringList names;
        for (int column = 0; column < 7; ++column) {
            const QString name = days->model()->index(0, column).data().toString();
            names << name;
            // Four units are kept free in each column: in one 40 wide, a name may take at most 36.
            const int room = days->visualRect(days->model()->index(0, column)).width();
            QVERIFY2(metrics.horizontalAdvance(name) <= room - 4, qPrintable(name));
        }
        QCOMPARE(names.first(), firstDay);
    }

    void theAgendaCalendarStandsBesideAboveOrBecomesAButton()
    {
        auto page = open(true);
        auto* card = find(*page, "agenda-calendar-card");
        auto* body = find(*page, "agenda-body");
        auto* button = find<QPushButton>(*page, "agenda-pick-day");

        page->resize(800, 700);
        // The list's left edge must lie beyond the card's right edge, which means side by side
        // without overlap. The check after the next resize does the same with top and bottom.
        QTRY_VERIFY(card->isVisible() && body->x() > card->x() + card->width() - 1);
        QCOMPARE(card->width(), 320);
        QVERIFY(!button->isVisible());

        page->resize(700, 600);
        QTRY_VERIFY(card->isVisible() && body->y() > card->y() + card->height() - 1);
        QCOMPARE(card->height(), 360);

        // Only the height changes from the step before, from 600 to 500, so it is the missing
        // height that turns the calendar into a button.
        page->resize(700, 500);
        QTRY_VERIFY(button->isVisible());
        QVERIFY(!card->isVisible());
        QCOMPARE(button->text(), page->start().toString(Qt::ISODate) + " — " + page->end().toString(Qt::ISODate));

        // A day from the dialog brings its whole month and shows that day.
        DateDialog::answerNext(QDate(2025, 2, 14));
        platform->server->enqueueXml(soapReply(rows(week)));
        QTest::mouseClick(button, Qt::LeftButton);
        settle(*page, 2);
        // The dialog opens on the first day of the range shown, as no day had been chosen yet.
        QCOMPARE(DateDialog::lastRequest()->initial, TransportHistoryPage::initialRange(QDate::currentDate(), true).first);
        QCOMPARE(page->day(), QDate(2025, 2, 14));
        QCOMPARE(page->start(), QDate(2025, 2, 1));
        QCOMPARE(page->end(), QDate(2025, 2, 28));
        QCOMPARE(button->text(), QStringLiteral("2025-02-01 — 2025-02-28"));
        QVERIFY(lastJob().contains("<Data_Inicio>2025-02-01</Data_Inicio><Data_Fim>2025-02-28</Data_Fim>"));
        // The reply holds three rows, but they load in May 2024 and not on 2025-02-14, so the day
        // filter leaves none.
        QCOMPARE(page->list()->rowCount(), 0);
    }

    void anotherLanguageReadsAgainKeepingTheFilters()
    {
        auto page = open(false);
        QTest::keyClicks(find<QLineEdit>(*page, "history-guide"), "gt");
        platform->server->enqueueXml(soapReply(rows(week)));
        // A new session starts a read by itself, without a reload() from the test.
        page->setSession(session("PT"));
        settle(*page, 2);
        QVERIFY(lastJob().contains("<Language>PT</Language>"));
        QCOMPARE(find<QLineEdit>(*page, "history-guide")->text(), QStringLiteral("gt"));
        // The filter is kept by its code F, and only the label follows the language; comparing it
        // with the previous text would lose the choice.
        QCOMPARE(find<QComboBox>(*page, "history-status")->currentText(), QStringLiteral("Finalizado"));
        QCOMPARE(find<QLabel>(*page, "history-title")->text(), QStringLiteral("Histórico"));
    }

    void theDetailOpensOnTopOfTheShellAndClosesBackToTheList()
    {
        // The home page's summary and the history may reach the server in either order.
        platform->server->enqueueXml(soapReply(rows(week)));
        platform->server->enqueueXml(soapReply(rows(week)));
        Shell shell(session(), [] {}, [](const QString&) {});
        shell.resize(1200, 800);
        shell.show();
        // Keyboard focus needs an active window, and the Escape key below is sent to the widget
        // that has the focus.
        QApplication::setActiveWindow(&shell);
        shell.open(12);
        auto* history = shell.findChild<TransportHistoryPage*>("section-12");
        QVERIFY(history);
        settle(*history, 2);
        QTest::mouseClick(find<QPushButton>(*history, "history-clear"), Qt::LeftButton);

        // The detail makes two reads, which take these replies in order: first the row itself,
        // then an empty body. Together with the two before, that makes the total of 4 checked at
        // the end.
        platform->server->enqueueXml(soapReply(rows({week[2]})));
        platform->server->enqueueXml(soapReply(""));
        auto* table = find<QTableView>(*history, "history-table");
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(2, 0)).center());
        // Turns null when the page is destroyed, which is how the test later sees that closing
        // deletes the detail and does not merely hide it.
        QPointer<TransportDetailPage> detail = shell.findChild<TransportDetailPage*>();
        QVERIFY(detail);
        QTRY_VERIFY(detail->isVisible() && !detail->isLoading());
        QVERIFY(!history->isVisible());
        QCOMPARE(find<QLabel>(*detail, "transport-title")->text(), QStringLiteral("Transport #24003"));

        // The system back action closes the detail; the list is as it was left.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : detail.data(), Qt::Key_Escape);
        QTRY_VERIFY(!detail);
        QVERIFY(history->isVisible());
        // Three rows show that the cleared filter survived. A history page built anew would start
        // on "Completed" and show none.
        QCOMPARE(history->list()->rowCount(), 3);
        QCOMPARE(int(platform->server->requests().size()), 4);
    }
};

// Supplies main() with an application object for widgets. The class with Q_OBJECT is defined in a
// .cpp file, so its moc output has to be included here, after the class.
QTEST_MAIN(TestTransportHistory)
#include "test_transport_history.moc"
