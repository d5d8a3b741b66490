#pragma once

#include <QColor>
#include <QImage>

class QPainter;
class QRect;

// The soft shadow of a rounded rectangle, drawn at any size. The rectangle is
// blurred once into a small image for each blur, corner radius, colour and
// device pixel ratio (kept for the life of the process); a shadow is then
// nine pieces of that image: the corners as they are, the edges and the
// middle stretched.
class ShadowNinePatch {
public:
    ShadowNinePatch(QColor colour, int blur, int cornerRadius);

    // How far the shadow reaches beyond its shape on every side.
    int reach() const { return blur; }

    // Paints the shadow of `shape`, given in the painter's logical coordinates.
    // What lies under `opaqueOver`, a rectangle to be painted opaque on top
    // (a panel, its corners rounded no more than the shape's), is left out:
    // the middle and most of the edges' depth, which would never be seen.
    void paint(QPainter& painter, const QRect& shape, const QRect& opaqueOver = QRect()) const;

    // A shape of `shapeSize` device pixels blurred, with the blur's reach of
    // room on every side, at that device pixel ratio.
    QImage blurredShape(QSize shapeSize, qreal devicePixelRatio) const;

private:
    const QImage& cached(QSize shapeSize, qreal devicePixelRatio) const;

    QColor colour;
    int blur;
    int cornerRadius;
};
