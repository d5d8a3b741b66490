#pragma once

#include <QtGlobal>

// The ComId of a call: the current time in microseconds since the epoch, never
// the same twice within a run. Two calls started in the same microsecond (or
// after the clock stepped back) take the next free value, so the platform can
// tell them apart.
class ComId {
public:
    static qint64 next();
};
