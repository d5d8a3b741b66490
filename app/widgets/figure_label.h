#pragma once

#include "figure_fit.h"

#include <QLabel>

// A figure on one line (a dashboard tile's count or amount). text() is the
// whole value; what is drawn follows FigureFit for the label's width: a smaller
// font, or an ellipsis with the whole value in the tooltip. The label can be
// narrower than its figure, so a narrow tile never pushes its figure out of sight.
class FigureLabel : public QLabel {
    Q_OBJECT

public:
    explicit FigureLabel(const QString& figure, QWidget* parent = nullptr);

    // What is drawn at the current width.
    FigureFit shown() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateToolTip();
};
