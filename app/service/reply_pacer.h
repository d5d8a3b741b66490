#pragma once

#include <QMetaObject>
#include <QTimer>
#include <functional>

class QNetworkReply;

// Takes what a reply has received a step at a time, at most one step per turn
// of the event loop: Qt may hold many megabytes when it signals, and taking
// them all at once would hold up the window. A step returns whether more is
// waiting; the next one then runs at the next turn.
class ReplyPacer {
public:
    ReplyPacer(QNetworkReply* reply, std::function<bool()> step);
    ~ReplyPacer();
    ReplyPacer(const ReplyPacer&) = delete;
    ReplyPacer& operator=(const ReplyPacer&) = delete;

    // No further step; what is still waiting is for the caller.
    void stop();

private:
    void pace();

    std::function<bool()> step;
    QTimer next;
    QMetaObject::Connection arrivals;
};
