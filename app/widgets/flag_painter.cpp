#include "flag_painter.h"

#include "country_label.h"
#include "theme.h"
#include "sharp_pixmap.h"
#include "shown_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <cmath>

int FlagPainter::paint(QPainter& painter, const QRect& line, const QString& code, const QFont& font, int drop)
{
    if (code.isEmpty())
        return 0;
    // Scaled down from the artwork for the ratio of the device painted on, so a
    // flag is as sharp on a screen of ratio 2 as on one of ratio 1. The width
    // bound leaves the height to decide.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap flag = SharpPixmap::of(CountryLabel::flagPath(code), QSize(3 * flagHeight, flagHeight), ratio);
    if (!flag.isNull()) {
        const QSizeF size = flag.deviceIndependentSize();
        painter.drawPixmap(line.left(), line.center().y() - int(std::ceil(size.height())) / 2 + drop, flag);
        return int(std::ceil(size.width())) + gap;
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
