/*
 * Keeps the bytes of an unfinished line between calls; once the taker or the limit stops it, the
 * buffer is dropped and feed refuses more.
 */
#include "line_splitter.h"

bool LineSplitter::feed(const QByteArray& bytes, const LineTaker& take)
{
    if (stopped)
        return false;
    // Pending bytes hold no line feed, so with "ab" pending and "c\nd" fed, the search starts at
    // 2.
    const qsizetype searched = pending.size();
    pending += bytes;
    qsizetype start = 0;
    for (qsizetype end = pending.indexOf('\n', searched); end >= 0; end = pending.indexOf('\n', start)) {
        if (end - start > limit) {
            overLimit = true;
            break;
        }
        const bool more = take(pending.mid(start, end - start));
        start = end + 1;
        if (!more) {
            stopped = true;
            break;
        }
    }
    if (!stopped && !overLimit && pending.size() - start > limit)
        overLimit = true;
    if (overLimit)
        stopped = true;
    if (stopped) {
        pending.clear();
        return false;
    }
    pending.remove(0, start);
    return true;
}

QByteArray LineSplitter::rest()
{
    QByteArray last = std::move(pending);
    pending.clear();
    return last;
}
