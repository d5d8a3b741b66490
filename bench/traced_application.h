#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

// The page benchmarks' application: with VARDENO_BENCH_TRACE set it prints,
// on standard error, every dispatch from the GUI thread's event loop that took
// 3 ms or more, with the event's type and its receiver, to find a long pause.
class TracedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!trace || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        QElapsedTimer timer;
        timer.start();
        const int type = event->type();
        const QByteArray name = receiver->metaObject()->className() + QByteArray(" ") + receiver->objectName().toUtf8();
        ++depth;
        const bool result = QApplication::notify(receiver, event);
        --depth;
        if (depth == 0 && timer.nsecsElapsed() > 3000000)
            std::fprintf(stderr, "  %6.2f ms event %d to %s\n", timer.nsecsElapsed() / 1e6, type, name.constData());
        return result;
    }
private:
    const bool trace = qEnvironmentVariableIsSet("VARDENO_BENCH_TRACE");
    int depth = 0;
};
