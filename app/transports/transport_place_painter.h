#pragma once

#include "core/string_map.h"

#include <QFont>
#include <QRect>

class QPainter;

// Paints one side of a transport in a list line or card, in three lines: the
// town in bold (after the country's flag or code in the history), the place
// name in grey-blue and the date, both small. Absent values paint nothing.
class TransportPlacePainter {
public:
    static constexpr int smallSize = 12;

    // base: the list's font; withCountry: the history shows the country first.
    TransportPlacePainter(const QFont& base, bool withCountry);

    // The height of the three lines.
    int height() const;
    void paint(QPainter& painter, const QRect& area, const StringMap& row, bool origin) const;

private:
    QFont bold;
    QFont small;
    bool withCountry;
};
