#include "shadow_nine_patch.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QtMath>
#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

// The blur's spread (a Gaussian's standard deviation) as a share of its reach:
// a quarter fades out where the reach ends and is, within one colour step, the
// shadow QGraphicsDropShadowEffect draws with the same blur radius.
constexpr qreal spreadPerReach = 0.25;

// Images made so far; a handful in practice (one per screen's pixel ratio), so
// the whole set is simply dropped should odd sizes ever pile up.
constexpr std::size_t cacheLimit = 64;

using CacheKey = std::tuple<QRgb, int, int, int, int, int>;

std::vector<float> gaussian(int reach, qreal spread)
{
    std::vector<float> weights(std::size_t(2 * reach + 1));
    float total = 0;
    for (int i = -reach; i <= reach; ++i) {
        const float weight = spread > 0 ? float(qExp(-(i * i) / (2 * spread * spread))) : (i == 0 ? 1.f : 0.f);
        weights[std::size_t(i + reach)] = weight;
        total += weight;
    }
    for (float& weight : weights)
        weight /= total;
    return weights;
}

} // namespace

ShadowNinePatch::ShadowNinePatch(QColor colour, int blur, int cornerRadius)
    : colour(colour), blur(blur), cornerRadius(cornerRadius)
{
}

QImage ShadowNinePatch::blurredShape(QSize shapeSize, qreal devicePixelRatio) const
{
    const int pad = qRound(blur * devicePixelRatio);
    const QSize size = shapeSize + QSize(2 * pad, 2 * pad);
    QImage mask(size, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const qreal radius = cornerRadius * devicePixelRatio;
        painter.drawRoundedRect(QRectF(QPointF(pad, pad), QSizeF(shapeSize)), radius, radius);
    }

    // A separable Gaussian over the mask's coverage, across then down.
    const std::vector<float> weights = gaussian(pad, spreadPerReach * pad);
    const int width = size.width();
    const int height = size.height();
    std::vector<float> across(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar* line = mask.constScanLine(y);
        float* out = &across[std::size_t(y) * std::size_t(width)];
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int i = std::max(-pad, -x); i <= std::min(pad, width - 1 - x); ++i)
                sum += weights[std::size_t(i + pad)] * line[x + i];
            out[x] = sum;
        }
    }

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    const qreal opacity = colour.alphaF() / 255;
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            float sum = 0;
            for (int i = std::max(-pad, -y); i <= std::min(pad, height - 1 - y); ++i)
                sum += weights[std::size_t(i + pad)] * across[std::size_t(y + i) * std::size_t(width) + std::size_t(x)];
            const qreal alpha = sum * opacity;
            out[x] = qRgba(qRound(colour.red() * alpha), qRound(colour.green() * alpha), qRound(colour.blue() * alpha),
                           qRound(255 * alpha));
        }
    }
    return image;
}

const QImage& ShadowNinePatch::cached(QSize shapeSize, qreal devicePixelRatio) const
{
    static std::map<CacheKey, QImage> images;
    const CacheKey key{colour.rgba(), blur, cornerRadius, qRound(devicePixelRatio * 1000), shapeSize.width(),
                       shapeSize.height()};
    const auto found = images.find(key);
    if (found != images.end())
        return found->second;
    if (images.size() >= cacheLimit)
        images.clear();
    return images.emplace(key, blurredShape(shapeSize, devicePixelRatio)).first->second;
}

void ShadowNinePatch::paint(QPainter& painter, const QRect& shape, const QRect& opaqueOver) const
{
    if (shape.isEmpty() || colour.alpha() == 0)
        return;
    // Drawn in device pixels, so that the pieces meet without seams at any ratio.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const int pad = qRound(blur * ratio);
    const int left = qRound(shape.left() * ratio) - pad;
    const int top = qRound(shape.top() * ratio) - pad;
    const int right = qRound((shape.left() + shape.width()) * ratio) + pad;
    const int bottom = qRound((shape.top() + shape.height()) * ratio) + pad;
    const int width = right - left;
    const int height = bottom - top;

    painter.save();
    painter.scale(1 / ratio, 1 / ratio);
    // A corner piece holds the rounding and the blur on both sides of the edge;
    // past it, every line across an edge is the same.
    const int corner = 2 * pad + qCeil(cornerRadius * ratio);
    const int side = 2 * corner + 1;
    if (width < side || height < side) {
        // Smaller than two corners: the shape blurred at its own size.
        painter.drawImage(QPoint(left, top), cached(QSize(width - 2 * pad, height - 2 * pad), ratio));
        painter.restore();
        return;
    }
    const QImage& image = cached(QSize(side - 2 * pad, side - 2 * pad), ratio);
    const auto piece = [&](int x, int y, int w, int h, int sourceX, int sourceY, int sourceW, int sourceH) {
        if (w > 0 && h > 0)
            painter.drawImage(QRect(x, y, w, h), image, QRect(sourceX, sourceY, sourceW, sourceH));
    };
    const int far = corner + 1; // where the far corners start in the image
    piece(left, top, corner, corner, 0, 0, corner, corner);
    piece(right - corner, top, corner, corner, far, 0, corner, corner);
    piece(left, bottom - corner, corner, corner, 0, far, corner, corner);
    piece(right - corner, bottom - corner, corner, corner, far, far, corner, corner);

    // The edges between the corners, each only as deep as it shows beside
    // what is painted opaque over it (the device pixels wholly under it).
    const QRect middle(QPoint(left + corner, top + corner), QPoint(right - corner - 1, bottom - corner - 1));
    const QRect under = opaqueOver.isEmpty()
        ? QRect()
        : QRect(QPoint(qCeil(opaqueOver.left() * ratio), qCeil(opaqueOver.top() * ratio)),
                QPoint(qFloor((opaqueOver.left() + opaqueOver.width()) * ratio) - 1,
                       qFloor((opaqueOver.top() + opaqueOver.height()) * ratio) - 1));
    const bool acrossUnder = !under.isEmpty() && under.left() <= middle.left() && under.right() >= middle.right();
    const bool downUnder = !under.isEmpty() && under.top() <= middle.top() && under.bottom() >= middle.bottom();
    const int topDepth = acrossUnder ? std::clamp(under.top() - top, 0, corner) : corner;
    const int bottomStart = acrossUnder ? std::clamp(under.bottom() + 1, bottom - corner, bottom) : bottom - corner;
    const int leftDepth = downUnder ? std::clamp(under.left() - left, 0, corner) : corner;
    const int rightStart = downUnder ? std::clamp(under.right() + 1, right - corner, right) : right - corner;
    piece(middle.left(), top, middle.width(), topDepth, corner, 0, 1, topDepth);
    piece(middle.left(), bottomStart, middle.width(), bottom - bottomStart, corner, far + bottomStart - (bottom - corner),
          1, bottom - bottomStart);
    piece(left, middle.top(), leftDepth, middle.height(), 0, corner, leftDepth, 1);
    piece(rightStart, middle.top(), right - rightStart, middle.height(), far + rightStart - (right - corner), corner,
          right - rightStart, 1);
    if (!under.contains(middle))
        piece(middle.left(), middle.top(), middle.width(), middle.height(), corner, corner, 1, 1);
    painter.restore();
}
