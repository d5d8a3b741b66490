/*
 * Scales artwork to the device pixels it will cover and caches the result by path, size and ratio.
 */
#include "sharp_pixmap.h"

#include "png_resource.h"

#include <QPixmapCache>
#include <cmath>

QPixmap SharpPixmap::of(const QString& path, QSize logical, qreal ratio)
{
    ratio = ratio > 0 ? ratio : 1.0;
    const QString key = QStringLiteral("sharp:%1:%2x%3@%4")
                            .arg(path)
                            .arg(logical.width())
                            .arg(logical.height())
                            .arg(ratio);
    QPixmap shown;
    if (QPixmapCache::find(key, &shown))
        return shown;
    const QPixmap source = PngResource::load(path);
    if (source.isNull()) {
        // Remembered too: list cells ask again for the same unknown country codes.
        QPixmapCache::insert(key, QPixmap());
        return {};
    }
    // 30x20 units at ratio 1.5 make a 45x30 box; a square source fills 30x30 of it and, once the
    // ratio is set, measures 20x20 units.
    const QSize devicePixels(int(std::lround(logical.width() * ratio)), int(std::lround(logical.height() * ratio)));
    shown = source.scaled(devicePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, shown);
    return shown;
}
