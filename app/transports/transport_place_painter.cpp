#include "transport_place_painter.h"

#include "core/country_label.h"
#include "core/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {

constexpr int gap = 6;
constexpr int flagHeight = 14;

} // namespace

TransportPlacePainter::TransportPlacePainter(const QFont& base, bool withCountry)
    : bold(base), small(base), withCountry(withCountry)
{
    bold.setBold(true);
    small.setPixelSize(smallSize);
}

int TransportPlacePainter::height() const
{
    return QFontMetrics(bold).height() + 2 * QFontMetrics(small).height() + 4;
}

int TransportPlacePainter::paintCountry(QPainter& painter, const QRect& line, const QString& code) const
{
    if (code.isEmpty())
        return 0;
    const QString key = QStringLiteral("transport-flag-") + code;
    QPixmap flag;
    if (!QPixmapCache::find(key, &flag)) {
        const QPixmap image(CountryLabel::flagPath(code));
        if (!image.isNull())
            flag = image.scaledToHeight(flagHeight, Qt::SmoothTransformation);
        // An empty pixmap is cached too: most codes without a flag come back often.
        QPixmapCache::insert(key, flag);
    }
    if (!flag.isNull()) {
        painter.drawPixmap(line.left(), line.center().y() - flag.height() / 2, flag);
        return flag.width() + gap;
    }
    QFont codeFont = small;
    codeFont.setPixelSize(10);
    painter.save();
    painter.setFont(codeFont);
    painter.setPen(Theme::fieldLabel);
    const QString text = code.toLower();
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
    return QFontMetrics(codeFont).horizontalAdvance(text) + gap;
}

void TransportPlacePainter::paint(QPainter& painter, const QRect& area, const StringMap& row, bool origin) const
{
    const QString side = origin ? QStringLiteral("_Origem") : QStringLiteral("_Destino");
    const auto value = [&row, &side](const char* prefix) {
        return row.valueOr(QString::fromLatin1(prefix) + side, QString());
    };
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics smallMetrics(small);

    painter.save();
    QRect line(area.left(), area.top(), area.width(), boldMetrics.height());
    int indent = 0;
    painter.setPen(Theme::primary);
    if (withCountry)
        indent = paintCountry(painter, line, value("Pais").trimmed().toUpper());
    painter.setFont(bold);
    painter.drawText(line.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     boldMetrics.elidedText(value("Cidade"), Qt::ElideRight, line.width() - indent));

    painter.setFont(small);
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
