#pragma once

#include <QMainWindow>

// The one window: holds the app's root view, opens at 1194 × 834 content,
// centred, and never shrinks below 480 × 560. The minimum lies well under the
// width where the shell changes to its narrow layout, so a half-screen or
// small laptop window gets that layout instead of a cut wide one.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize initialContentSize{1194, 834};
    static constexpr QSize minimumContentSize{480, 560};

    explicit MainWindow(QWidget* parent = nullptr);
};
