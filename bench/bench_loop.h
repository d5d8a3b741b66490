#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>

#include "gui_pause.h"
#include "service/off_thread.h"

// What the page benchmarks share: waiting on the event loop as the app does,
// and reading the process's memory.
namespace BenchLoop {

// The resident memory of this process now, in MiB.
inline double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Runs the event loop, sleeping while it has nothing to do, until done() holds.
template <typename Done>
void runUntil(Done done)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start();
    if (!done())
        loop.exec();
}

// Runs the event loop for `ms` milliseconds, as the app's would while the
// user looks on.
inline void spinFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Lets queued deletions and the thread pool's work finish, and the memory
// of a list let go be given back (which waits for a quiet moment).
inline void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThreadPool::globalInstance()->waitForDone();
    spinFor(OffThread::freeDelayMs + 200);
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The longest GUI pause over three reads of a page already shown and read
// once: reload() starts a read, loading() holds until it is shown.
template <typename Page, typename Reload>
double longestReadPause(Page& page, Reload reload)
{
    GuiPause pause;
    double longest = 0;
    for (int visit = 0; visit < 3; ++visit) {
        pause.start();
        reload();
        runUntil([&] { return !page.isLoading(); });
        page.repaint();
        QCoreApplication::processEvents();
        longest = std::max(longest, pause.stop());
        settle();
    }
    return longest;
}

// The longest GUI pause from leave() (closing a page) until the list it held
// is freed and its memory given back, which waits for a quiet moment.
template <typename Leave>
double pauseLeaving(Leave leave)
{
    GuiPause pause;
    pause.start();
    leave();
    spinFor(OffThread::freeDelayMs + 500);
    const double longest = pause.stop();
    settle();
    return longest;
}

} // namespace BenchLoop
