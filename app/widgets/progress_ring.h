#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// An indeterminate circular progress indicator of a fixed size that turns
// while it is shown.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    explicit ProgressRing(int diameter = 36, int stroke = 4, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The name screen readers announce follows the locale's language.
    void changeEvent(QEvent* event) override;

private:
    int diameter;
    int stroke;
    int angle = 0;
    QTimer* timer = nullptr;
};
