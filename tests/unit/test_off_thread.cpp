/*
 * Checks that OffThread::dispose destroys a value on a thread other than the caller's, and that a
 * large one goes only once the event loop runs. Each test keeps a copy of the value's freedOn
 * pointer, moves the value into dispose, and then watches that pointer while Qt handles events.
 */
#include "service/off_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>

namespace {

// Records the thread that destroyed it; a moved-from copy records nothing.
struct Tracked {
    // Shared, so a test can still read the thread after the value that wrote it is gone.
    std::shared_ptr<std::atomic<QThread*>> freedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    Tracked() = default;
    Tracked(Tracked&&) = default;
    Tracked& operator=(Tracked&&) = default;
    ~Tracked()
    {
        if (freedOn)
            freedOn->store(QThread::currentThread());
    }
};

} // namespace

class TestOffThread : public QObject {
    Q_OBJECT

private slots:
    void valuesAreFreedOffTheGuiThread_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("small") << false;
        QTest::newRow("large") << true;
    }
    void valuesAreFreedOffTheGuiThread()
    {
        QFETCH(bool, large);
        Tracked value;
        const auto freedOn = value.freedOn;
        OffThread::dispose(std::move(value), large);
        QTRY_VERIFY(freedOn->load() != nullptr);
        QVERIFY(freedOn->load() != QThread::currentThread());
    }

    void aLargeValueWaitsForTheEventLoop()
    {
        // The window shows the list that replaced it first.
        Tracked value;
        const auto freedOn = value.freedOn;
        OffThread::dispose(std::move(value), true);
        // msleep blocks this thread without handling events, so the value must still be alive
        // although its delay has run out.
        QThread::msleep(OffThread::freeDelayMs + 100);
        QCOMPARE(freedOn->load(), nullptr);
        QTRY_VERIFY(freedOn->load() != nullptr);
    }

    void aListReplacedEveryMomentIsStillFreed()
    {
        // Let go more often than the delay: the first is freed all the same.
        Tracked first;
        const auto freedOn = first.freedOn;
        OffThread::dispose(std::move(first), true);
        QElapsedTimer clock;
        clock.start();
        // A new value comes every eighth of the delay, at most about 160 in all, so a delay
        // restarted by each would never run out here.
        while (!freedOn->load() && clock.elapsed() < 20 * OffThread::freeDelayMs) {
            OffThread::dispose(Tracked(), true);
            QTest::qWait(OffThread::freeDelayMs / 8);
        }
        QVERIFY(freedOn->load() != nullptr);
        QVERIFY(freedOn->load() != QThread::currentThread());
    }

    void aValueLetGoOnAnotherThreadIsFreedToo()
    {
        Tracked value;
        const auto freedOn = value.freedOn;
        // The worker runs no event loop and has ended before the result is polled, so the freeing
        // can't wait for its events.
        QThread* worker = QThread::create([value = std::move(value)]() mutable { OffThread::dispose(std::move(value), true); });
        worker->start();
        QVERIFY(worker->wait(5000));
        delete worker;
        QTRY_VERIFY(freedOn->load() != nullptr);
    }
};

QTEST_GUILESS_MAIN(TestOffThread)
#include "test_off_thread.moc"
