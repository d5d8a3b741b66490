#pragma once

// Process-wide state shared by the start-up, the settings and the sign-ins.
struct AppState {
    // The test service endpoint has been selected: set by the test word, cleared
    // by sign-out and by every sign-in that is not a test sign-in.
    static inline bool testApiSelected = false;
};
