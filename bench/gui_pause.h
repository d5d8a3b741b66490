#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

// The longest time the GUI thread's event loop went without a turn, seen by a
// 1 ms timer: what a user feels as a frozen window.
class GuiPause {
public:
    GuiPause()
    {
        ticks.setTimerType(Qt::PreciseTimer);
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, [this] {
            longestNs = std::max(longestNs, clock.nsecsElapsed());
            clock.restart();
        });
    }

    void start()
    {
        longestNs = 0;
        clock.start();
        ticks.start();
    }
    // The longest gap between two turns since start(), in milliseconds.
    double stop()
    {
        ticks.stop();
        return double(std::max(longestNs, clock.nsecsElapsed())) / 1e6;
    }

private:
    QTimer ticks;
    QElapsedTimer clock;
    qint64 longestNs = 0;
};
