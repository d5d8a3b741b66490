#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Paints a country label inside a list cell or card, like CountryLabel does with
// widgets: the country's flag (or, without an image for the code, the code in
// small letters), a gap and the text, shortened to the line's width. An empty
// code paints the text alone.
class CountryLinePainter {
public:
    static constexpr int flagHeight = 14;
    static constexpr int gap = 6;

    static void paint(QPainter& painter, const QRect& line, const QString& code, const QString& text,
                      const QFont& font, const QColor& colour);
};
