// The app against the platform simulator's faults: every broken, slow, huge or
// hostile reply ends in the screen's own error text or in a normal list, the
// event loop keeps running, and what the user typed stays.

#include "assistant/tavio_entry_view.h"
#include "assistant/tavio_page.h"
#include "assistant/tavio_service.h"
#include "simulated_platform.h"
#include "service/transport_service.h"
#include "transports/transport_list_model.h"
#include "transports/transport_pages.h"
#include "wait_for.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace std::chrono_literals;


class TestFaultSuite : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;
    StringMap session;

    void fault(Fault::Kind kind, int delayMs = 0)
    {
        Fault next;
        next.kind = kind;
        next.delayMs = delayMs;
        world->simulator.faults().setNext(next, 1);
    }

private slots:
    void init()
    {
        world = std::make_unique<SimulatedPlatform>();
        QVERIFY(world->started);
        session = Test::waitFor(TransportService::login(QStringLiteral("ana.lopes@granitos-norte.example"),
                                                        QStringLiteral("demo-7")));
        session.set(QStringLiteral("Lingua"), QStringLiteral("GB"));
        const QUrl stream = world->simulator.url(QStringLiteral("/stream"));
        const QUrl soap = world->simulator.url(QStringLiteral("/service.asmx"));
        TavioService::factory = [stream, soap] { return std::make_shared<TavioService>(nullptr, stream, soap); };
    }

    void cleanup()
    {
        CustomerSoap::timeLimit = 30s;
        TavioService::lineLimit = 300s;
        world.reset();
    }

    void historyReplies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("outcome"); // "error", "rows" (as without a fault), "many" or "empty"
        QTest::newRow("slow past the limit") << int(Fault::Kind::none) << 1500 << "error";
        QTest::newRow("HTTP 500 with a fault") << int(Fault::Kind::soapFault500) << 0 << "error";
        QTest::newRow("HTTP 500 with HTML") << int(Fault::Kind::html500) << 0 << "error";
        QTest::newRow("truncated XML") << int(Fault::Kind::truncated) << 0 << "error";
        QTest::newRow("an error text") << int(Fault::Kind::errorText) << 0 << "error";
        QTest::newRow("ISO-8859-1 without charset") << int(Fault::Kind::latin1) << 0 << "rows";
        QTest::newRow("5 MB") << int(Fault::Kind::huge) << 0 << "rows";
        QTest::newRow("50,000 rows") << int(Fault::Kind::manyRows) << 0 << "many";
        QTest::newRow("100,000 levels deep") << int(Fault::Kind::deepNesting) << 0 << "empty";
        QTest::newRow("billion laughs") << int(Fault::Kind::entityBomb) << 0 << "error";
    }

    void historyReplies()
    {
        QFETCH(int, kind);
        QFETCH(int, delayMs);
        QFETCH(QString, outcome);
        CustomerSoap::timeLimit = 30s;

        // A normal read first, and a search the user typed.
        TransportHistoryPage page(session, {}, false, QString(), {});
        page.resize(1100, 800);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
        QVERIFY(!page.hasFailed());
        const int normalRows = page.list()->rowCount();
        QVERIFY(normalRows > 0);
        auto* search = page.findChild<QLineEdit*>(QStringLiteral("history-search"));
        search->setText(QStringLiteral("typed by the user"));

        fault(Fault::Kind(kind), delayMs);
        // Only the slow reply is meant to run out of time; a busy machine (or a
        // sanitizer build) may need seconds for the large ones.
        CustomerSoap::timeLimit = delayMs > 0 ? 500ms : 60s;
        // How long the window pauses meanwhile depends on the machine: bench/ measures it.
        page.reload();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 60000);

        QCOMPARE(search->text(), QStringLiteral("typed by the user"));
        search->clear();
        if (outcome == QLatin1String("error")) {
            QVERIFY(page.hasFailed());
            auto* error = page.findChild<QLabel*>(QStringLiteral("history-error"));
            QVERIFY(error && error->isVisible());
            QVERIFY(!error->text().isEmpty());
        } else {
            QVERIFY2(!page.hasFailed(), qPrintable(page.findChild<QLabel*>(QStringLiteral("history-error"))->text()));
            if (outcome == QLatin1String("rows"))
                QCOMPARE(page.list()->rowCount(), normalRows);
            else if (outcome == QLatin1String("many"))
                // A list this long is filtered on the thread pool after the search is cleared.
                QTRY_VERIFY_WITH_TIMEOUT(page.list()->rowCount() >= 50000, 10000);
            else
                QCOMPARE(page.list()->rowCount(), 0);
        }

        // The next read, without the fault, works again.
        CustomerSoap::timeLimit = 30s;
        page.reload();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 10000);
        QVERIFY(!page.hasFailed());
        QCOMPARE(page.list()->rowCount(), normalRows);
    }

    void assistantStreams_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("stalled stream") << int(Fault::Kind::streamStall);
        QTest::newRow("detail line") << int(Fault::Kind::streamDetail);
    }

    void assistantStreams()
    {
        QFETCH(int, kind);
        TavioService::lineLimit = 500ms;
        TavioPage page(session);
        page.resize(900, 700);
        page.show();
        fault(Fault::Kind(kind));
        auto* field = page.findChild<QPlainTextEdit*>(QStringLiteral("tavio-question"));
        field->setPlainText(QStringLiteral("Where is my cargo?"));
        page.send();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 10000);
        QVERIFY(page.entries().at(0)->failed);
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("tavio-failed"))->isVisible());

        // The question comes back for another try, and that one is answered.
        page.findChild<QToolButton*>(QStringLiteral("tavio-edit"))->click();
        QCOMPARE(field->toPlainText(), QStringLiteral("Where is my cargo?"));
        TavioService::lineLimit = 300s;
        page.send();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 10000);
        QVERIFY(!page.entries().at(1)->failed);
    }
};

QTEST_MAIN(TestFaultSuite)
#include "test_fault_suite.moc"
