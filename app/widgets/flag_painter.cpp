#include "flag_painter.h"

#include "country_label.h"
#include "theme.h"
#include "png_resource.h"
#include "shown_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

int FlagPainter::paint(QPainter& painter, const QRect& line, const QString& code, const QFont& font, int drop)
{
    if (code.isEmpty())
        return 0;
    // Image files are named in lower case, so one cached flag serves every spelling.
    const QString key = QStringLiteral("list-flag-") + code.toLower();
    QPixmap flag;
    if (!QPixmapCache::find(key, &flag)) {
        const QPixmap image = PngResource::load(CountryLabel::flagPath(code));
        if (!image.isNull())
            flag = image.scaledToHeight(flagHeight, Qt::SmoothTransformation);
        // An empty pixmap is cached too: most codes without a flag come back often.
        QPixmapCache::insert(key, flag);
    }
    if (!flag.isNull()) {
        painter.drawPixmap(line.left(), line.center().y() - flag.height() / 2 + drop, flag);
        return flag.width() + gap;
    }
    QFont codeFont = font;
    codeFont.setPixelSize(10);
    painter.save();
    painter.setFont(codeFont);
    painter.setPen(Theme::fieldLabel);
    const QString text = ShownText::of(code.toLower());
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.restore();
    return QFontMetrics(codeFont).horizontalAdvance(text) + gap;
}
