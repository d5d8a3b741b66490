#pragma once

#include <QPixmap>
#include <QString>

// Loads a PNG shipped in the resources. Naming the format keeps Qt from
// loading every image plugin (SVG, JPEG, GIF, ICO and their libraries) to ask
// each whether it can read the file, which costs start-up time.
class PngResource {
public:
    // A null pixmap when the file is missing or not a PNG.
    static QPixmap load(const QString& path);
};
