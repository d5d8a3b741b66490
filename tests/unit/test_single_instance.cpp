/*
 * Runs several starts of the same program against each other inside one process. A SingleInstance
 * either becomes the first and listens on a local socket, raises the one already running, or goes
 * on alone when the listener does not answer. The tests point the runtime folder at a temporary
 * one, then put live instances, dead sockets, stray files or silent listeners in the way and check
 * which outcome start reports.
 */
#include "single_instance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QSysInfo>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace {

// A later start in a thread of its own, as the first one answers from this
// thread's event loop.
struct LaterStart {
    // Stays -1 until start has returned. It is atomic because the worker thread writes it and the
    // test thread reads it.
    std::atomic<int> result{-1};
    QThread* thread = nullptr;

    LaterStart(const QString& name, int ackMs = 5000)
    {
        thread = QThread::create([this, name, ackMs] {
            // Created inside the thread, so that it belongs to the thread that uses it.
            SingleInstance later(name);
            result = int(later.start(ackMs));
        });
        thread->start();
    }
    ~LaterStart()
    {
        // The wait comes first: a QThread must not be deleted while it runs, and the lambda still
        // writes to this object's result.
        thread->wait(20000);
        delete thread;
    }
    bool finished() const { return thread->isFinished(); }
};

// What a killed run leaves: a socket file nobody listens on.
bool leaveDeadSocket(const QString& path)
{
    // Uses plain socket calls because a QLocalServer removes its socket file when it closes, and
    // here the file has to stay.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    // An equal size is refused too, as the path needs a closing zero: of the 108 bytes on Linux,
    // 107 can be used. The zero itself comes from clearing the struct above.
    if (bytes.size() >= qsizetype(sizeof(address.sun_path))) {
        ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    // bind alone creates the file. Without a call to listen, a later connection to it is refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

} // namespace

// One Vardeno per user and settings file: a later start hands over to the
// running one, and whatever a crashed run left does not stop the next start.
class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir runtime;
    // Counted up for each name, giving /test/1.conf, /test/2.conf and so on, so that no test meets
    // the socket of another.
    int serial = 0;

    // A name of this test's own in this test's runtime folder.
    QString freshName() { return SingleInstance::serverName(SingleInstance::currentUser(), QStringLiteral("/test/%1.conf").arg(++serial)); }
    QString pathOf(const QString& name) const { return runtime.filePath(name); }

private slots:
    // Qt runs this once before the tests. The folder has to be set before the first instance
    // starts, so that the sockets land in it and not in the user's own runtime folder.
    void initTestCase()
    {
        QVERIFY(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }

    void theNameFollowsTheUserAndTheSettingsFile()
    {
        const QString home = QStringLiteral("/home/ana/.config/Vardeno/Vardeno.conf");
        const QString name = SingleInstance::serverName(QStringLiteral("uid:1000"), home);
        QCOMPARE(SingleInstance::serverName(QStringLiteral("uid:1000"), home), name);
        QVERIFY(name != SingleInstance::serverName(QStringLiteral("uid:1001"), home));
        QVERIFY(name != SingleInstance::serverName(QStringLiteral("uid:1000"), QStringLiteral("/tmp/run/Vardeno/Vardeno.conf")));
        // Short and plain: a file name, whatever the path holds.
        QVERIFY(name.startsWith(QLatin1String("vardeno-")));
        QVERIFY(!name.contains(QLatin1Char('/')));
        // A Unix socket path has a small fixed limit, and the folder in front of the name uses
        // part of it.
        QVERIFY(name.size() < 40);
    }

    void aLaterStartRaisesTheFirstAndLeaves()
    {
        const QString name = freshName();
        SingleInstance first(name);
        QCOMPARE(first.start(), SingleInstance::Start::first);
        QCOMPARE(first.socketPath(), pathOf(name));
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);

        LaterStart later(name);
        // Keeps the event loop running while it waits. A plain wait on the thread would block the
        // first instance, which has to answer from here.
        QTRY_VERIFY_WITH_TIMEOUT(later.finished(), 15000);
        QCOMPARE(later.result.load(), int(SingleInstance::Start::raisedOther));
        QTRY_COMPARE(raised.size(), 1);

        // And again: the first keeps answering.
        LaterStart third(name);
        QTRY_VERIFY_WITH_TIMEOUT(third.finished(), 15000);
        QCOMPARE(third.result.load(), int(SingleInstance::Start::raisedOther));
        // Two in total, one for each later start.
        QTRY_COMPARE(raised.size(), 2);
    }

    void anotherSettingsFileIsAnotherInstance()
    {
        SingleInstance first(freshName());
        QCOMPARE(first.start(), SingleInstance::Start::first);
        // Starts while the first instance is still alive; only the different name keeps them
        // apart.
        SingleInstance other(freshName());
        QCOMPARE(other.start(), SingleInstance::Start::first);
    }

    void theSocketOfAKilledRunDoesNotStopTheStart()
    {
        const QString name = freshName();
        QVERIFY(leaveDeadSocket(pathOf(name)));
        SingleInstance next(name);
        QCOMPARE(next.start(), SingleInstance::Start::first);
        // The new socket takes the very path of the dead one, where later starts will look for it.
        QCOMPARE(next.socketPath(), pathOf(name));

        // It answers on the socket it put in place.
        QSignalSpy raised(&next, &SingleInstance::raiseRequested);
        LaterStart later(name);
        QTRY_VERIFY_WITH_TIMEOUT(later.finished(), 15000);
        QCOMPARE(later.result.load(), int(SingleInstance::Start::raisedOther));
        QCOMPARE(raised.size(), 1);
    }

    void aPlainFileInTheWayDoesNotStopTheStart()
    {
        const QString name = freshName();
        QFile file(pathOf(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("left over");
        file.close();
        SingleInstance next(name);
        QCOMPARE(next.start(), SingleInstance::Start::first);
    }

    void aLockLeftByACrashedStartDoesNotStopTheStart()
    {
        const QString name = freshName();
        // A lock file naming a process that is gone.
        QFile lock(pathOf(name) + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // Laid out as QLockFile writes it: process id, application name, host name. The host has
        // to be this one, since QLockFile checks whether the process is alive only for its own
        // machine.
        lock.write("999999999\nVardeno\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        SingleInstance next(name);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(next.start(), SingleInstance::Start::first);
        // The dead process has to be noticed, not waited for until the lock grows old.
        QVERIFY(timer.elapsed() < 5000);
    }

    void aListenerThatNeverAnswersIsLeftAlone()
    {
        const QString name = freshName();
        QLocalServer silent;
        // The system accepts connections for a listening socket, so the new start can connect but
        // gets no reply.
        QVERIFY(silent.listen(pathOf(name)));
        SingleInstance next(name);
        // Gives up after a short wait of 300 ms. The result is neither first, as the socket is
        // taken, nor raisedOther, as nobody confirmed.
        QCOMPARE(next.start(300), SingleInstance::Start::alone);
        QVERIFY(next.socketPath().isEmpty());
        // The other's socket is still there.
        QVERIFY(silent.isListening());
        QVERIFY(QFile::exists(pathOf(name)));
    }

    void aStrayMessageRaisesNothing()
    {
        const QString name = freshName();
        SingleInstance first(name);
        QCOMPARE(first.start(), SingleInstance::Start::first);
        QSignalSpy raised(&first, &SingleInstance::raiseRequested);
        QLocalSocket stray;
        stray.connectToServer(pathOf(name));
        QVERIFY(stray.waitForConnected(2000));
        stray.write("hello\n");
        stray.flush();
        // The running event loop lets the first instance read the message and close the
        // connection. Only after that does a count of zero show that the message was ignored.
        QTRY_VERIFY(stray.state() == QLocalSocket::UnconnectedState);
        QCOMPARE(raised.size(), 0);
    }
};

// Local sockets and the waiting macros need an event loop but no display, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
