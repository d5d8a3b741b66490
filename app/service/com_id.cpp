/*
 * Draws increasing ids from one shared atomic: with last at 500 and the clock at 498, the caller
 * gets 501.
 */
#include "com_id.h"

#include <atomic>
#include <chrono>

qint64 ComId::next()
{
    static std::atomic<qint64> last{0};
    const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    qint64 previous = last.load();
    qint64 chosen = 0;
    // A failed exchange reloads previous, so the choice is made again against the value another
    // thread stored.
    do {
        chosen = now > previous ? now : previous + 1;
    } while (!last.compare_exchange_weak(previous, chosen));
    return chosen;
}
