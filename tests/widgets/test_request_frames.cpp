/*
 * Checks how TabletRequest, MobileRequest and the Shell move a RequestFlow between the list of
 * agreed prices and the request form. Each test queues a price reply before it builds the frame,
 * waits in chooseWhenLoaded() for the list, and chooses a price, which creates the form. Going
 * back from the form, or finishing a saved one, clears the selection and shows the list again;
 * going back from the list leaves the screen. A new session language fetches the prices again
 * while the open form stays in place.
 */
#include "shell/shell.h"
#include "find_named.h"
#include "platform_fixture.h"
#include "signed_in.h"
#include "requests/combined_price_list.h"
#include "requests/mobile_request.h"
#include "requests/request_flow.h"
#include "requests/request_form.h"
#include "requests/tablet_request.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using Test::session;

// Builds two prices as one flat run of elements in which each Combinado begins the next record, so
// place 0 is 310 and place 1 is 311. The parameter changes the cargo text of 310 alone, which lets
// a second reply act as its translation.
QByteArray prices(const QByteArray& cargo = "Granite blocks")
{
    return soapReply("<Combinado>310</Combinado><Cidade_Origem>Marco</Cidade_Origem><Cidade_Destino>Porto"
                     "</Cidade_Destino><Tipo_Carga_Descricao>" + cargo + "</Tipo_Carga_Descricao><Preco>850,00</Preco>"
                     "<Quantidade>27</Quantidade><Pais_Origem>PT</Pais_Origem><Pais_Destino>PT</Pais_Destino>"
                     "<Combinado>311</Combinado><Cidade_Origem>Vigo</Cidade_Origem><Cidade_Destino>Lisboa"
                     "</Cidade_Destino><Tipo_Carga_Descricao>Sand</Tipo_Carga_Descricao><Preco>400,00</Preco>"
                     "<Quantidade>20</Quantidade>");
}

} // namespace

class TestRequestFrames : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    int leaves = 0;

    // Waits for the agreed prices and chooses the one shown at that place.
    static void chooseWhenLoaded(RequestFlow& flow, int shown)
    {
        // Both conditions are needed: a list that has stopped loading may still be empty, and
        // choose() needs a row at the given place.
        QTRY_VERIFY(!flow.list()->isLoading() && flow.list()->prices()->rowCount() > 0);
        flow.list()->choose(shown);
    }

private slots:
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        leaves = 0;
    }
    void cleanup() { platform.reset(); }

    void backGoesFromTheFormToTheListAndThenLeaves()
    {
        platform->server->enqueueXml(prices());
        TabletRequest frame(session(), [this] { ++leaves; });
        frame.resize(1000, 800);
        frame.show();
        auto* title = findNamed<QLabel>(frame, "request-title");
        auto* back = findNamed<QToolButton>(frame, "request-back");
        QCOMPARE(title->text(), QStringLiteral("Agreed prices"));
        // Each back says where it goes: out of the screen, or to the prices.
        QCOMPARE(back->toolTip(), QStringLiteral("Back to the main page"));
        chooseWhenLoaded(*frame.flow(), 1);
        QVERIFY(frame.flow()->form());
        // Place 1 is the second record, so 311 and its quantity of 20 show that the choice reached
        // the form, not the first price's 27.
        QCOMPARE(frame.flow()->form()->agreedPrice().combined, QStringLiteral("311"));
        QCOMPARE(frame.flow()->form()->field("Quantidade")->text(), QStringLiteral("20"));
        QCOMPARE(title->text(), QStringLiteral("New transport request"));
        QCOMPARE(back->toolTip(), QStringLiteral("Back to agreed prices"));

        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(frame.flow()->selection(), std::nullopt);
        QVERIFY(frame.flow()->list()->isVisible());
        QCOMPARE(title->text(), QStringLiteral("Agreed prices"));
        QCOMPARE(back->toolTip(), QStringLiteral("Back to the main page"));
        // The first back was used up by closing the form, so the leave callback has not run yet;
        // the next one, from the list, calls it.
        QCOMPARE(leaves, 0);
        frame.back();
        QCOMPARE(leaves, 1);
    }

    void afterASaveTheSamePriceStartsAnEmptyForm()
    {
        platform->server->enqueueXml(prices());
        MobileRequest frame(session(), [this] { ++leaves; });
        frame.resize(420, 800);
        frame.show();
        QCOMPARE(findNamed<QLabel>(frame, "request-title")->text(), QStringLiteral("Agreed prices"));
        chooseWhenLoaded(*frame.flow(), 0);
        QCOMPARE(findNamed<QLabel>(frame, "request-title")->text(), QStringLiteral("New request"));
        CustomerRequestForm* form = frame.flow()->form();
        // Typed so that the empty field at the end proves a new form and not the old one shown
        // again.
        QTest::keyClicks(form->field("Guia_Transporte"), "GT-9");
        platform->server->enqueueXml(soapReply("<Pedido>7320</Pedido>"));
        QTest::mouseClick(findNamed<QPushButton>(*form, "request-save-draft"), Qt::LeftButton);
        QTRY_VERIFY(form->isSaved());
        // Done returns to the list and does not leave the screen. From here on the form is read
        // through flow(), since the pointer above belongs to the saved one.
        QTest::mouseClick(findNamed<QPushButton>(*form, "request-done"), Qt::LeftButton);
        QCOMPARE(frame.flow()->selection(), std::nullopt);
        QCOMPARE(leaves, 0);

        frame.flow()->list()->choose(0);
        QVERIFY(frame.flow()->form());
        QCOMPARE(frame.flow()->form()->field("Guia_Transporte")->text(), QString());
        QVERIFY(!frame.flow()->form()->isSaved());
    }

    void theSystemBackKeyStepsBackInsideTheShell()
    {
        platform->server->enqueueXml(prices());
        Shell shell(session(), [] {}, [](const QString&) {});
        shell.resize(600, 800);
        shell.show();
        QApplication::setActiveWindow(&shell);
        // Waits until the window is active, so that the Escape keys below are handled as they
        // would be in use.
        QVERIFY(QTest::qWaitForWindowActive(&shell));
        shell.open(7);
        auto* frame = shell.findChild<MobileRequest*>();
        QVERIFY(frame);
        chooseWhenLoaded(*frame->flow(), 0);
        QVERIFY(frame->flow()->form()->isVisible());

        // Escape acts as the back key. The first one closes the form and stays in section 7; the
        // second finds the list and returns to section 0.
        QTest::keyClick(&shell, Qt::Key_Escape);
        QCOMPARE(frame->flow()->selection(), std::nullopt);
        QCOMPARE(shell.section(), 7);
        QTest::keyClick(&shell, Qt::Key_Escape);
        QCOMPARE(shell.section(), 0);
    }

    void anotherLanguageKeepsTheFormAndTranslatesThePrice()
    {
        platform->server->enqueueXml(prices());
        TabletRequest frame(session(), [] {});
        frame.resize(1000, 800);
        frame.show();
        chooseWhenLoaded(*frame.flow(), 0);
        // A QPointer turns null if the form is deleted, so the comparison below fails both for a
        // replaced form and for a destroyed one.
        QPointer<CustomerRequestForm> form = frame.flow()->form();
        QTest::keyClicks(form->field("Telefone_Origem"), "255");

        // The list and the selection both fetch again in Portuguese.
        platform->server->enqueueXml(prices("Blocos de granito"));
        // The two replies are the same, so it does not matter which of the two fetches takes
        // which.
        platform->server->enqueueXml(prices("Blocos de granito"));
        frame.setSession(session("PT"));
        QTRY_COMPARE(frame.flow()->selection()->cargoDescription(), QStringLiteral("Blocos de granito"));
        QCOMPARE(frame.flow()->form(), form.data());
        QCOMPARE(form->field("Telefone_Origem")->text(), QStringLiteral("255"));
        QCOMPARE(findNamed<QLabel>(*form, "request-header-cargo")->text(), QStringLiteral("Blocos de granito"));
        QCOMPARE(findNamed<QLabel>(frame, "request-title")->text(), QStringLiteral("Novo pedido de transporte"));
        QVERIFY(platform->server->requests().last().body.contains("<Language>PT</Language>"));
    }

    void aFailedOrChangedRefetchKeepsTheForm_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("fetch fails") << soapReply("<Error>Sessao expirada</Error>");
        // This reply is valid but lists just 999, so the chosen 310 can no longer be found in it.
        QTest::newRow("price gone") << soapReply("<Combinado>999</Combinado><Preco>1,00</Preco>");
    }
    void aFailedOrChangedRefetchKeepsTheForm()
    {
        QFETCH(QByteArray, reply);
        platform->server->enqueueXml(prices());
        TabletRequest frame(session(), [] {});
        frame.resize(1000, 800);
        frame.show();
        chooseWhenLoaded(*frame.flow(), 0);
        // A copy, because the selection inside the flow is what the refetch might change.
        const CombinedPrice before = *frame.flow()->selection();
        // A fallback and not a queued reply, so the list's fetch and the selection's fetch both
        // receive it.
        platform->server->setFallback({200, {{"Content-Type", "text/xml; charset=utf-8"}}, reply, 0, {}, 0});
        const int requests = int(platform->server->requests().size());
        frame.setSession(session("PT"));
        QTRY_COMPARE(int(platform->server->requests().size()), requests + 2);
        // The count rises when a request arrives, which is before its reply is handled. The pause
        // gives both replies time to do harm before the selection is compared.
        QTest::qWait(100);
        QCOMPARE(*frame.flow()->selection(), before);
        QCOMPARE(findNamed<QLabel>(*frame.flow()->form(), "request-header-cargo")->text(),
                 QStringLiteral("Granite blocks"));
        // Everything but the agreed price's own texts speaks the new language.
        QCOMPARE(findNamed<QPushButton>(*frame.flow()->form(), "request-save-draft")->text(),
                 QStringLiteral("Guardar rascunho"));
        QCOMPARE(frame.flow()->form()->field("Nome_Origem")->accessibleName(), QStringLiteral("Nome"));
    }
};

QTEST_MAIN(TestRequestFrames)
#include "test_request_frames.moc"
