#pragma once

#include <QLabel>

// A label showing artwork at a fixed size in units, painted from the full-size
// file at the ratio of the screen the window is on now (it may move to a screen
// of another ratio), so it never blurs. Without artwork it is a plain label.
class SharpImageLabel : public QLabel {
    Q_OBJECT

public:
    explicit SharpImageLabel(QWidget* parent = nullptr);

    // Shows the PNG at path fitted inside `logical` units. False, and nothing
    // changed, when there is no such file.
    bool setImage(const QString& path, QSize logical);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString imagePath;
    QSize logicalSize;
};
