/*
 * Drives a CustomerRequestForm with clicks and keystrokes against a scripted server, then checks
 * both what the widgets show and the XML that reached the server. Before each case init() builds a
 * new PlatformFixture, so the server's request log holds that case's requests alone. Replies and
 * dialog answers are queued ahead of the action that uses them, because a click can run through
 * confirmation and sending in one go. Saving is asynchronous: a test waits on the form's state or
 * message before it reads the outcome, and where nothing may be sent it waits a fixed time and
 * then counts requests.
 */
#include "find_named.h"
#include "platform_fixture.h"
#include "signed_in.h"
#include "requests/request_form.h"
#include "widgets/confirm_dialog.h"
#include "widgets/date_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Test::session;

// The fields are filled by position. Tests repeat these values as literals: 310 is sent as
// Combinado, 27 is the starting Quantidade, and the last two names become Nome_Origem and
// Nome_Destino. Changing one here means changing the expected XML and header texts too.
CustomerRequestForm::AgreedPrice agreedPrice()
{
    return {"310", "Marco de Canaveses", "Porto", "Granite blocks", "€850.00", "27", "Pedreira Norte",
            "Obra Sul", "PT", "PT"};
}

// The job's elements between the action and the end of the job.
QByteArray jobOf(const QByteArray& body)
{
    // The slice starts at the action and stops before the closing tag, so callers can use
    // startsWith() and endsWith() on the job without the session part or the envelope getting in
    // the way.
    const qsizetype start = body.indexOf("<Action>");
    const qsizetype end = body.indexOf("</xml>");
    // With either marker absent the whole body comes back, so a failing comparison prints what was
    // really sent instead of an empty string.
    return start < 0 || end < 0 ? body : body.mid(start, end - start);
}

} // namespace

class TestRequestForm : public QObject {
    Q_OBJECT

    std::unique_ptr<PlatformFixture> platform;
    // Counts calls of the form's done callback. It is set back to 0 in init(), since QtTest uses
    // one object for all the cases.
    int dones = 0;

    // Without a draft the form starts a new request from the agreed price; with one it takes its
    // values from the map. The default width of 800 is above the 650 at which the transport fields
    // share a row. The caller owns the form, and as a local it is destroyed before cleanup() takes
    // the server away.
    std::unique_ptr<CustomerRequestForm> open(std::optional<StringMap> draft = std::nullopt, int width = 800)
    {
        auto form = std::make_unique<CustomerRequestForm>(session(), agreedPrice(), [this] { ++dones; }, draft);
        form->resize(width, 900);
        form->show();
        return form;
    }

    static QPushButton* button(CustomerRequestForm& form, const QString& name)
    {
        return findNamed<QPushButton>(form, name);
    }

    // Sends the text key by key after emptying the field, so the limits on typing apply as they do
    // for a user. An empty text just leaves the field cleared, which the rows for missing input
    // rely on.
    static void type(CustomerRequestForm& form, const QString& field, const QString& text)
    {
        QLineEdit* edit = form.field(field);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    int requests() const { return int(platform->server->requests().size()); }

private slots:
    // QtTest calls this before each data row as well as each plain test, which is why constFirst()
    // on the request log is the request of the row being run.
    void init()
    {
        platform = std::make_unique<PlatformFixture>();
        dones = 0;
    }
    void cleanup() { platform.reset(); }

    void submittingSendsTheJobInOrderAndEndsTheForm()
    {
        auto form = open();
        QCOMPARE(form->field("Quantidade")->text(), QStringLiteral("27"));
        QCOMPARE(form->field("Quantidade_Fretes")->text(), QStringLiteral("1"));
        QCOMPARE(form->loadingDate(), nextWorkingDay(QDate::currentDate()));
        // These inputs show what is changed on the way out. " 1,5 " loses its outer spaces and its
        // comma becomes a point, giving 1.5; the phone number is trimmed but keeps its inner
        // spaces; in the guide & and < are escaped while > goes out as it is.
        type(*form, "Quantidade", " 1,5 ");
        type(*form, "Telefone_Origem", "  255 000 000 ");
        type(*form, "Guia_Transporte", "GT & <7>");
        platform->server->enqueueXml(soapReply("<Pedido>7311</Pedido>"));
        // The answer must be waiting before the click, because the confirmation is asked while the
        // click is being handled.
        ConfirmDialog::answerNext(true);
        QTest::mouseClick(button(*form, "request-submit"), Qt::LeftButton);
        QCOMPARE(ConfirmDialog::lastRequest()->title, QStringLiteral("Confirm request"));
        QCOMPARE(ConfirmDialog::lastRequest()->no, QStringLiteral("Cancel"));
        QTRY_VERIFY(form->isSaved());

        // Comparing the whole slice fixes the order of the elements as well as their values. A
        // phone left blank is still sent as an empty element, and Marcar is 1 for a submitted
        // request, where a draft sends 0.
        QCOMPARE(QString::fromUtf8(jobOf(platform->server->requests().constFirst().body)),
                 QByteArray("<Action>Trans.CustomerRequest.Save</Action><Combinado>310</Combinado>"
                            "<Quantidade>1.5</Quantidade><Quantidade_Fretes>1</Quantidade_Fretes>"
                            "<Data_Origem>" + dateText(form->loadingDate()).toUtf8() + "</Data_Origem>"
                            "<Nome_Origem>Pedreira Norte</Nome_Origem><Nome_Destino>Obra Sul</Nome_Destino>"
                            "<Telefone_Origem>255 000 000</Telefone_Origem><Telefone_Destino></Telefone_Destino>"
                            "<Guia_Transporte>GT &amp; &lt;7></Guia_Transporte><Marcar>1</Marcar>"));
        QCOMPARE(form->message(), QStringLiteral("Request #7311 submitted. Awaiting registration by the carrier."));
        QVERIFY(findNamed<QLabel>(*form, "request-message")->isVisible());
        // Once saved, the fields and the date lock and both sending buttons go, so the done button
        // is what remains to press, and one click on it calls the callback once.
        QVERIFY(!form->field("Nome_Origem")->isEnabled());
        QVERIFY(!button(*form, "request-date")->isEnabled());
        QVERIFY(!button(*form, "request-submit")->isVisible());
        QVERIFY(!button(*form, "request-save-draft")->isVisible());
        QTest::mouseClick(button(*form, "request-done"), Qt::LeftButton);
        QCOMPARE(dones, 1);
    }

    void aDoubleClickSendsOneRequest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("save draft") << "request-save-draft";
        QTest::newRow("confirm request") << "request-submit";
    }
    void aDoubleClickSendsOneRequest()
    {
        QFETCH(QString, name);
        auto form = open();
        // The fourth value is the reply's delay in milliseconds. Holding the first reply back for
        // 200 ms keeps the save under way when the second click comes.
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}}, soapReply("<Pedido>7312</Pedido>"), 200, {}, 0});
        // A second request would find this reply. The message must therefore name 7312, and the
        // request count must stay at 1.
        platform->server->enqueueXml(soapReply("<Pedido>7313</Pedido>"));
        ConfirmDialog::answerNext(true);
        QPushButton* target = button(*form, name);
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_VERIFY(form->isSaved());
        // Leaves time for a stray second request to arrive; counting straight after the first save
        // could miss it.
        QTest::qWait(100);
        QCOMPARE(requests(), 1);
        QCOMPARE(form->message().contains("7312"), true);
    }

    void answeringNoSendsNothing()
    {
        auto form = open();
        ConfirmDialog::answerNext(false);
        QTest::mouseClick(button(*form, "request-submit"), Qt::LeftButton);
        // An empty optional answers neither yes nor no. It has to count as a refusal just as false
        // does.
        ConfirmDialog::answerNext(std::nullopt);
        QTest::mouseClick(button(*form, "request-submit"), Qt::LeftButton);
        // There is no event to wait for when nothing should happen, so a fixed pause comes before
        // the count.
        QTest::qWait(50);
        QCOMPARE(requests(), 0);
        QVERIFY(button(*form, "request-submit")->isVisible());
        QVERIFY(form->field("Quantidade")->isEnabled());
    }

    void aQuantityMustBeAboveZero_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sent"); // empty: refused
        // Both decimal signs are accepted, and both reach the server as 1.5.
        QTest::newRow("decimal comma") << "1,5" << QByteArray("1.5");
        QTest::newRow("decimal point") << "1.5" << QByteArray("1.5");
        QTest::newRow("zero") << "0" << QByteArray();
        QTest::newRow("negative") << "-1" << QByteArray();
        QTest::newRow("word") << "abc" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
    }
    void aQuantityMustBeAboveZero()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, sent);
        auto form = open();
        type(*form, "Quantidade", text);
        // Queued for the refused rows too, where it stays unused because the form stops before
        // sending.
        platform->server->enqueueXml(soapReply("<Pedido>7314</Pedido>"));
        QTest::mouseClick(button(*form, "request-save-draft"), Qt::LeftButton);
        if (sent.isEmpty()) {
            QCOMPARE(form->fieldError("Quantidade"), QStringLiteral("Enter a value greater than zero."));
            QTest::qWait(50);
            QCOMPARE(requests(), 0);
            // The refused text stays in the field, even "abc", so the user can correct it instead
            // of typing it again.
            QCOMPARE(form->field("Quantidade")->text(), text);
        } else {
            QTRY_VERIFY(form->isSaved());
            QCOMPARE(form->fieldError("Quantidade"), QString());
            QVERIFY(platform->server->requests().constFirst().body.contains("<Quantidade>" + sent + "</Quantidade>"));
            QCOMPARE(form->message(), QStringLiteral("Draft #7314 saved."));
        }
    }

    void failuresKeepTheFormEditable_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        // A reply that can be read but carries no usable number, whether it is missing, 0 or
        // empty, gets this message. An Error element or XML that breaks off gets the general one
        // instead.
        const QString unconfirmed = QStringLiteral("The service did not confirm the request number.");
        QTest::newRow("no request number") << soapReply("<Ok>1</Ok>") << unconfirmed;
        QTest::newRow("request number 0") << soapReply("<Pedido>0</Pedido>") << unconfirmed;
        QTest::newRow("empty request number") << soapReply("<Pedido></Pedido>") << unconfirmed;
        QTest::newRow("service error") << soapReply("<Error>Combinado inativo</Error>")
                                       << QStringLiteral("Unable to save the request. Please try again.");
        QTest::newRow("unreadable reply") << QByteArray("<soap:Envelope><Pedido>7317")
                                          << QStringLiteral("Unable to save the request. Please try again.");
    }
    void failuresKeepTheFormEditable()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        auto form = open();
        type(*form, "Nome_Destino", "Obra Norte");
        platform->server->enqueueXml(reply);
        QTest::mouseClick(button(*form, "request-save-draft"), Qt::LeftButton);
        // Waits on the message because isSaved() stays false after a failure and so cannot signal
        // that the reply was handled.
        QTRY_COMPARE(form->message(), message);
        // All three states must be off: a failed save puts the form back into editing, unlike a
        // time-out, which locks it.
        QVERIFY(!form->isSaved() && !form->hasTimedOut() && !form->isSaving());
        QVERIFY(form->field("Nome_Destino")->isEnabled());
        QCOMPARE(form->field("Nome_Destino")->text(), QStringLiteral("Obra Norte"));
        QVERIFY(button(*form, "request-save-draft")->isVisible());

        // Trying again works.
        platform->server->enqueueXml(soapReply("<Pedido>7315</Pedido>"));
        QTest::mouseClick(button(*form, "request-save-draft"), Qt::LeftButton);
        QTRY_VERIFY(form->isSaved());
        // One request for the failed attempt and one for the retry; nothing is sent again without
        // a click.
        QCOMPARE(requests(), 2);
    }

    void aTimeOutLocksTheFormForGood()
    {
        // The limit of 200 ms passes long before the reply below, which is held for 1500 ms, so
        // the form gives up while the server is still going to answer.
        CustomerSoap::timeLimit = std::chrono::milliseconds(200);
        auto form = open();
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}}, soapReply("<Pedido>7316</Pedido>"), 1500, {}, 0});
        ConfirmDialog::answerNext(true);
        QTest::mouseClick(button(*form, "request-submit"), Qt::LeftButton);
        QTRY_VERIFY(form->hasTimedOut());
        QCOMPARE(form->message(),
                 QStringLiteral("The response took too long. Check whether the request was saved before trying again."));
        QVERIFY(!form->field("Quantidade")->isEnabled());
        QVERIFY(!button(*form, "request-submit")->isVisible());
        QVERIFY(!button(*form, "request-save-draft")->isVisible());
        QVERIFY(button(*form, "request-done")->isVisible());
        // The date button stays enabled here, whereas a completed save disables it.
        QVERIFY(button(*form, "request-date")->isEnabled());

        // Nothing can send the request again.
        ConfirmDialog::answerNext(true);
        // The buttons are hidden by now, so save() is called directly with both values of its flag
        // to show that the form itself refuses, not just its buttons.
        form->save(true);
        form->save(false);
        // 1600 ms outlasts the 1500 ms reply, so the late answer has had its chance to arrive
        // before the requests are counted.
        QTest::qWait(1600);
        QCOMPARE(requests(), 1);
    }

    void aFailedOrTimedOutSaveKeepsTheFocusOnTheForm_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("focused");
        // After a refusal the button is still there and gets the focus back. After a time-out it
        // is hidden, so the message takes the focus instead.
        QTest::newRow("refused") << 0 << soapReply("<Error>Combinado inativo</Error>") << "request-save-draft";
        QTest::newRow("timed out") << 1500 << soapReply("<Pedido>7318</Pedido>") << "request-message";
    }
    void aFailedOrTimedOutSaveKeepsTheFocusOnTheForm()
    {
        QFETCH(int, delayMs);
        QFETCH(QByteArray, reply);
        QFETCH(QString, focused);
        CustomerSoap::timeLimit = std::chrono::milliseconds(200);
        // The page around the form has a way out before it, as the app bar's back arrow is.
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* leave = new QPushButton(QStringLiteral("Back"));
        int left = 0;
        // Qt moves the focus on to another widget when the focused one is disabled or hidden. Back
        // comes first on the page, so if the form let the focus slip, the next Space could press
        // it and count here.
        connect(leave, &QPushButton::clicked, this, [&left] { ++left; });
        layout->addWidget(leave);
        // A plain pointer is enough: adding the form to the layout makes it a child of the page,
        // which deletes it.
        auto* form = new CustomerRequestForm(session(), agreedPrice(), [this] { ++dones; });
        layout->addWidget(form);
        page.resize(800, 900);
        page.show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // checks below need an active page.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        platform->server->enqueue({200, {{"Content-Type", "text/xml; charset=utf-8"}}, reply, delayMs, {}, 0});

        QPushButton* draft = findNamed<QPushButton>(*form, "request-save-draft");
        draft->setFocus();
        QTest::keyClick(draft, Qt::Key_Space);
        QTRY_VERIFY(!form->isSaving());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);

        // The next key stays on the form.
        platform->server->enqueueXml(soapReply("<Error>Combinado inativo</Error>"));
        // These keys go to whatever has the focus. In the refused row Space presses the draft
        // button again and the queued error answers it; in the timed-out row both keys land on the
        // message. Neither Back nor done may react.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!form->isSaving());
        QCOMPARE(left, 0);
        QCOMPARE(dones, 0);
    }

    void valuesFromTheServiceAreKeptWholeAndOnlyTypingIsLimited()
    {
        const QString longPlace = QStringLiteral("Armazém Central de Distribuição de Rochas Ornamentais do Norte, Lda");
        QVERIFY(longPlace.size() > 50);
        CustomerRequestForm::AgreedPrice price = agreedPrice();
        price.originName = longPlace;
        const QString longGuide = QStringLiteral("GT-2026-000000000000000123456");
        // The agreed price and the draft both carry the long name, and the phone has 60 digits, so
        // three fields start beyond the 50 characters that typing allows or hold a long guide
        // number.
        auto form = std::make_unique<CustomerRequestForm>(
            session(), price, [] {},
            StringMap{{"Pedido", "7307"}, {"Nome_Origem", longPlace}, {"Guia_Transporte", longGuide},
                      {"Telefone_Destino", QString(60, QLatin1Char('9'))}});
        form->show();
        QCOMPARE(form->field("Nome_Origem")->text(), longPlace);
        QCOMPARE(form->field("Guia_Transporte")->text(), longGuide);
        QCOMPARE(form->field("Telefone_Destino")->text(), QString(60, QLatin1Char('9')));

        // Typing stops at the limit; a paste keeps what fits.
        type(*form, "Nome_Destino", QString(55, QLatin1Char('x')));
        QCOMPARE(form->field("Nome_Destino")->text(), QString(50, QLatin1Char('x')));
        QLineEdit* phone = form->field("Telefone_Origem");
        phone->setText(QStringLiteral("+351 "));
        phone->setFocus();
        // Puts the cursor at the end with nothing selected, so the paste is added after the prefix
        // and does not replace it.
        phone->end(false);
        QGuiApplication::clipboard()->setText(QString(70, QLatin1Char('2')));
        QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
        // The prefix takes 5 of the 50 places, so 45 of the 70 pasted digits fit.
        QCOMPARE(phone->text(), QStringLiteral("+351 ") + QString(45, QLatin1Char('2')));

        platform->server->enqueueXml(soapReply("<Pedido>7307</Pedido>"));
        QTest::mouseClick(button(*form, "request-save-draft"), Qt::LeftButton);
        QTRY_VERIFY(form->isSaved());
        const QByteArray job = jobOf(platform->server->requests().constFirst().body);
        // The values that came in long are also sent whole; showing them uncut would not be enough
        // if saving shortened them.
        QVERIFY2(job.contains("<Nome_Origem>" + longPlace.toUtf8() + "</Nome_Origem>"), job.constData());
        QVERIFY(job.contains("<Guia_Transporte>" + longGuide.toUtf8() + "</Guia_Transporte>"));
        QVERIFY(job.contains("<Telefone_Destino>" + QByteArray(60, '9') + "</Telefone_Destino>"));
        QVERIFY(job.contains("<Telefone_Origem>+351 " + QByteArray(45, '2') + "</Telefone_Origem>"));
    }

    void aContinuedDraftKeepsItsValuesAndUpdates()
    {
        const QDate today = QDate::currentDate();
        // The draft mixes raw forms on purpose: a decimal comma, spaces around the 7 and a date
        // with a time after it. The field shows " 7 " untouched, while the save sends 12.5 and 7.
        StringMap draft{{"Pedido", "7305"},         {"Combinado", "310"},           {"Quantidade", "12,5"},
                        {"Quantidade_Fretes", " 7 "}, {"Nome_Origem", "Cais 3"},     {"Telefone_Destino", "91"},
                        {"Guia_Transporte", "GT-1"}, {"Data_Origem", dateText(today) + "T00:00:00"}};
        auto form = open(draft);
        QCOMPARE(form->loadingDate(), today);
        QCOMPARE(form->field("Quantidade_Fretes")->text(), QStringLiteral(" 7 "));
        QCOMPARE(form->field("Nome_Destino")->text(), QString()); // not the agreed price's name
        platform->server->enqueueXml(soapReply("<Pedido>7305</Pedido>"));
        QTest::mouseClick(button(*form, "request-save-draft"), Qt::LeftButton);
        QTRY_VERIFY(form->isSaved());
        const QByteArray job = jobOf(platform->server->requests().constFirst().body);
        // A draft with a Pedido is saved through the Update action, with its number and the
        // language ahead of Combinado. A new request uses Save and has neither element.
        QVERIFY2(job.startsWith("<Action>Trans.Client.Update</Action><Pedido>7305</Pedido><Language>GB</Language>"
                                "<Combinado>310</Combinado><Quantidade>12.5</Quantidade>"
                                "<Quantidade_Fretes>7</Quantidade_Fretes>"),
                 job.constData());
        QVERIFY(job.endsWith("<Marcar>0</Marcar>"));

        // A past date gives way to the default.
        draft.set("Data_Origem", dateText(today.addDays(-1)));
        // Today is kept but yesterday is not, so today is the earliest date a draft can bring
        // back.
        QCOMPARE(open(draft)->loadingDate(), nextWorkingDay(today));
    }

    void aDraftWithTooManyShipmentsIsShownButRefused()
    {
        // 120 has more digits than typing allows, so it can only come from the draft. It is shown
        // as it is, and the range check at saving stops it.
        auto form = open(StringMap{{"Pedido", "7306"}, {"Quantidade_Fretes", "120"}});
        QCOMPARE(form->field("Quantidade_Fretes")->text(), QStringLiteral("120"));
        QTest::mouseClick(button(*form, "request-save-draft"), Qt::LeftButton);
        QCOMPARE(form->fieldError("Quantidade_Fretes"), QStringLiteral("Number of shipments: 1–99"));
        QTest::qWait(50);
        QCOMPARE(requests(), 0);

        // Typing takes at most two digits.
        type(*form, "Quantidade_Fretes", "1a23");
        // The letter is dropped, 1 and 2 fill the two places, and 3 no longer fits.
        QCOMPARE(form->field("Quantidade_Fretes")->text(), QStringLiteral("12"));
    }

    void theDatePickerRunsFromTodayToFiveYearsAhead()
    {
        auto form = open();
        const QDate today = QDate::currentDate();
        DateDialog::answerNext(today.addDays(20));
        QTest::mouseClick(button(*form, "request-date"), Qt::LeftButton);
        const DateDialog::Request asked = *DateDialog::lastRequest();
        QCOMPARE(asked.initial, nextWorkingDay(today));
        QCOMPARE(asked.first, today);
        // The range ends on 1 January five years ahead, not on today's date in that year: any day
        // in 2026 gives 1 January 2031.
        QCOMPARE(asked.last, QDate(today.year() + 5, 1, 1));
        QCOMPARE(asked.title, QStringLiteral("Loading date"));
        QCOMPARE(asked.confirm, QStringLiteral("Confirm"));
        QCOMPARE(asked.locale.name(), QStringLiteral("en_GB"));
        QCOMPARE(form->loadingDate(), today.addDays(20));
        QCOMPARE(button(*form, "request-date")->text(), dateText(today.addDays(20)));
    }

    // An error under one field of a row leaves the fields beside it in line.
    void theTransportFieldsStayInLineUnderAnError_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("row");
        // From 650 units the three transport fields share one row; below it they stack.
        const QStringList row{"Quantidade", "Quantidade_Fretes", "Guia_Transporte"};
        QTest::newRow("quantity") << "Quantidade" << "0" << 800 << row;
        QTest::newRow("shipments") << "Quantidade_Fretes" << "" << 800 << row;
        // 650 is the smallest width with a shared row, where the fields have the least room beside
        // the error.
        QTest::newRow("quantity, narrowest row") << "Quantidade" << "-1" << 650 << row;
        QTest::newRow("shipments, wide window") << "Quantidade_Fretes" << "0" << 1000 << row;
    }
    void theTransportFieldsStayInLineUnderAnError()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, row);
        auto form = open(std::nullopt, width);
        type(*form, field, text);
        QTest::mouseClick(button(*form, "request-save-draft"), Qt::LeftButton);
        QVERIFY(!form->fieldError(field).isEmpty());
        auto* error = findNamed<QLabel>(*form, "request-" + field + "-error");
        QTRY_VERIFY(error->isVisible() && error->height() > 0);
        // Delivers layout requests still waiting, so the positions read next are those after the
        // error appeared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The fields sit in nested containers, so their own y values cannot be compared; mapping
        // each to the form gives them one origin.
        const auto top = [&form](const QString& name) {
            QLineEdit* edit = form->field(name);
            return edit->mapTo(form.get(), QPoint(0, 0)).y();
        };
        for (const QString& other : row)
            QCOMPARE(top(other), top(field));
        // The error stands under its own field.
        QCOMPARE(error->mapTo(form.get(), QPoint(0, 0)).x(), form->field(field)->mapTo(form.get(), QPoint(0, 0)).x());
    }

    void theTransportDocumentMovesAt650()
    {
        // 649 and 650 are the two sides of the switch. The same field is moved between the
        // destination and transport panels, so the pointer taken here stays usable and its parent
        // chain tells where it is.
        auto form = open(std::nullopt, 649);
        QWidget* guide = form->field("Guia_Transporte");
        auto* destination = findNamed(*form, "request-destination");
        auto* transport = findNamed(*form, "request-transport");
        QTRY_VERIFY(destination->isAncestorOf(guide));
        form->resize(650, 900);
        QTRY_VERIFY(transport->isAncestorOf(guide));
        QVERIFY(guide->isVisible());
        // Side by side: the destination panel stands right of the origin.
        auto* origin = findNamed(*form, "request-origin");
        QTRY_VERIFY(destination->x() > origin->x());
        form->resize(649, 900);
        QTRY_VERIFY(destination->isAncestorOf(guide));
        // Below 650 the panels stack, so the destination now lies lower than the origin instead of
        // to its right.
        QTRY_VERIFY(destination->y() > origin->y());
    }

    void anotherLanguageKeepsWhatWasTyped()
    {
        auto form = open();
        type(*form, "Telefone_Origem", "255");
        CustomerRequestForm::AgreedPrice portuguese = agreedPrice();
        portuguese.cargoDescription = QStringLiteral("Blocos de granito");
        portuguese.priceText = QStringLiteral("850,00 €");
        StringMap record = session();
        record.set("Lingua", "PT");
        // The price texts and the session's language arrive together. The header must take the new
        // texts while the typed phone number stays, which shows that the fields are not filled
        // again from the price.
        form->setAgreedPrice(portuguese, record);
        QCOMPARE(findNamed<QLabel>(*form, "request-header-line")->text(),
                 QStringLiteral("Preço combinado #310 · 850,00 €"));
        QCOMPARE(findNamed<QLabel>(*form, "request-header-cargo")->text(), QStringLiteral("Blocos de granito"));
        QCOMPARE(form->field("Telefone_Origem")->text(), QStringLiteral("255"));
        QCOMPARE(button(*form, "request-save-draft")->text(), QStringLiteral("Guardar rascunho"));
    }
};

QTEST_MAIN(TestRequestForm)
#include "test_request_form.moc"
