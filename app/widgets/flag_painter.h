#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Paints a country's flag in a list cell or card, as CountryLabel shows it with
// widgets: the flag image (cached), or, when there is no image for the code,
// the code in small grey letters.
class FlagPainter {
public:
    static constexpr int flagHeight = 14;
    // The room left between the flag and the text after it.
    static constexpr int gap = 6;

    // Paints at the start of line, centred on it; drop moves the image that many
    // pixels lower. font: the text's font, whose family the code is written in.
    // Returns the width taken with the gap after it, 0 for an empty code.
    static int paint(QPainter& painter, const QRect& line, const QString& code, const QFont& font, int drop = 0);
};
