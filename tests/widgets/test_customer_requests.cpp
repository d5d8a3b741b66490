/*
 * Drives a real CustomerRequestsPage against a scripted server and checks what it shows and what
 * it sends. A test queues the server's replies first, then opens the page or clicks, and waits
 * with settle until the server has counted the expected requests. Questions to the user are mostly
 * answered in advance through ConfirmDialog::answerNext, which has to be called before the action
 * that asks. Pages opened from the list go through opener(), which records them in opened so that
 * tests can inspect them and cleanup() can delete them. The sample rows at the top feed nearly all
 * tests, so a change to one of them shifts expectations in many places.
 */
#include "clear_button.h"
#include "find_named.h"
#include "platform_fixture.h"
#include "signed_in.h"
#include "requests/customer_requests.h"
#include "requests/draft_page.h"
#include "requests/request_action_delegate.h"
#include "requests/request_list_model.h"
#include "transports/transport_detail_page.h"
#include "wait_for.h"
#include "widgets/confirm_dialog.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Action = RequestRows::Action;

using Test::session;

// "Key=value|Key=value" rows as the platform's reply.
QByteArray reply(const QStringList& rows)
{
    // Rows get no element of their own: their fields follow each other flat, and each sample row
    // starts with Pedido. An empty list gives an empty body, which the tests use for "no
    // requests".
    QByteArray inner;
    for (const QString& row : rows) {
        for (const QString& pair : row.split(QLatin1Char('|'))) {
            // The split is at the first equals sign, so a value may contain further ones.
            // "Pedido=101" becomes <Pedido>101</Pedido>. Values go in unescaped and so must not
            // contain XML markup characters such as & or <.
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            const QByteArray key = pair.left(equals).toUtf8();
            inner += "<" + key + ">" + pair.mid(equals + 1).toUtf8() + "</" + key + ">";
        }
    }
    return soapReply(inner);
}

// The fullest draft: unmarked, with both Cidade_Destino and Destino, and with differing place and
// company names, so that a mix-up of two fields shows in the agreed price checks.
const QString firstDraft = "Pedido=101|Marcado=0|Validado=0|Rejeitado=0|Agenda=0|Combinado=C-77|Origem=Braga"
                           "|Cidade_Destino=Lisboa|Destino=Lisboa Porto|Nome_Origem=Pedreira Norte"
                           "|Nome_Destino=Armazém Sul|Pais_Origem=pt|Pais_Destino=ES"
                           "|Tipo_Carga_Descricao=Granito|Quantidade=24 t|Quantidade_Fretes=2"
                           "|Data_Origem=2024-05-02|Preco=1.234,5";
// Has no Marcado at all and an Agenda that is not a number; it must still be listed as a draft.
const QString secondDraft = "Pedido=102|Agenda=abc|Nome_Origem=Cais|Nome_Destino=Feira|Quantidade=3";
// Marked and with a transport number, which makes its status "Registered". The spaces around the
// country code are deliberate input for the page to cope with.
const QString submitted = "Pedido=103|Marcado=1|Agenda=4123|Guia_Transporte=GT-77|Pais_Origem= es "
                          "|Nome_Origem=Vigo|Nome_Destino=Porto";
// Marked with the word true instead of 1, and Agenda 0, which stands for no transport: the status
// is "Requested" and the row offers no actions.
const QString waiting = "Pedido=104|Marcado=true|Agenda=0|Guia_Transporte=GT-90";
// Marked but rejected, so it belongs to neither view; 105 must not turn up in the drafts or in the
// confirmed requests.
const QString rejected = "Pedido=105|Marcado=1|Rejeitado=1|Agenda=12";
const QStringList everyKind{firstDraft, secondDraft, submitted, waiting, rejected};

// Reads the rows in model order after filtering, so comparing the result checks the order as well
// as the selection.
QStringList shownNumbers(const RequestListModel* model)
{
    QStringList numbers;
    for (int i = 0; i < model->rowCount(); ++i)
        numbers << model->row(i).valueOr("Pedido", QString());
    return numbers;
}

} // namespace

class TestCustomerRequests : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    // Counts calls of the back action handed to pages made by open().
    int backs = 0;
    // Guarded pointers: when a page is deleted its entry turns null but stays in the list. The
    // size therefore tells how many pages were opened, not how many are still alive.
    QList<QPointer<QWidget>> opened;

    // Returns a page that has finished its first read. The default size leaves the list 968 units
    // wide, enough for the table; pass a narrower size to get the cards.
    std::unique_ptr<CustomerRequestsPage> open(bool showDrafts, const QByteArray& rows = reply(everyKind),
                                               QSize size = {1000, 800})
    {
        // The reply has to be waiting before the page exists, because the page starts reading
        // without being asked.
        platform->server->enqueueXml(rows);
        // The server's count runs over the whole test, so the wait is for one more than it has
        // already received.
        const int before = int(platform->server->requests().size());
        auto page = std::make_unique<CustomerRequestsPage>(session(), [this] { ++backs; }, showDrafts, opener());
        page->resize(size);
        page->show();
        settle(*page, before + 1);
        return page;
    }

    // Pushes pages the way the shell does: the close action deletes the page.
    PageOpener opener()
    {
        return [this](const std::function<QWidget*(std::function<void()>)>& make) {
            // The close action is needed to make the page, so it cannot hold the page yet. It
            // shares this initially empty guard, which is filled in once make returns. Closing
            // before that, or after the page is gone, does nothing.
            auto guard = std::make_shared<QPointer<QWidget>>();
            QWidget* made = make([guard] {
                // Deletion is deferred because the close action can be run from a click handler of
                // the very page it deletes.
                if (*guard)
                    (*guard)->deleteLater();
            });
            *guard = made;
            opened << made;
        };
    }

    // The number is the total of requests since the fixture was made, not the number still to
    // come: after open(), the next single read is 2.
    void settle(CustomerRequestsPage& page, int requests) { Test::settle(*platform->server, page, requests); }

    // Matches a part of the body, so a longer text makes the count stricter. Comparing the count
    // for an action with the count for the action plus its number shows that no other request of
    // that kind went out.
    int jobsWith(const QByteArray& text) const
    {
        int count = 0;
        for (const auto& request : platform->server->requests())
            count += request.body.contains(text) ? 1 : 0;
        return count;
    }

    template <typename T = QWidget>
    static T* find(QWidget& root, const QString& name)
    {
        return findNamed<T>(root, name);
    }

    // Clicks an action icon of a shown row in whichever list is shown.
    static void clickAction(CustomerRequestsPage& page, int shown, Action action)
    {
        // The row number is that of the filtered list. A failed check in here returns from this
        // helper only, and the calling test runs on.
        auto* list = find<QStackedWidget>(page, "requests-list");
        auto* view = qobject_cast<QAbstractItemView*>(list->currentWidget());
        QVERIFY(view);
        // The table draws the icons in its last column; the cards have a single column that holds
        // everything.
        const int column = qobject_cast<QTableView*>(view) ? RequestListModel::columns - 1 : 0;
        const QModelIndex index = view->model()->index(shown, column);
        // Scrolling comes first, since visualRect gives the position in the viewport at the
        // current scroll offset and a click outside it would miss.
        view->scrollTo(index);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(index);
        auto* delegate = qobject_cast<RequestActionDelegate*>(view->itemDelegate());
        // The delegate's rectangles are in the same order as the row's actions, so the position of
        // an action is also the index of its icon: the second action is clicked at the centre of
        // rects.at(1).
        const auto rects = delegate->actionRects(option, index);
        const auto& actions = page.list()->actions(shown);
        const auto at = std::find(actions.begin(), actions.end(), action);
        QVERIFY(at != actions.end());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rects.at(std::size_t(at - actions.begin())).center());
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so request counts
    // and queued replies start afresh every time.
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        backs = 0;
        opened.clear();
    }
    void cleanup()
    {
        // Pages that closed themselves have left a null pointer here, and deleting null does
        // nothing. The others must go while the server still exists, hence before the reset below.
        for (const auto& page : opened)
            delete page.data();
        platform.reset();
    }

    void eachViewReadsTheRequestsAndShowsItsOwn_data()
    {
        QTest::addColumn<bool>("showDrafts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("status");
        QTest::addColumn<bool>("numberFilters");
        // Of the five sample rows, 101 and 102 are drafts and 103 and 104 are confirmed; 105 is
        // missing from both lists because it was rejected.
        QTest::newRow("drafts") << true << "Search drafts" << QStringList{"101", "102"}
                                << QStringList{"Draft", "Draft"} << false;
        QTest::newRow("confirmed") << false << "Confirmed requests" << QStringList{"103", "104"}
                                   << QStringList{"Registered", "Requested"} << true;
    }
    void eachViewReadsTheRequestsAndShowsItsOwn()
    {
        QFETCH(bool, showDrafts);
        QFETCH(QString, title);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, status);
        QFETCH(bool, numberFilters);
        auto page = open(showDrafts);
        QVERIFY(platform->server->requests().last().body.contains(
            "<Action>Trans.Client.Requests</Action><Language>GB</Language>"));
        QCOMPARE(find<QLabel>(*page, "requests-title")->text(), title);
        QCOMPARE(shownNumbers(page->list()), shown);
        QStringList words;
        for (int i = 0; i < page->list()->rowCount(); ++i)
            words << page->status(page->list()->row(i));
        QCOMPARE(words, status);
        // The two number fields belong to the confirmed view; among the drafts they must not exist
        // at all, not merely be hidden.
        QCOMPARE(page->findChild<QLineEdit*>("requests-os") != nullptr, numberFilters);
        QCOMPARE(page->findChild<QLineEdit*>("requests-guide") != nullptr, numberFilters);
        QCOMPARE(find<QLineEdit>(*page, "requests-search")->accessibleName(), QStringLiteral("Search"));
        auto* table = find<QTableView>(*page, "requests-table");
        QCOMPARE(table->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Status"));
        QCOMPARE(table->model()->index(0, 0).data().toString(), "#" + shown[0]);

        // Back and refresh.
        QTest::mouseClick(find<QToolButton>(*page, "requests-back"), Qt::LeftButton);
        QCOMPARE(backs, 1);
        platform->server->enqueueXml(reply({}));
        QTest::mouseClick(find<QToolButton>(*page, "requests-refresh"), Qt::LeftButton);
        // Two in total: the read by open() and the one by the refresh button.
        settle(*page, 2);
        QCOMPARE(page->list()->rowCount(), 0);
        // With no rows the stack shows the "No data" label in place of the table or cards.
        QCOMPARE(find<QStackedWidget>(*page, "requests-list")->currentWidget(), find(*page, "requests-empty"));
        QCOMPARE(find<QLabel>(*page, "requests-empty")->text(), QStringLiteral("No data"));
    }

    void theListIsATableFrom700UnitsAndCardsBelow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        // The two widths lie on either side of the limit, so a slip from "at least" to "more than"
        // 700 fails here.
        QTest::newRow("700") << 700 << true;
        QTest::newRow("699") << 699 << false;
    }
    void theListIsATableFrom700UnitsAndCardsBelow()
    {
        QFETCH(int, width);
        QFETCH(bool, table);
        auto page = open(false);
        auto* list = find<QStackedWidget>(*page, "requests-list");
        // The page keeps 16 units on each side of the list.
        page->resize(width + 32, 800);
        // The layout may settle only after events have run, so the width is polled before the
        // choice of view is checked.
        QTRY_COMPARE(list->width(), width);
        QCOMPARE(list->currentWidget(), table ? find(*page, "requests-table") : find(*page, "requests-cards"));
        QVERIFY(list->currentWidget()->isVisible());
    }

    void fieldsFilterAsTheUserTypesAndClearEmptiesThem()
    {
        auto page = open(false);
        // The hash sign and the space are ignored, and the rest matches anywhere in the transport
        // number: 12 is found in 4123.
        QTest::keyClicks(find<QLineEdit>(*page, "requests-os"), "# 12");
        QCOMPARE(shownNumbers(page->list()), QStringList{"103"});
        find<QLineEdit>(*page, "requests-os")->clear();
        // Case does not matter and a part is enough: gt-9 finds GT-90 but not GT-77.
        QTest::keyClicks(find<QLineEdit>(*page, "requests-guide"), "gt-9");
        QCOMPARE(shownNumbers(page->list()), QStringList{"104"});
        find<QLineEdit>(*page, "requests-guide")->clear();
        // The query is trimmed and lowercased before it is compared with the row's text.
        QTest::keyClicks(find<QLineEdit>(*page, "requests-search"), "  VIGO ");
        QCOMPARE(page->searchQuery(), QStringLiteral("vigo"));
        QCOMPARE(shownNumbers(page->list()), QStringList{"103"});
        // Filtering has already happened while typing, so Return and the search button must leave
        // the result as it is.
        QTest::keyClick(find<QLineEdit>(*page, "requests-search"), Qt::Key_Return);
        QTest::mouseClick(find<QPushButton>(*page, "requests-search-button"), Qt::LeftButton);
        QCOMPARE(shownNumbers(page->list()), QStringList{"103"});

        // The search still holds VIGO, which matches 103; the fields combine, so one that matches
        // nothing empties the list.
        QTest::keyClicks(find<QLineEdit>(*page, "requests-guide"), "zz");
        QCOMPARE(page->list()->rowCount(), 0);
        QCOMPARE(find<QStackedWidget>(*page, "requests-list")->currentWidget(), find(*page, "requests-empty"));
        QTest::keyClicks(find<QLineEdit>(*page, "requests-os"), "10");
        for (const char* name : {"requests-os", "requests-guide", "requests-search"})
            QTRY_VERIFY2(showsClearButton(*find<QLineEdit>(*page, name)), name);
        // The spy is made after the typing, so it counts just the resets caused by the clear
        // button.
        QSignalSpy shown(page->list(), &QAbstractItemModel::modelReset);
        QTest::mouseClick(find<QPushButton>(*page, "requests-clear"), Qt::LeftButton);
        QCOMPARE(shown.size(), 1); // the list is filtered once, not once per field
        for (const char* name : {"requests-os", "requests-guide", "requests-search"}) {
            QCOMPARE(find<QLineEdit>(*page, name)->text(), QString());
            QTRY_VERIFY2(!showsClearButton(*find<QLineEdit>(*page, name)), name);
        }
        QCOMPARE(page->searchQuery(), QString());
        QCOMPARE(shownNumbers(page->list()), QStringList({"103", "104"}));
        // All the filtering worked on rows already read; the one request is the first read.
        QCOMPARE(int(platform->server->requests().size()), 1);
    }

    void aFailedReadShowsTheTextAndRefreshTriesAgain()
    {
        // The service's own words are not shown; the label carries the page's fixed text.
        platform->server->enqueueXml(soapReply("<Error>Sessao expirada</Error>"));
        CustomerRequestsPage page(session(), [] {}, true, nullptr);
        page.resize(900, 700);
        page.show();
        settle(page, 1);
        QVERIFY(page.hasFailed());
        auto* message = find<QLabel>(page, "requests-error");
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("Unable to retrieve the requests. Please try again."));
        QVERIFY(!page.findChild<QPushButton*>("requests-retry"));
        // The fields stay usable after a failure, and the query typed now is applied to the next
        // successful read: "cais" leaves 102 out of the two drafts.
        QTest::keyClicks(find<QLineEdit>(page, "requests-search"), "cais");
        QVERIFY(find<QLineEdit>(page, "requests-search")->isEnabled());

        platform->server->enqueueXml(reply(everyKind));
        QTest::mouseClick(find<QToolButton>(page, "requests-refresh"), Qt::LeftButton);
        settle(page, 2);
        QVERIFY(!page.hasFailed());
        QCOMPARE(shownNumbers(page.list()), QStringList{"102"});
    }

    void confirmedCancelSendsTheJobOnceThenReadsAgain_data()
    {
        QTest::addColumn<int>("width");
        // 1000 and 500 put the same action through the table and through the cards.
        QTest::newRow("table") << 1000;
        QTest::newRow("cards") << 500;
    }
    void confirmedCancelSendsTheJobOnceThenReadsAgain()
    {
        QFETCH(int, width);
        auto page = open(true, reply(everyKind), {width, 800});
        // Replies are served in the order they were queued: first the answer to the cancellation,
        // which repeats the number, then the list read afterwards.
        platform->server->enqueueXml(soapReply("<Pedido>101</Pedido>"));
        platform->server->enqueueXml(reply({secondDraft, submitted}));
        ConfirmDialog::answerNext(true);
        clickAction(*page, 0, Action::cancel);

        const auto question = ConfirmDialog::lastRequest();
        QVERIFY(question);
        QCOMPARE(question->title, QStringLiteral("Cancel draft"));
        QCOMPARE(question->text, QStringLiteral("Do you want to cancel this draft?"));
        QCOMPARE(question->no, QStringLiteral("Keep draft"));
        QCOMPARE(question->yes, QStringLiteral("Confirm"));
        // Three requests in total: the first read, the cancellation and the second read.
        settle(*page, 3);
        QCOMPARE(jobsWith("<Action>Trans.Client.Cancel</Action><Language>GB</Language><Pedido>101</Pedido>"), 1);
        QCOMPARE(jobsWith("<Action>Trans.Client.Cancel</Action>"), 1);
        QCOMPARE(jobsWith("<Action>Trans.Client.Requests</Action>"), 2);
        auto* bar = find<MessageBar>(*page, "requests-message");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->text(), QStringLiteral("Draft cancelled."));
        // The second reply also holds 103, which is marked and so stays out of the drafts.
        QCOMPARE(shownNumbers(page->list()), QStringList{"102"});
        QVERIFY(!page->isCancelling());
    }

    void answeringNoSendsNothing()
    {
        auto page = open(true);
        // An empty answer has to count as no, just like false.
        ConfirmDialog::answerNext(std::nullopt);
        Test::waitFor(page->cancel(page->list()->row(1)));
        ConfirmDialog::answerNext(false);
        Test::waitFor(page->cancel(page->list()->row(1)));
        QCOMPARE(int(platform->server->requests().size()), 1);
        QVERIFY(!page->isCancelling());
    }

    void aFailedCancelShowsTheErrorAndKeepsTheRow_data()
    {
        QTest::addColumn<QByteArray>("answer");
        // A reply without an error still fails if it names a number other than the draft's: 999 is
        // not 101.
        QTest::newRow("another number") << soapReply("<Pedido>999</Pedido>");
        QTest::newRow("service message") << soapReply("<Error>Pedido já registado.</Error>");
    }
    void aFailedCancelShowsTheErrorAndKeepsTheRow()
    {
        QFETCH(QByteArray, answer);
        auto page = open(true);
        platform->server->enqueueXml(answer);
        ConfirmDialog::answerNext(true);
        Test::waitFor(page->cancel(page->list()->row(0)));
        QCOMPARE(find<MessageBar>(*page, "requests-message")->text(),
                 QStringLiteral("Unable to cancel the draft. Please try again."));
        QCOMPARE(shownNumbers(page->list()), QStringList({"101", "102"}));
        QVERIFY(!page->isCancelling());
        QVERIFY(page->list()->isEnabled(Action::cancel));
        QVERIFY(page->list()->isEnabled(Action::continueDraft));
        // A failed cancellation does not read the list again, so the count stays at the first
        // read.
        QCOMPARE(jobsWith("<Action>Trans.Client.Requests</Action>"), 1);
    }

    void whileACancellationRunsEveryDraftActionIsOff()
    {
        auto page = open(true);
        ScriptedHttpServer::Reply slow;
        slow.body = soapReply("<Pedido>101</Pedido>");
        // The delay keeps the cancellation running while the checks below try to start other
        // actions.
        slow.delayMs = 400;
        platform->server->enqueue(slow);
        platform->server->enqueueXml(reply({secondDraft}));
        ConfirmDialog::answerNext(true);
        clickAction(*page, 0, Action::cancel);
        // Checked without waiting: the page must be locked by the time the click returns, or a
        // quick second click could get through.
        QVERIFY(page->isCancelling());
        for (const Action action : {Action::continueDraft, Action::cancel})
            QVERIFY(!page->list()->isEnabled(action));

        // A mark to see whether another question gets asked.
        ConfirmDialog::answerNext(false);
        // This question uses up the false answer and leaves "mark" as the last request. The true
        // answer queued next stays unused unless something asks again, in which case the title
        // would change too.
        QVERIFY(!Test::waitFor(ConfirmDialog::ask(nullptr, {"mark", "", "", ""})));
        ConfirmDialog::answerNext(true);
        // Four ways in are tried on the other draft: the cancel icon, a direct call, the continue
        // icon and the Delete key.
        clickAction(*page, 1, Action::cancel);
        page->cancel(page->list()->row(1));
        clickAction(*page, 1, Action::continueDraft);
        auto* table = find<QTableView>(*page, "requests-table");
        table->setCurrentIndex(table->model()->index(1, 0));
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(ConfirmDialog::lastRequest()->title, QStringLiteral("mark"));
        QVERIFY(opened.isEmpty());

        // The first read, the slow cancellation and the read that follows it.
        settle(*page, 3);
        QTRY_VERIFY(!page->isCancelling());
        QCOMPARE(jobsWith("<Action>Trans.Client.Cancel</Action>"), 1);
        QVERIFY(page->list()->isEnabled(Action::cancel));
        // The mark's answer is still waiting: nothing asked meanwhile.
        QVERIFY(Test::waitFor(ConfirmDialog::ask(nullptr, {"mark", "", "", ""})));
    }

    void confirmingAfterThePageClosedSendsNothing()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        platform->server->enqueueXml(reply(everyKind));
        QPointer<CustomerRequestsPage> page = new CustomerRequestsPage(session(), [] {}, true, nullptr);
        layout->addWidget(page);
        window.resize(900, 700);
        window.show();
        settle(*page, 1);

        // No answer is prepared here, so a real dialog opens and the cancellation stays suspended
        // until it is clicked.
        page->cancel(page->list()->row(0));
        auto* dialog = window.findChild<ConfirmDialog*>();
        QVERIFY(dialog);
        // The dialog outlives the page, so the answer arrives when the page that asked is gone and
        // the rest of the cancellation must not run.
        delete page.data();
        // A reply is ready so that a request sent by mistake would be served normally and show up
        // in the count.
        platform->server->enqueueXml(soapReply("<Pedido>101</Pedido>"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("confirm-dialog-yes"), Qt::LeftButton);
        // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
        // stray request time to arrive.
        QTest::qWait(100);
        QCOMPARE(jobsWith("<Action>Trans.Client.Cancel</Action>"), 0);
    }

    void theEyeOpensTheTransportDetailOnce()
    {
        auto page = open(false);
        clickAction(*page, 0, Action::view);
        QCOMPARE(opened.size(), 1);
        QVERIFY(qobject_cast<TransportDetailPage*>(opened[0].data()));
        QTRY_VERIFY(platform->server->requests().last().body.contains("<Agenda>4123</Agenda>"));
        // The detail page is still open, so a second click must not open another.
        clickAction(*page, 0, Action::view);
        QCOMPARE(opened.size(), 1);

        // Without a transport there is nothing to open; Enter opens the row's transport.
        delete opened.takeFirst().data();
        // Row 1 is 104, whose Agenda is 0.
        QVERIFY(page->list()->actions(1).empty());
        // At 600 the list is 568 wide and switches to cards, so the Enter key is tried there.
        page->resize(600, 800);
        auto* cards = find<QListView>(*page, "requests-cards");
        QTRY_VERIFY(cards->isVisible());
        cards->setFocus();
        cards->setCurrentIndex(cards->model()->index(1, 0));
        QTest::keyClick(cards, Qt::Key_Return);
        QVERIFY(opened.isEmpty());
        cards->setCurrentIndex(cards->model()->index(0, 0));
        QTest::keyClick(cards, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QVERIFY(qobject_cast<TransportDetailPage*>(opened[0].data()));
    }

    void continuingADraftOpensTheFormAndClosingItReads()
    {
        auto page = open(true);
        clickAction(*page, 0, Action::continueDraft);
        QCOMPARE(opened.size(), 1);
        auto* draft = qobject_cast<DraftPage*>(opened[0].data());
        QVERIFY(draft);
        QCOMPARE(find<QLabel>(*draft, "draft-title")->text(), QStringLiteral("Continue #101"));
        // A draft whose form is still open is not opened twice.
        clickAction(*page, 0, Action::continueDraft);
        QCOMPARE(opened.size(), 1);

        const CustomerRequestForm::AgreedPrice price = draft->form()->agreedPrice();
        QCOMPARE(price.combined, QStringLiteral("C-77"));
        // Cidade_Destino wins over Destino, which reads "Lisboa Porto" in this row.
        QCOMPARE(price.originPlace, QStringLiteral("Braga"));
        QCOMPARE(price.destinationPlace, QStringLiteral("Lisboa"));
        QCOMPARE(price.cargoDescription, QStringLiteral("Granito"));
        // The price text is passed on as received, with the currency sign added after a space.
        QCOMPARE(price.priceText, QStringLiteral("1.234,5 €"));
        QCOMPARE(price.defaultQuantity, QStringLiteral("24 t"));
        QCOMPARE(price.originName, QStringLiteral("Pedreira Norte"));
        QCOMPARE(price.destinationName, QStringLiteral("Armazém Sul"));
        QCOMPARE(price.originCountry, QStringLiteral("pt"));
        QCOMPARE(price.destinationCountry, QStringLiteral("ES"));

        // Counted afresh, because the form may have sent requests of its own; only those after
        // this point matter for the read on closing.
        const int before = int(platform->server->requests().size());
        platform->server->enqueueXml(reply({secondDraft}));
        QTest::mouseClick(find<QToolButton>(*draft, "draft-back"), Qt::LeftButton);
        // The form is deleted later by the event loop, and its entry in opened then turns null.
        QTRY_VERIFY(opened.isEmpty() || !opened[0]);
        settle(*page, before + 1);
        QVERIFY(platform->server->requests().last().body.contains("<Action>Trans.Client.Requests</Action>"));
        QCOMPARE(shownNumbers(page->list()), QStringList{"102"});
    }

    // Every control and message of the drafts says what it does, in the
    // page's language: none of them borrows the request form's words about
    // agreed prices or saving a request.
    void theDraftsSayWhatTheyDoInThePagesLanguage_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("toDrafts");
        QTest::newRow("GB") << "GB" << "Back to the main page" << "Keep draft"
                            << "Unable to cancel the draft. Please try again." << "Back to drafts";
        QTest::newRow("PT") << "PT" << "Voltar à página principal" << "Manter rascunho"
                            << "Não foi possível cancelar o rascunho. Tente novamente." << "Voltar aos rascunhos";
        QTest::newRow("EU") << "EU" << "Itzuli orri nagusira" << "Mantendu zirriborroa"
                            << "Ezin izan da zirriborroa ezeztatu. Saiatu berriro." << "Itzuli zirriborroetara";
        QTest::newRow("NB") << "NB" << "Tilbake til hovedsiden" << "Behold utkastet"
                            << "Kunne ikke annullere utkastet. Prøv igjen." << "Tilbake til utkastene";
    }
    void theDraftsSayWhatTheyDoInThePagesLanguage()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, back);
        QFETCH(QString, keep);
        QFETCH(QString, failed);
        QFETCH(QString, toDrafts);
        platform->server->enqueueXml(reply(everyKind));
        // Built by hand instead of through open(), which always uses the default language.
        CustomerRequestsPage page(session(lingua), [] {}, true, opener());
        page.resize(1000, 800);
        page.show();
        settle(page, 1);
        QCOMPARE(find<QToolButton>(page, "requests-back")->toolTip(), back);

        // The Portuguese service message is the same in each language row, so finding the
        // translated text proves that the page supplies its own.
        platform->server->enqueueXml(soapReply("<Error>Pedido já registado.</Error>"));
        ConfirmDialog::answerNext(true);
        Test::waitFor(page.cancel(page.list()->row(0)));
        QCOMPARE(ConfirmDialog::lastRequest()->no, keep);
        QCOMPARE(find<MessageBar>(page, "requests-message")->text(), failed);

        // Both ways out of a continued draft lead back to the drafts.
        clickAction(page, 0, Action::continueDraft);
        QCOMPARE(opened.size(), 1);
        auto* draft = qobject_cast<DraftPage*>(opened[0].data());
        QVERIFY(draft);
        QCOMPARE(find<QToolButton>(*draft, "draft-back")->toolTip(), toDrafts);
        QCOMPARE(find<QPushButton>(*draft, "request-done")->text(), toDrafts);
    }

    void aDraftWithoutItsOwnTownsTakesTheOtherNamesAndEnterOpensIt()
    {
        // With no Cidade_Destino the destination falls back to Destino, "Faro". There is nothing
        // to fall back on for the origin, which stays empty, and the missing price leaves just the
        // space and the currency sign.
        const QString bare = "Pedido=107|Agenda=0|Destino=Faro";
        auto page = open(true, reply({bare}));
        auto* table = find<QTableView>(*page, "requests-table");
        table->setFocus();
        table->setCurrentIndex(table->model()->index(0, 0));
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        auto* draft = qobject_cast<DraftPage*>(opened[0].data());
        QVERIFY(draft);
        const CustomerRequestForm::AgreedPrice price = draft->form()->agreedPrice();
        QCOMPARE(price.originPlace, QString());
        QCOMPARE(price.destinationPlace, QStringLiteral("Faro"));
        QCOMPARE(price.priceText, QStringLiteral(" €"));
        QCOMPARE(price.combined, QString());
    }

    void anotherLanguageReadsAgainKeepingTheFields()
    {
        auto page = open(false);
        // Both filters single out 103: 41 is part of 4123, and Vigo is its origin.
        QTest::keyClicks(find<QLineEdit>(*page, "requests-os"), "41");
        QTest::keyClicks(find<QLineEdit>(*page, "requests-search"), "vigo");
        // Changing the language needs a new read, since the reply is requested in the page's
        // language.
        platform->server->enqueueXml(reply(everyKind));
        page->setSession(session("PT"));
        settle(*page, 2);
        QVERIFY(platform->server->requests().last().body.contains("<Language>PT</Language>"));
        QCOMPARE(find<QLabel>(*page, "requests-title")->text(), QStringLiteral("Pedidos confirmados"));
        QCOMPARE(find<QLineEdit>(*page, "requests-os")->text(), QStringLiteral("41"));
        QCOMPARE(find<QLineEdit>(*page, "requests-search")->text(), QStringLiteral("vigo"));
        QCOMPARE(shownNumbers(page->list()), QStringList{"103"});
        QCOMPARE(page->status(page->list()->row(0)), QStringLiteral("Registado"));

        // The same language again reads nothing.
        page->setSession(session("PT"));
        // Time for an unwanted read to reach the server before the total is compared: the first
        // read and the one in Portuguese make two.
        QTest::qWait(50);
        QCOMPARE(int(platform->server->requests().size()), 2);
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestCustomerRequests)
#include "test_customer_requests.moc"
