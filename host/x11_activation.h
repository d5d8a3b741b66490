#pragma once

class QWidget;

// Gives a window the keyboard on X11 when another start of Vardeno asked for
// it. Qt's activateWindow() stamps its request with the time of the last X
// event the window received; a program that took the focus since then wins
// and the request is ignored (by the X server without a window manager, by
// the window manager's focus-stealing prevention with one). Starting Vardeno
// again is the user's own action, so the request goes out as one: to the
// window manager as from a pager (_NET_ACTIVE_WINDOW, source 2), or, with no
// window manager, as a direct focus change, both at the current time.
// Elsewhere (Wayland, macOS, offscreen) it does nothing.
class X11Activation {
public:
    static void activate(QWidget& window);
};
