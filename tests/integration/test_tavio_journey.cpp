// A conversation with the assistant against the platform simulator running in
// this process: the answer streams in, a table and documents show, ratings are
// recorded and the conversation is cleared.

#include "assistant/tavio_answer_body.h"
#include "assistant/tavio_comment_dialog.h"
#include "assistant/tavio_entry_view.h"
#include "assistant/tavio_page.h"
#include "assistant/tavio_service.h"
#include "simulated_platform.h"
#include "service/transport_service.h"
#include "wait_for.h"
#include "widgets/confirm_dialog.h"
#include "widgets/message_bar.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// Each row goes through the whole conversation on one page, and its steps build on each other: the
// rating needs the finished answer, and the clearing comes last. Waiting is done with the QTRY
// macros and Test::waitFor, which let events run.
class TestTavioJourney : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;

    // The dialog is a window of its own, so it is sought among the top-level widgets. Null means
    // not shown yet, which lets a caller poll.
    static TavioCommentDialog* commentDialog()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<TavioCommentDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        // A fresh simulator for each row keeps the ratings and conversation of one language out of
        // the other.
        world = std::make_unique<SimulatedPlatform>();
        QVERIFY(world->started);
        const QUrl soap = world->simulator.url(QStringLiteral("/service.asmx"));
        const QUrl stream = world->simulator.url(QStringLiteral("/stream"));
        // TavioPage is given a session and no service, so the factory is how the simulator's
        // addresses reach it. They are captured by value because the locals end with init, and the
        // stream address goes before the SOAP one.
        TavioService::factory = [soap, stream] { return std::make_shared<TavioService>(nullptr, stream, soap); };
    }

    void cleanup()
    {
        world.reset();
    }

    void askRateAndClear_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("firstHeader");
        QTest::addColumn<QString>("saved");
        QTest::newRow("English") << "GB" << "A table of my invoices, please" << "Invoice" << "Rating recorded.";
        QTest::newRow("Portuguese") << "PT" << "Uma tabela das minhas faturas" << "Fatura" << "Avaliação registada.";
    }

    void askRateAndClear()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, question);
        QFETCH(QString, firstHeader);
        QFETCH(QString, saved);
        StringMap session = Test::waitFor(TransportService::login(QStringLiteral("ana.lopes@granitos-norte.example"),
                                                                  QStringLiteral("demo-7")));
        // Both rows sign in as the same user; replacing the language is what sets them apart.
        session.set(QStringLiteral("Lingua"), lingua);

        TavioPage page(session);
        page.resize(1000, 760);
        page.show();
        auto* field = page.findChild<QPlainTextEdit*>(QStringLiteral("tavio-question"));
        field->setPlainText(question);
        QTest::keyClick(field, Qt::Key_Return);

        // The answer grows word by word before it is whole.
        QStringList seen;
        QTRY_VERIFY(page.findChild<TavioEntryView*>());
        // Looked up after the entry view exists, then watched for the whole stream.
        auto* partial = page.findChild<QLabel*>(QStringLiteral("tavio-partial"));
        // The condition also samples: each poll stores the partial text if it has changed, and the
        // wait ends when the page is no longer busy.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            if (!partial->isHidden() && (seen.isEmpty() || seen.last() != partial->text()))
                seen.append(partial->text());
            return !page.isBusy();
        }()), 15000);
        // Polling can miss short-lived texts, so a minimum is asked for instead of an exact count.
        QVERIFY2(seen.size() >= 3, qPrintable(seen.join(QLatin1Char('|'))));
        // The first pair compared is seen[1] with seen[2]; seen[0] is left out.
        for (int i = 2; i < seen.size(); ++i)
            QVERIFY2(seen[i].startsWith(seen[i - 1]), qPrintable(seen[i]));

        // A reference into the page's list, used up to the clearing below and not valid after it.
        const auto& entry = page.entries().at(0);
        QVERIFY(!entry->failed);
        auto* body = page.findChild<TavioAnswerBody*>();
        QVERIFY(body && body->tableWidget());
        QCOMPARE(body->tableWidget()->columnCount(), 4);
        // The header is an ordinary first row of the table widget, hence item(0, 0).
        QCOMPARE(body->tableWidget()->item(0, 0)->text(), firstHeader);
        // The repeated invoice shows once; the statement comes from document_url.
        QCOMPARE(entry->answer->documents.size(), 3);
        QVERIFY(entry->answer->requestId.value_or(QString()).startsWith(QStringLiteral("tv-")));

        // Ratings reach the feedback service and are recorded.
        auto* bar = page.findChild<MessageBar*>();
        page.findChild<QToolButton*>(QStringLiteral("tavio-like"))->click();
        QTRY_COMPARE(bar->text(), saved);
        QVERIFY(entry->liked == true);
        page.findChild<QToolButton*>(QStringLiteral("tavio-dislike"))->click();
        TavioCommentDialog* dialog = nullptr;
        // The extra parentheses let the macro take an assignment as its condition and keep the
        // dialog it found.
        QTRY_VERIFY((dialog = commentDialog()));
        dialog->field()->setPlainText(QStringLiteral("The amounts are missing VAT"));
        dialog->findChild<QPushButton*>(QStringLiteral("tavio-comment-save"))->click();
        QTRY_VERIFY(entry->liked == false);
        QVERIFY(!entry->rating);

        // Clearing asks the assistant to forget, then empties the page.
        ConfirmDialog::answerNext(true);
        // The confirmation's answer is queued beforehand, as clear asks before it empties the
        // page.
        page.clear();
        QTRY_VERIFY(page.entries().empty());
        QTRY_VERIFY(!page.isBusy());
    }
};

QTEST_MAIN(TestTavioJourney)
#include "test_tavio_journey.moc"
