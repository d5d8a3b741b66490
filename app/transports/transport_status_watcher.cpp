/*
 * Polls the service on a timer and turns differences between successive answers into desktop
 * notifications. setRunning() starts the timer and a first check(), which awaits the rows and
 * hands them to compare(); that calls notify() for changed transports and then replaces the stored
 * statuses. The generation counter ties an awaited answer to the run that asked for it. Clicks
 * come back through clicked(), which matches them against the transports notified about.
 */
#include "transport_status_watcher.h"

#include "core/transport_notice_texts.h"
#include "platform/platform.h"
#include "service/client_service.h"
#include "service/config.h"
#include "status_texts.h"

#include <QPointer>
#include <algorithm>
#include <optional>

namespace {

const QString numberKey = QStringLiteral("Agenda");
const QString statusKey = QStringLiteral("Estado");
const QString descriptionKey = QStringLiteral("Estado_Descricao");
const QString noticePrefix = QStringLiteral("transport-");

// Service texts in a notification: one line, and no longer than a
// notification shows.
QString bounded(const QString& text, qsizetype limit)
{
    const QString line = text.simplified();
    if (line.size() <= limit)
        return line;
    // The ellipsis counts towards the limit: with 30, a text of 35 characters keeps 29 and ends up
    // exactly 30 long.
    return line.left(limit - 1) + QChar(0x2026);
}

// What identifies a status: the platform's code, or the description of a row
// without one. Descriptions follow the session's language, so a language
// change alone is never taken for a new status.
QString statusOf(const StringMap& row)
{
    const QString code = row.valueOr(statusKey, QString()).trimmed();
    if (!code.isEmpty())
        return code;
    return StatusTexts::normalized(row.valueOr(descriptionKey, QString()));
}

} // namespace

TransportStatusWatcher::TransportStatusWatcher(StringMap session, QObject* parent)
    : QObject(parent), session(std::move(session))
{
    timer.setInterval(intervalOf(Config::defaultNoticeMinutes));
    connect(&timer, &QTimer::timeout, this, [this] { check(); });
    connect(&Platform::notifier(), &Notifier::clicked, this, &TransportStatusWatcher::clicked);
}

void TransportStatusWatcher::setSession(const StringMap& next) { session = next; }

void TransportStatusWatcher::setInterval(std::chrono::milliseconds interval)
{
    // An unchanged interval must not restart the countdown, or repeated calls would keep
    // postponing the next read.
    if (std::chrono::milliseconds(timer.interval()) == interval)
        return;
    timer.setInterval(interval);
    if (timer.isActive())
        timer.start();
}

void TransportStatusWatcher::setRunning(bool on)
{
    if (on == running)
        return;
    running = on;
    // A read on its way belongs to the run it was made for.
    ++generation;
    // The abandoned read returns without clearing this flag, so it is cleared here; otherwise the
    // check() below would refuse to start.
    reading = false;
    recorded = false;
    statuses.clear();
    if (!on) {
        timer.stop();
        return;
    }
    timer.start();
    // The timer first fires after a whole interval, so the first read is made directly.
    check();
}

std::chrono::milliseconds TransportStatusWatcher::intervalOf(int minutes)
{
    bool number = false;
    const int seconds = qEnvironmentVariableIntValue("VARDENO_TRANSPORT_NOTICE_SECONDS", &number);
    if (number && seconds > 0)
        return std::chrono::seconds(seconds);
    return std::chrono::minutes(std::clamp(minutes, Config::minNoticeMinutes, Config::maxNoticeMinutes));
}

std::pair<QDate, QDate> TransportStatusWatcher::window(QDate today)
{
    // addMonths() stops at the end of a shorter month: 31 January gives 24 January to the last day
    // of February.
    return {today.addDays(-7), today.addMonths(1)};
}

QString TransportStatusWatcher::noticeId(const QString& transport) { return noticePrefix + transport; }

QString TransportStatusWatcher::lingua() const { return session.valueOr(QStringLiteral("Lingua"), QStringLiteral("PT")); }

QCoro::Task<void> TransportStatusWatcher::check()
{
    if (!running || reading)
        co_return;
    reading = true;
    ++reads;
    const int mine = generation;
    // The watcher may be destroyed during the await, so the guard, the generation and the service
    // are locals of the coroutine.
    const QPointer<TransportStatusWatcher> self(this);
    const ClientService service(session);
    const std::pair<QDate, QDate> dates = window(QDate::currentDate());
    std::optional<std::vector<StringMap>> rows;
    try {
        rows = co_await service.history(dates.first, dates.second);
    } catch (...) {
        // Tried again at the next tick; a background check never interrupts the user.
    }
    // The pointer is tested first because generation is a member. A stale answer also leaves the
    // reading flag alone, as it may now belong to a newer run's read.
    if (!self || generation != mine)
        co_return;
    reading = false;
    // After a failed read the stored statuses stay as they were, and checked(false) is still
    // emitted.
    if (rows)
        compare(*rows);
    emit checked(rows.has_value());
}

void TransportStatusWatcher::compare(const std::vector<StringMap>& rows)
{
    QHash<QString, StringMap> now;
    for (const StringMap& row : rows) {
        const QString number = row.valueOr(numberKey, QString()).trimmed();
        // Rows without a number cannot be followed between reads. When a number occurs twice, the
        // later row replaces the earlier one.
        if (number.isEmpty())
            continue;
        now.insert(number, StringMap{{statusKey, row.valueOr(statusKey, QString())},
                                     {descriptionKey, row.valueOr(descriptionKey, QString())}});
    }
    if (recorded) {
        for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
            const auto before = statuses.constFind(it.key());
            if (before != statuses.constEnd() && statusOf(*before) != statusOf(it.value()))
                notify(it.key(), *before, it.value());
        }
    }
    // The map is replaced, not merged, so a transport that left the window is forgotten and causes
    // no notice if it returns.
    statuses = std::move(now);
    recorded = true;
}

void TransportStatusWatcher::notify(const QString& transport, const StringMap& before, const StringMap& after)
{
    const StatusTexts labels(lingua());
    const QString text = TransportNoticeTexts(lingua()).statusChange(bounded(transport, 30), bounded(labels.label(before), 60),
                                                                     bounded(labels.label(after), 60));
    noticed.insert(transport);
    // The id carries the whole number, not the shortened one, because clicked() looks up what
    // follows the prefix in the noticed set.
    Platform::notifier().show(noticeId(transport), text, QString());
}

void TransportStatusWatcher::clicked(const QString& id)
{
    if (!id.startsWith(noticePrefix))
        return;
    // "transport-24046" yields "24046".
    const QString transport = id.mid(noticePrefix.size());
    if (noticed.contains(transport))
        emit openRequested(transport);
}
