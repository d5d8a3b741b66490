#include "sharp_image_label.h"

#include "sharp_pixmap.h"

#include <QPainter>
#include <QStyle>

SharpImageLabel::SharpImageLabel(QWidget* parent) : QLabel(parent) {}

bool SharpImageLabel::setImage(const QString& path, QSize logical)
{
    const QPixmap image = SharpPixmap::of(path, logical, devicePixelRatioF());
    if (image.isNull())
        return false;
    imagePath = path;
    logicalSize = logical;
    // Kept for the label's size and for whoever asks for its pixmap; painting
    // takes the artwork for the ratio of the moment.
    setPixmap(image);
    return true;
}

void SharpImageLabel::paintEvent(QPaintEvent* event)
{
    if (imagePath.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPixmap image = SharpPixmap::of(imagePath, logicalSize, painter.device()->devicePixelRatioF());
    const QSize size = image.deviceIndependentSize().toSize();
    const QRect place = QStyle::alignedRect(layoutDirection(), QStyle::visualAlignment(layoutDirection(), alignment()), size, contentsRect());
    painter.drawPixmap(place.topLeft(), image);
}
