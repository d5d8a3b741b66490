#pragma once

#include <QByteArray>
#include <functional>

// Cuts a byte stream into lines at "\n" as its bytes arrive, never holding more
// than `limit` bytes of a line that has not ended. Each new piece is searched
// from where the last one ended, and the lines taken leave the buffer in one
// step, so a stream costs time in proportion to its length.
class LineSplitter {
public:
    // Gets one line without its "\n"; returns false to stop.
    using LineTaker = std::function<bool(QByteArray line)>;

    explicit LineSplitter(qsizetype limit) : limit(limit) {}

    // Hands the lines the bytes complete to take, in order. False when take
    // stopped or a line is longer than the limit (see tooLong()); nothing more
    // is taken after that.
    bool feed(const QByteArray& bytes, const LineTaker& take);
    // The bytes after the last "\n" (a last line without one); empties the buffer.
    QByteArray rest();
    bool tooLong() const { return overLimit; }

private:
    qsizetype limit;
    QByteArray pending;
    bool overLimit = false;
    bool stopped = false;
};
