#include "update_checker.h"

#include "core/build_settings.h"
#include "core/release_version.h"
#include "platform/platform.h"

#include <QPointer>
#include <exception>

UpdateChecker::UpdateChecker(QObject* parent) : QObject(parent), feed(std::make_shared<UpdateFeedService>())
{
    connect(&timer, &QTimer::timeout, this, [this] {
        // The first wait may have been the start's: the next is a whole interval.
        timer.start(interval);
        check();
    });
}

UpdateChecker::~UpdateChecker()
{
    // A check aborted here may resume before this object is gone; it stops at
    // the disposing flag.
    disposing = true;
    feed->close();
}

void UpdateChecker::setEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    if (!on) {
        ++round;
        checking = false;
        timer.stop();
        feed->close();
        return;
    }
    timer.start(interval);
    check();
}

void UpdateChecker::setEnabledAtStart(bool on)
{
    if (!on || enabled) {
        setEnabled(on);
        return;
    }
    enabled = true;
    timer.start(startDelay);
}

QCoro::Task<> UpdateChecker::check()
{
    if (!enabled || checking)
        co_return;
    const std::optional<ReleaseVersion> own = ReleaseVersion::parse(Platform::packageInfo().version());
    // Without a version of its own the app cannot tell a newer one: nothing to ask.
    if (!own) {
        emit checkEnded();
        co_return;
    }

    checking = true;
    const int mine = round;
    const QUrl address(BuildSettings::updateFeed());
    QPointer<UpdateChecker> self(this);
    const std::shared_ptr<UpdateFeedService> reader = feed;
    std::optional<ReleaseNotice> notice;
    try {
        notice = co_await reader->read(address);
    } catch (const std::exception&) {
        // No network, a time-out or a refused body: the next check tries again.
        notice.reset();
    }
    // Switched off meanwhile: the answer is dropped, and a check started
    // since then is already under way.
    if (!self || self->disposing || round != mine)
        co_return;
    checking = false;
    if (notice && notice->version > *own && !announced.contains(notice->version.text())) {
        announced.insert(notice->version.text());
        emit releaseAvailable(notice->version.text(), notice->address);
    }
    emit checkEnded();
}
