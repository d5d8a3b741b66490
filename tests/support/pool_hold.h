#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Keeps every thread of the shared pool busy until release(), so work handed
// to the pool waits: a test can look at a model while its filter or read is
// still running, whatever the machine's speed.
class PoolHold {
public:
    PoolHold()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        threads = pool->maxThreadCount();
        for (int i = 0; i < threads; ++i) {
            pool->start([this] {
                started.release();
                gate.acquire();
            });
        }
        started.acquire(threads);
    }
    ~PoolHold() { release(); }
    PoolHold(const PoolHold&) = delete;
    PoolHold& operator=(const PoolHold&) = delete;

    void release()
    {
        if (held)
            gate.release(threads);
        held = false;
    }

private:
    QSemaphore started;
    QSemaphore gate;
    int threads = 0;
    bool held = true;
};
