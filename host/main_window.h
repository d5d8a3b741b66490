#pragma once

#include <QMainWindow>

class App;

// The one window: holds the app's root view, opens where it was left at the
// last quit (size, place, maximised) and otherwise at 1194 × 834 content,
// centred, and never shrinks below 480 × 560. The minimum lies well under the
// width where the shell changes to its narrow layout, so a half-screen or
// small laptop window gets that layout instead of a cut wide one.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr QSize initialContentSize{1194, 834};
    static constexpr QSize minimumContentSize{480, 560};

    explicit MainWindow(QWidget* parent = nullptr);

    App* app() const { return root; }
    // Brings the window to the user (another start of Vardeno asked for it):
    // back from minimised, on top, with the keyboard.
    void bringToFront();

protected:
    // Stores the window's place; a store that cannot be written never keeps
    // the window from closing.
    void closeEvent(QCloseEvent* event) override;

private:
    void rememberPlacement();

    App* root = nullptr;
};
