#include "reply_pacer.h"

#include <QNetworkReply>
#include <utility>

ReplyPacer::ReplyPacer(QNetworkReply* reply, std::function<bool()> takeStep) : step(std::move(takeStep))
{
    next.setSingleShot(true);
    next.setInterval(0);
    QObject::connect(&next, &QTimer::timeout, [this] { pace(); });
    arrivals = QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { pace(); });
}

ReplyPacer::~ReplyPacer() { QObject::disconnect(arrivals); }

void ReplyPacer::stop()
{
    QObject::disconnect(arrivals);
    next.stop();
}

void ReplyPacer::pace()
{
    // A step already waits for the next turn: it takes what just came too.
    if (next.isActive())
        return;
    if (step())
        next.start();
}
