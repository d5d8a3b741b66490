// The watcher of transport statuses against the platform simulator running in
// this process, with a recording notifier: a status moved on in the simulator
// becomes one notification in the session's language, a failed read shows
// nothing, and a switched-off watcher reads nothing. Appearing and leaving
// transports are checked against a scripted server.

#include "fake_notifier.h"
#include "platform_fixture.h"
#include "service/transport_service.h"
#include "signed_in.h"
#include "simulated_platform.h"
#include "soap_fixtures.h"
#include "transports/transport_status_watcher.h"
#include "wait_for.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The demo transport that loads today: in progress, completed once advanced.
const QString today = QStringLiteral("24046");

QByteArray agendaRow(const QByteArray& number, const QByteArray& status, const QByteArray& description)
{
    return "<Agenda>" + number + "</Agenda><Estado>" + status + "</Estado><Estado_Descricao>" + description
        + "</Estado_Descricao>";
}

} // namespace

class TestTransportNotices : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedPlatform> world;
    std::unique_ptr<PlatformFixture> platform;
    FakeNotifier* notifier = nullptr;

    FakeNotifier* installNotifier()
    {
        auto fake = std::make_unique<FakeNotifier>();
        FakeNotifier* made = fake.get();
        Platform::setNotifier(std::move(fake));
        return made;
    }

    StringMap signIn(const QString& lingua)
    {
        StringMap session = Test::waitFor(
            TransportService::login(QStringLiteral("ana.lopes@granitos-norte.example"), QStringLiteral("demo-7")));
        session.set(QStringLiteral("Lingua"), lingua);
        return session;
    }

    // Runs one read to its end and answers whether it was answered.
    static bool checkOnce(TransportStatusWatcher& watcher)
    {
        QSignalSpy checked(&watcher, &TransportStatusWatcher::checked);
        watcher.check();
        if (!checked.wait(20000))
            return false;
        return checked.constFirst().constFirst().toBool();
    }

    // A watcher whose timer stays out of the way: the test makes every read.
    static std::unique_ptr<TransportStatusWatcher> startedWatcher(const StringMap& session)
    {
        auto watcher = std::make_unique<TransportStatusWatcher>(session);
        watcher->setInterval(1h);
        QSignalSpy checked(watcher.get(), &TransportStatusWatcher::checked);
        watcher->setRunning(true);
        if (!checked.wait(20000))
            return nullptr;
        return watcher;
    }

    // The simulator, for the tests that read from it (each makes requests:
    // a simulator stopped before it first listens would not stop).
    bool startWorld()
    {
        world = std::make_unique<SimulatedPlatform>();
        notifier = installNotifier();
        return world->started;
    }

    // A scripted server answering the agenda with these rows, one read each.
    void scriptReads(const QList<QByteArray>& reads)
    {
        platform = std::make_unique<PlatformFixture>();
        notifier = installNotifier();
        for (const QByteArray& rows : reads)
            platform->server->enqueueXml(soapReply(rows));
    }

private slots:
    void cleanup()
    {
        world.reset();
        platform.reset();
    }

    void aStatusChangeIsNotifiedOnceInTheSessionLanguage_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pt-PT") << "PT" << "Transporte n.º 24046: Em curso → Finalizado";
        QTest::newRow("en-GB") << "GB" << "Transport #24046: In progress → Completed";
        QTest::newRow("de-DE") << "DE" << "Transport Nr. 24046: In Bearbeitung → Abgeschlossen";
        QTest::newRow("fr-FR") << "FR" << "Transport nº 24046 : En cours → Terminé";
    }
    void aStatusChangeIsNotifiedOnceInTheSessionLanguage()
    {
        QVERIFY(startWorld());
        QFETCH(QString, lingua);
        QFETCH(QString, expected);
        // Signed in in Portuguese; the language chosen later is the one notified in.
        StringMap session = signIn(QStringLiteral("PT"));
        auto watcher = startedWatcher(session);
        QVERIFY(watcher);
        QCOMPARE(watcher->readCount(), 1);
        QVERIFY(notifier->shown.isEmpty()); // the first read only records

        session.set(QStringLiteral("Lingua"), lingua);
        watcher->setSession(session);
        QCOMPARE(world->simulator.advance(today), QStringLiteral("F"));
        QVERIFY(checkOnce(*watcher));
        QCOMPARE(notifier->shown.size(), 1);
        QCOMPARE(notifier->shown.constFirst().title, expected);
        QCOMPARE(notifier->shown.constFirst().id, TransportStatusWatcher::noticeId(today));

        // Nothing changed since: nothing more.
        QVERIFY(checkOnce(*watcher));
        QCOMPARE(notifier->shown.size(), 1);
    }

    void aFailedReadShowsNothingAndTheNextOneNotifies()
    {
        QVERIFY(startWorld());
        auto watcher = startedWatcher(signIn(QStringLiteral("GB")));
        QVERIFY(watcher);
        QVERIFY(!world->simulator.advance(today).isEmpty());

        Fault fault;
        fault.kind = Fault::Kind::html500;
        world->simulator.faults().setNext(fault, 1);
        QVERIFY(!checkOnce(*watcher));
        QVERIFY(notifier->shown.isEmpty());

        QVERIFY(checkOnce(*watcher));
        QCOMPARE(notifier->shown.size(), 1);
        QCOMPARE(notifier->shown.constFirst().title, QStringLiteral("Transport #24046: In progress → Completed"));
    }

    void onlyTheNotifiedTransportsOpenWhenClicked()
    {
        QVERIFY(startWorld());
        auto watcher = startedWatcher(signIn(QStringLiteral("GB")));
        QVERIFY(watcher);
        QSignalSpy opened(watcher.get(), &TransportStatusWatcher::openRequested);
        // Another transport's id, or another application's, opens nothing.
        notifier->click(TransportStatusWatcher::noticeId(QStringLiteral("24045")));
        notifier->click(QStringLiteral("24046"));
        QCOMPARE(opened.size(), 0);

        QVERIFY(!world->simulator.advance(today).isEmpty());
        QVERIFY(checkOnce(*watcher));
        notifier->click(notifier->shown.constFirst().id);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.constFirst().constFirst().toString(), today);
    }

    void switchedOffItReadsNoMore()
    {
        QVERIFY(startWorld());
        auto watcher = std::make_unique<TransportStatusWatcher>(signIn(QStringLiteral("GB")));
        watcher->setInterval(10ms);
        QSignalSpy checked(watcher.get(), &TransportStatusWatcher::checked);
        watcher->setRunning(true);
        QTRY_VERIFY_WITH_TIMEOUT(checked.size() >= 3, 20000); // the timer reads again and again
        watcher->setRunning(false);
        const int reads = watcher->readCount();
        QVERIFY(!world->simulator.advance(today).isEmpty());
        QTest::qWait(200); // twenty intervals
        QCOMPARE(watcher->readCount(), reads);
        QVERIFY(notifier->shown.isEmpty());

        // Switched on again, the first read records afresh: the change made
        // while it was off is not notified.
        watcher->setInterval(1h);
        QSignalSpy again(watcher.get(), &TransportStatusWatcher::checked);
        watcher->setRunning(true);
        QVERIFY(again.wait(20000));
        QVERIFY(notifier->shown.isEmpty());
    }

    void aWindowAroundToday()
    {
        const QDate day(2026, 12, 18);
        QCOMPARE(TransportStatusWatcher::window(day), std::make_pair(QDate(2026, 12, 11), QDate(2027, 1, 18)));
    }

    // The comparison itself, against scripted replies: transports that enter
    // or leave the window, and descriptions that change with the language only.
    void arrivalsAndDeparturesAreRecordedSilently()
    {
        scriptReads({agendaRow("101", "C", "Confirmado") + agendaRow("102", "P", "Em planeamento"),
                     agendaRow("102", "C", "Confirmado") + agendaRow("103", "N", "Pendente"),
                     agendaRow("101", "E", "Em curso") + agendaRow("102", "C", "Confirmed")
                         + agendaRow("103", "N", "Pending")});

        TransportStatusWatcher watcher(Test::session(QStringLiteral("GB")));
        watcher.setInterval(1h);
        QSignalSpy checked(&watcher, &TransportStatusWatcher::checked);
        watcher.setRunning(true);
        QTRY_COMPARE(checked.size(), 1);
        watcher.check();
        QTRY_COMPARE(checked.size(), 2);
        // 102 moved on; 101 left the window and 103 entered it without a word.
        QCOMPARE(notifier->shown.size(), 1);
        QCOMPARE(notifier->shown.constFirst().title, QStringLiteral("Transport #102: In planning → Confirmed"));

        watcher.check();
        QTRY_COMPARE(checked.size(), 3);
        // 101 came back with another status, but it was not in the last read;
        // 102 and 103 only changed the language of their descriptions.
        QCOMPARE(notifier->shown.size(), 1);
        QCOMPARE(int(platform->server->requests().size()), 3);
        QVERIFY(platform->server->requests().constFirst().body.contains("Trans.Client.History"));
    }

    void serviceTextsAreBoundedToOneLine()
    {
        scriptReads({agendaRow("7", "", "Parado\nna fronteira"), agendaRow("7", "", QByteArray(500, 'x'))});
        TransportStatusWatcher watcher(Test::session(QStringLiteral("GB")));
        watcher.setInterval(1h);
        QSignalSpy checked(&watcher, &TransportStatusWatcher::checked);
        watcher.setRunning(true);
        QTRY_COMPARE(checked.size(), 1);
        watcher.check();
        QTRY_COMPARE(checked.size(), 2);
        QCOMPARE(notifier->shown.size(), 1);
        const QString title = notifier->shown.constFirst().title;
        QVERIFY2(title.startsWith(QStringLiteral("Transport #7: Parado na fronteira → xxx")), qPrintable(title));
        QVERIFY2(title.size() < 120, qPrintable(title));
        QVERIFY(title.endsWith(QChar(0x2026)));
    }
};

QTEST_GUILESS_MAIN(TestTransportNotices)
#include "test_transport_notices.moc"
