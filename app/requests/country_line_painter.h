#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Paints a country label inside a list cell or card, like CountryLabel does with
// widgets: the country's flag (FlagPainter), a gap and the text, shortened to
// the line's width. An empty code paints the text alone.
class CountryLinePainter {
public:
    static void paint(QPainter& painter, const QRect& line, const QString& code, const QString& text,
                      const QFont& font, const QColor& colour);
};
