#pragma once

// Times scrolling a list the way a user does: wheel steps of three rows from
// the top, then jumps to scattered places as when the scroll bar is dragged.
// One frame is moving the scroll bar, handling what that posts (widgets let go
// of included), and painting the whole widget.

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <vector>

struct ScrollFrames {
    double averageMs = 0;
    double p95Ms = 0;
    double worstMs = 0;
    int frames = 0;
};

inline ScrollFrames timeScrolling(QAbstractScrollArea* list, QWidget* painted, int rowHeight)
{
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(0);
    // The window's own first paint (its backing store made) happens when it is
    // shown, long before anyone scrolls: not a scroll frame.
    QCoreApplication::processEvents();
    painted->grab();
    ScrollFrames result;
    std::vector<qint64> times;
    QElapsedTimer clock;
    const auto frame = [&](int value) {
        clock.start();
        bar->setValue(value);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        painted->grab();
        times.push_back(clock.nsecsElapsed());
    };
    // Scroll bars count rows or pixels, as the view is set up.
    const auto* view = qobject_cast<QAbstractItemView*>(list);
    const int step = view && view->verticalScrollMode() == QAbstractItemView::ScrollPerItem ? 3 : 3 * rowHeight;
    for (int i = 1; i <= 300; ++i)
        frame(std::min(bar->maximum(), i * step));
    for (int i = 1; i <= 50; ++i)
        frame(int(qint64(bar->maximum()) * ((i * 37) % 50) / 50));
    std::sort(times.begin(), times.end());
    double total = 0;
    for (const qint64 time : times)
        total += double(time);
    result.frames = int(times.size());
    result.averageMs = total / result.frames / 1e6;
    result.p95Ms = double(times[times.size() * 95 / 100]) / 1e6;
    result.worstMs = double(times.back()) / 1e6;
    return result;
}
