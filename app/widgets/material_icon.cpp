/*
 * Loads the icon font once and draws single glyphs from it onto transparent pixmaps.
 */
#include "material_icon.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>

QString MaterialIcon::family()
{
    static const QString loaded = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/assets/icons/VardenoIcons.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // When the font fails to load, the empty name is kept for later calls too.
        return families.isEmpty() ? QString() : families.first();
    }();
    return loaded;
}

QIcon MaterialIcon::icon(Glyph glyph, const QColor& colour, int size)
{
    // Size 24 gives 48 by 48 pixels at ratio 2, still painted in 24 by 24 coordinates.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font(family());
    font.setPixelSize(size);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(char16_t(glyph))));
    painter.end();
    return QIcon(pixmap);
}
