/*
 * Paints a flag or country code and then the text, which gets whatever width the flag left over.
 */
#include "country_line_painter.h"

#include "widgets/flag_painter.h"
#include "widgets/shown_text.h"

#include <QFontMetrics>
#include <QPainter>

void CountryLinePainter::paint(QPainter& painter, const QRect& line, const QString& code, const QString& text,
                               const QFont& font, const QColor& colour)
{
    // Keeps the font and pen set below from leaking into the caller's painting.
    painter.save();
    // A code without a flag image is written in plain (not bold) small letters.
    QFont plain = font;
    plain.setBold(false);
    const int indent = FlagPainter::paint(painter, line, code.trimmed(), plain, 1);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(colour);
    const QRect rest = line.adjusted(indent, 0, 0, 0);
    painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(ShownText::of(text), Qt::ElideRight, rest.width()));
    painter.restore();
}
