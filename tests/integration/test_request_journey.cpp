// A transport request from an agreed price to the confirmed list, against the
// platform simulator running in this process: the real HTTP client, the real
// pages, the simulator's own state between the steps.

#include "simulated_platform.h"
#include "requests/combined_price_list.h"
#include "requests/confirmed_history_page.h"
#include "requests/customer_requests.h"
#include "requests/draft_page.h"
#include "requests/request_flow.h"
#include "requests/request_form.h"
#include "requests/request_list_model.h"
#include "requests/tablet_request.h"
#include "service/transport_service.h"
#include "wait_for.h"
#include "widgets/confirm_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The request numbers a requests page shows.
QStringList shownRequests(const CustomerRequestsPage& page)
{
    QStringList numbers;
    // A row without a Pedido still adds an empty string, so position i in the result is row i of
    // the list.
    for (int i = 0; i < page.list()->rowCount(); ++i)
        numbers << page.list()->row(i).valueOr("Pedido", QString());
    return numbers;
}

} // namespace

// One request is followed by its number through three pages that share one signed-in session: the
// form saves it as a draft, the drafts page continues and submits it, and the confirmed page shows
// it. The pages pass nothing to each other directly, so each finds the request through what the
// platform returns. The order of the steps therefore matters.
class TestRequestJourney : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;

private slots:
    void init()
    {
        world = std::make_unique<SimulatedPlatform>();
        QVERIFY(world->started);
    }
    void cleanup()
    {
        // The pages are locals of the test and are gone by now, so none outlives the platform.
        world.reset();
    }

    void aDraftIsSavedContinuedAndConfirmed()
    {
        StringMap session = Test::waitFor(TransportService::login(QStringLiteral("ana.lopes@granitos-norte.example"),
                                                                  QStringLiteral("demo-7")));
        // The messages and the status compared below are the English ones, so the language is set
        // before any page gets the session.
        session.set(QStringLiteral("Lingua"), QStringLiteral("GB"));

        // An agreed price, a draft of it.
        TabletRequest request(session, [] {});
        request.resize(1100, 800);
        request.show();
        RequestFlow& flow = *request.flow();
        // An ended load is not enough: choose(0) needs a first row.
        QTRY_VERIFY(!flow.list()->isLoading() && flow.list()->prices()->rowCount() > 0);
        flow.list()->choose(0);
        CustomerRequestForm* form = flow.form();
        QVERIFY(form);
        QTest::keyClicks(form->field(QStringLiteral("Guia_Transporte")), QStringLiteral("GT-JOURNEY"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("request-save-draft")), Qt::LeftButton);
        QTRY_VERIFY(form->isSaved());
        // The number is known only from this message: "Draft #12 saved." would give "12".
        const QRegularExpressionMatch saved = QRegularExpression(QStringLiteral("^Draft #(\\d+) saved\\.$")).match(form->message());
        QVERIFY2(saved.hasMatch(), qPrintable(form->message()));
        const QString number = saved.captured(1);

        // It is among the drafts; continuing it submits it.
        QPointer<DraftPage> draftPage;
        // The page hands over a maker, which is called with what to do on closing: delete the
        // draft page. The QPointer then turns null by itself, which the wait after request-done
        // relies on.
        CustomerRequestsPage drafts(session, [] {}, true, [&draftPage](const auto& make) {
            draftPage = qobject_cast<DraftPage*>(make([&draftPage] { delete draftPage.data(); }));
        });
        drafts.resize(1000, 700);
        drafts.show();
        QTRY_VERIFY(!drafts.isLoading());
        QVERIFY(shownRequests(drafts).contains(number));
        const auto& rows = drafts.list()->allRows();
        // The number was just seen in the list, so the result is used without a test against
        // rows.end().
        const auto draft = std::find_if(rows.begin(), rows.end(),
                                        [&number](const StringMap& row) { return row.value("Pedido") == number; });
        QCOMPARE(draft->value("Guia_Transporte"), std::optional<QString>("GT-JOURNEY"));
        drafts.continueDraft(*draft);
        QVERIFY(draftPage);
        CustomerRequestForm* continued = draftPage->form();
        QCOMPARE(continued->field(QStringLiteral("Guia_Transporte"))->text(), QStringLiteral("GT-JOURNEY"));
        // The answer has to be set before save(true), which asks for confirmation.
        ConfirmDialog::answerNext(true);
        continued->save(true);
        QTRY_VERIFY(continued->isSaved());
        QCOMPARE(continued->message(),
                 QStringLiteral("Request #%1 submitted. Awaiting registration by the carrier.").arg(number));

        // Closing the draft page reloads the drafts, where it is no more.
        QTest::mouseClick(continued->findChild<QPushButton*>(QStringLiteral("request-done")), Qt::LeftButton);
        QTRY_VERIFY(!draftPage);
        QTRY_VERIFY(!drafts.isLoading() && !shownRequests(drafts).contains(number));

        // It is a confirmed request now, waiting for the carrier.
        ConfirmedHistoryPage confirmed(session, [] {}, {});
        confirmed.resize(1000, 700);
        confirmed.show();
        CustomerRequestsPage& list = *confirmed.requests();
        QTRY_VERIFY(!list.isLoading());
        const int shown = int(shownRequests(list).indexOf(number));
        // indexOf gives -1 for a missing number, which must not reach statusText() as a row.
        QVERIFY(shown >= 0);
        QCOMPARE(list.list()->statusText(shown), QStringLiteral("Requested"));
    }
};

QTEST_MAIN(TestRequestJourney)
#include "test_request_journey.moc"
