#pragma once

#include <QWidget>

// The "TEST · x" band across the top end corner of the window, drawn over the
// whole content and transparent to the mouse.
class TestRibbon : public QWidget {
    Q_OBJECT

public:
    static inline const QString text = QStringLiteral("TEST · x");

    explicit TestRibbon(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
