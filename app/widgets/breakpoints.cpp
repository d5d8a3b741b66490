/*
 * Turns the resizes of a widget into band changes: the constructor sorts the widths and notes the
 * starting band, and the event filter recounts on each resize. The watched widget owns the helper
 * as its parent.
 */
#include "breakpoints.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

Breakpoints::Breakpoints(QWidget* watched, std::vector<int> widths, std::function<void(int band)> onCross)
    : QObject(watched), watched(watched), widths(std::move(widths)), onCross(std::move(onCross))
{
    // The parameter of the same name has been moved from, so the member has to be named through
    // this.
    std::sort(this->widths.begin(), this->widths.end());
    current = bandOf(watched->width(), this->widths);
    watched->installEventFilter(this);
}

Breakpoints::Breakpoints(QWidget* watched, int width, std::function<void(bool reached)> onCross)
    : Breakpoints(watched, std::vector<int>{width}, [onCross = std::move(onCross)](int band) { onCross(band > 0); })
{
}

bool Breakpoints::reached(int width) const
{
    // With {500, 700} in band 1, 500 is at position 0 and reached, 700 at position 1 is not. A
    // width that is not in the list gives false.
    const auto position = std::find(widths.begin(), widths.end(), width);
    return position != widths.end() && current > int(position - widths.begin());
}

int Breakpoints::bandOf(int width, const std::vector<int>& widths)
{
    return int(std::count_if(widths.begin(), widths.end(), [width](int threshold) { return width >= threshold; }));
}

bool Breakpoints::eventFilter(QObject* object, QEvent* event)
{
    if (object == watched && event->type() == QEvent::Resize) {
        const int band = bandOf(watched->width(), widths);
        if (band != current) {
            // Stored before the callback, so that a resize caused by the callback is compared with
            // the new band.
            current = band;
            if (onCross)
                onCross(band);
        }
    }
    return QObject::eventFilter(object, event);
}
