#pragma once

#include "update_feed_service.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>

// Reads the release feed (BuildSettings::updateFeed()) while it is enabled:
// at once (or `startDelay` after the app's start), then every `interval`. A
// release newer than the app's own (Platform::packageInfo()) is announced
// once per version in the checker's life. Disabled, it sends nothing, its
// timer stands still and a check under way is dropped. Every failure (no
// network, a time-out, a refused or unusable feed, an unknown own version)
// passes quietly.
class UpdateChecker : public QObject {
    Q_OBJECT

public:
    // Between two checks while the app runs; tests shorten it.
    static inline std::chrono::milliseconds interval = std::chrono::hours(24);

    // From the app's start to its first check: reading the feed sets up the
    // network and TLS stack, which would otherwise slow the first frame. Not
    // much longer: the band pushes the sign-in view down, and should do so
    // before the user reaches for its button. Tests shorten it.
    static inline std::chrono::milliseconds startDelay = std::chrono::seconds(3);

    explicit UpdateChecker(QObject* parent = nullptr);
    ~UpdateChecker() override;

    // Switched on, it checks at once (the user turned it on in Settings).
    void setEnabled(bool on);
    // At the app's start: switched on, the first check waits startDelay.
    void setEnabledAtStart(bool on);
    bool isEnabled() const { return enabled; }
    // Whether the next check is waiting on the timer.
    bool isScheduled() const { return timer.isActive(); }

signals:
    // A newer release: its number as the feed wrote it and its https address.
    void releaseAvailable(const QString& version, const QUrl& address);
    // A check has ended, whatever came of it.
    void checkEnded();

private:
    QCoro::Task<> check();

    std::shared_ptr<UpdateFeedService> feed;
    QTimer timer;
    bool enabled = false;
    bool checking = false;
    bool disposing = false;
    // Counts switch-offs: a check started before the last one is dropped.
    int round = 0;
    QSet<QString> announced;
};
