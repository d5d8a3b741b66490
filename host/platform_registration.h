#pragma once

// Registers the native services of this system with Platform: credential
// store, biometrics, package information, preferences, URL launcher,
// clipboard and desktop notifications, in that order. A backend that cannot
// be built is logged in one line and left to the registry's unavailable
// default; start-up goes on.
void registerPlatformServices();
