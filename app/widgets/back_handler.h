#pragma once

// A section page that answers the system's back action itself (Escape, Alt+Left,
// the Back key) instead of leaving the section at once: the request screen goes
// from its form back to its list first.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    virtual void back() = 0;
};
