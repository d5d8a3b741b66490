#pragma once

#include <QMainWindow>

// The one window: holds the app's root view, opens at 1194 × 834 content,
// centred, and never shrinks below 900 × 650.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize initialContentSize{1194, 834};
    static constexpr QSize minimumContentSize{900, 650};

    explicit MainWindow(QWidget* parent = nullptr);
};
