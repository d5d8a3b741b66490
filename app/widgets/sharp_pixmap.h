#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Artwork shown smaller than its file (the logo, the flags), scaled down from
// the file's full size once for each device pixel ratio, so it is as sharp on a
// screen of ratio 1.5 or 2 as on one of ratio 1.
class SharpPixmap {
public:
    // The PNG at path, fitted inside `logical` units with its aspect kept, with
    // as many device pixels as a device of `ratio` shows there; the pixmap
    // carries that ratio. Null when the file is missing.
    static QPixmap of(const QString& path, QSize logical, qreal ratio);
};
