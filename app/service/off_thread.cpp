#include "off_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// What waits to be freed, from any thread.
QMutex waitingLock;
std::vector<std::shared_ptr<void>> waiting;

void freeWaiting()
{
    std::vector<std::shared_ptr<void>> going;
    {
        const QMutexLocker locker(&waitingLock);
        going.swap(waiting);
    }
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return; // the process is ending: freed here
    pool->start([going = std::move(going)]() mutable {
        going.clear();
        returnFreedMemory();
    });
}

} // namespace

void OffThread::freeLater(std::shared_ptr<void> held)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        held.reset();
        returnFreedMemory();
        return;
    }
    {
        const QMutexLocker locker(&waitingLock);
        waiting.push_back(std::move(held));
    }
    // The timer lives on the application's thread, whoever lets go. It is not
    // started again while it runs: a list replaced every moment is still freed.
    QMetaObject::invokeMethod(app, [app] {
        static QPointer<QTimer> timer;
        if (!timer) {
            timer = new QTimer(app);
            timer->setSingleShot(true);
            timer->setInterval(freeDelayMs);
            QObject::connect(timer, &QTimer::timeout, app, freeWaiting);
        }
        if (!timer->isActive())
            timer->start();
    }, Qt::QueuedConnection);
}

void OffThread::dropPages(const char* data, std::size_t size)
{
#if defined(__linux__)
    // Only whole pages inside the buffer; its ends may share a page with other data.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + size) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    (void)data;
    (void)size;
#endif
}
