#pragma once

#include "core/string_map.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <utility>

// Follows the statuses of the customer's transports while a user is signed in:
// every interval it reads the transports of a window around today with the
// agenda's call and shows a desktop notification for each transport whose
// status changed since the last read ("Transport #24046: In progress →
// Completed"), in the session's language. The first read only records; a
// transport that appears in or leaves the window is recorded silently; a failed
// read shows nothing and the next one compares with the last good one.
class TransportStatusWatcher : public QObject {
    Q_OBJECT

public:
    explicit TransportStatusWatcher(StringMap session, QObject* parent = nullptr);

    // A new session record: later notifications use its language.
    void setSession(const StringMap& session);
    // The time between two reads.
    void setInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds interval() const { return std::chrono::milliseconds(timer.interval()); }
    // On: reads at once (recording the statuses), then every interval. Off: no
    // further reads, and an answer still on its way is dropped; switched on
    // again, the first read records again.
    void setRunning(bool on);
    bool isRunning() const { return running; }

    // One read now, as the timer makes it; none while another is on its way.
    QCoro::Task<void> check();

    // Reads started so far.
    int readCount() const { return reads; }
    // Whether a read of this run has been answered: later ones compare with it.
    bool hasRecorded() const { return recorded; }

    // The user's minutes as an interval, held between the settings' bounds.
    // VARDENO_TRANSPORT_NOTICE_SECONDS, when a positive whole number, replaces
    // it: the demo and journeys make a change arrive within seconds.
    static std::chrono::milliseconds intervalOf(int minutes);
    // The dates read on a day: from a week back (transports still on the road)
    // to a month ahead (those being planned and confirmed).
    static std::pair<QDate, QDate> window(QDate today);
    // The notification id of a transport's changes; each replaces the last.
    static QString noticeId(const QString& transport);

signals:
    // A read ended, answered or not.
    void checked(bool answered);
    // The user clicked the notification of this transport.
    void openRequested(const QString& transport);

private:
    QString lingua() const;
    void compare(const std::vector<StringMap>& rows);
    void notify(const QString& transport, const StringMap& before, const StringMap& after);
    void clicked(const QString& id);

    StringMap session;
    QTimer timer;
    bool running = false;
    bool reading = false;
    int generation = 0;
    int reads = 0;
    // The status fields of each transport of the last good read; empty and
    // not recorded before the first.
    bool recorded = false;
    QHash<QString, StringMap> statuses;
    // Transports this watcher notified about: only their clicks open a page.
    QSet<QString> noticed;
};
