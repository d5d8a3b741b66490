#include "png_resource.h"

#include <QFile>
#include <QImageReader>
#include <QPixmapCache>

QPixmap PngResource::load(const QString& path)
{
    // The logo serves the window icon and the sign-in page; decode it once.
    const QString key = QStringLiteral("png-resource:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // Flags of unknown countries are simply absent.
    if (!QFile::exists(path))
        return {};
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    pixmap = QPixmap::fromImage(reader.read());
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}
