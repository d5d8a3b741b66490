#include "country_line_painter.h"

#include "core/country_label.h"
#include "core/theme.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

void CountryLinePainter::paint(QPainter& painter, const QRect& line, const QString& code, const QString& text,
                               const QFont& font, const QColor& colour)
{
    painter.save();
    int indent = 0;
    const QString country = code.trimmed();
    if (!country.isEmpty()) {
        const QString key = QStringLiteral("combined-flag-") + country.toLower();
        QPixmap flag;
        if (!QPixmapCache::find(key, &flag)) {
            const QPixmap image(CountryLabel::flagPath(country));
            if (!image.isNull())
                flag = image.scaledToHeight(flagHeight, Qt::SmoothTransformation);
            // Codes without an image come back often; their empty pixmap is kept too.
            QPixmapCache::insert(key, flag);
        }
        if (!flag.isNull()) {
            painter.drawPixmap(line.left(), line.center().y() - flag.height() / 2 + 1, flag);
            indent = flag.width() + gap;
        } else {
            QFont small = font;
            small.setBold(false);
            small.setPixelSize(10);
            painter.setFont(small);
            painter.setPen(Theme::fieldLabel);
            const QString shown = country.toLower();
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
            indent = QFontMetrics(small).horizontalAdvance(shown) + gap;
        }
    }
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(colour);
    const QRect rest = line.adjusted(indent, 0, 0, 0);
    painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, rest.width()));
    painter.restore();
}
