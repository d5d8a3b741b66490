#pragma once

#include <functional>

// SIGTERM, SIGINT and SIGHUP (the desktop session ending, a service manager
// stopping the app, Ctrl+C in a terminal) end Vardeno as closing its window
// does: the window's place and the signed-in user's section are kept. The
// handler only wakes the event loop; `quit` runs there. Unix only; elsewhere
// install() does nothing.
class QuitSignals {
public:
    static void install(std::function<void()> quit);
};
