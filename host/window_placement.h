#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

// Where the window was left: QWidget::saveGeometry's bytes, kept as base64
// text in the preferences under "window/geometry", and the checks that decide
// whether they are used at the next start. The window falls back to its
// centred first size when nothing is stored, when the stored text is not a
// saved geometry, or when the saved place lies off every screen (a monitor
// unplugged since, a smaller resolution): a window whose title bar is not on
// any screen could not be reached to be moved back.
class WindowPlacement {
public:
    static constexpr const char* key = "window/geometry";
    // The height taken for the title bar when the saved frame has none (a
    // window saved without window manager, or with a frameless decoration).
    static constexpr int nominalTitleBarHeight = 24;
    // How much of the title bar must lie on one screen for the window to be
    // reached and dragged back: this wide (or the whole bar, when narrower)
    // and at least half its height.
    static constexpr int reachableTitleBarWidth = 100;

    // What saveGeometry wrote (format versions 1 to 3, Qt 4.2 to Qt 6).
    struct Saved {
        QRect frame;  // with the window manager's title bar and borders
        QRect client; // the contents (version 3; derived from the frame before)
        QRect normal; // the geometry to return to from maximised or full screen
        int screen = 0;
        bool maximized = false;
        bool fullScreen = false;
    };

    // Reads saveGeometry's bytes; none for anything else (garbage, a cut
    // record, a later format, an empty window).
    static std::optional<Saved> read(const QByteArray& saved);
    // The title bar's place: the strip between the top of the frame and the
    // contents, or a nominal strip along the top when the frame has none.
    static QRect titleBar(const Saved& saved);
    // Whether a reachable piece of the title bar lies on one of the screens'
    // available areas (the desktop less panels and docks).
    static bool onScreen(const Saved& saved, const QList<QRect>& availableScreens);
    // The bytes to restore from the stored text: none when nothing is stored,
    // the text is not a readable saved geometry, or it lies off every screen.
    static std::optional<QByteArray> usable(const std::optional<QString>& stored, const QList<QRect>& availableScreens);

    // The available areas of the screens the application has now.
    static QList<QRect> availableScreens();
    // Restores the window's stored place; false (the window left as it is)
    // when usable() gives nothing or Qt refuses the bytes.
    static bool restore(QWidget& window, const std::optional<QString>& stored);
    // The window's place as text to store.
    static QString save(const QWidget& window);
};
