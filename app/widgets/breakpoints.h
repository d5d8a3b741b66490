#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QWidget;

// Watches a widget's width and reports when it crosses one of the given widths,
// so that a view re-arranges the parts it already has (re-parenting them into
// another layout) instead of keeping one copy of a page per layout.
//
// The band is how many of the widths the watched widget's width reaches: with
// widths {500, 700}, 480 units is band 0, 600 is band 1 and 700 or more band 2.
// The band is taken when the helper is made and then on every resize; the
// callback runs only when it changes.
class Breakpoints : public QObject {
    Q_OBJECT

public:
    Breakpoints(QWidget* watched, std::vector<int> widths, std::function<void(int band)> onCross);
    // One width: onCross(true) when the width reaches it, onCross(false) below it.
    Breakpoints(QWidget* watched, int width, std::function<void(bool reached)> onCross);

    int band() const { return current; }
    // True when the last width seen reaches the given one of the watched widths.
    bool reached(int width) const;

    // The band of a width among the given widths.
    static int bandOf(int width, const std::vector<int>& widths);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QWidget* watched;
    std::vector<int> widths;
    std::function<void(int)> onCross;
    int current = 0;
};
