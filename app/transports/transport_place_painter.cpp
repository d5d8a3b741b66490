/*
 * Draws one side of a transport as three stacked, elided text lines. The constructor derives a
 * bold and a small font from the caller's font, and both height() and paint() measure with these
 * two, so an area of height() holds the lines that paint() lays out.
 */
#include "transport_place_painter.h"

#include "widgets/theme.h"
#include "widgets/flag_painter.h"
#include "widgets/shown_text.h"

#include <QFontMetrics>
#include <QPainter>

TransportPlacePainter::TransportPlacePainter(const QFont& base, bool withCountry)
    : bold(base), small(base), withCountry(withCountry)
{
    bold.setBold(true);
    small.setPixelSize(smallSize);
}

int TransportPlacePainter::height() const
{
    // The 4 covers the gaps in paint(): 2 pixels under the town, 1 under the name, and 1 left
    // over. Change the two together.
    return QFontMetrics(bold).height() + 2 * QFontMetrics(small).height() + 4;
}

void TransportPlacePainter::paint(QPainter& painter, const QRect& area, const StringMap& row, bool origin) const
{
    // The suffix picks the side's fields: for the origin, "Cidade" reads "Cidade_Origem".
    const QString side = origin ? QStringLiteral("_Origem") : QStringLiteral("_Destino");
    // The platform's place names are painted as typed, without direction overrides.
    const auto value = [&row, &side](const char* prefix) {
        return ShownText::of(row.valueOr(QString::fromLatin1(prefix) + side, QString()));
    };
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics smallMetrics(small);

    painter.save();
    QRect line(area.left(), area.top(), area.width(), boldMetrics.height());
    int indent = 0;
    painter.setPen(Theme::primary);
    // The returned indent both shifts the town and shortens its elision width; without a country
    // it stays 0.
    if (withCountry)
        indent = FlagPainter::paint(painter, line, value("Pais").trimmed().toUpper(), small);
    painter.setFont(bold);
    painter.drawText(line.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     boldMetrics.elidedText(value("Cidade"), Qt::ElideRight, line.width() - indent));

    painter.setFont(small);
    // QRect::bottom() is top + height - 1, so adding 3 leaves 2 free pixels.
    line = QRect(area.left(), line.bottom() + 3, area.width(), smallMetrics.height());
    painter.setPen(Theme::fieldLabel);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     smallMetrics.elidedText(value("Nome"), Qt::ElideRight, line.width()));
    line.translate(0, smallMetrics.height() + 1);
    painter.setPen(Theme::primary);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     smallMetrics.elidedText(value("Data"), Qt::ElideRight, line.width()));
    painter.restore();
}
