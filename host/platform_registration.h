#pragma once

#include <QString>

// Registers the native services of this system with Platform: credential
// store, biometrics, package information, preferences, URL launcher,
// clipboard and desktop notifications, in that order. A backend that cannot
// be built is logged in one line and left to the registry's unavailable
// default; start-up goes on.
void registerPlatformServices();

// The file the preferences live in: VARDENO_SETTINGS_FILE when set (the demo,
// the end-to-end tests), else the system's place for organisation and
// application "Vardeno" (~/.config/Vardeno/Vardeno.conf on Linux, following
// XDG_CONFIG_HOME). Needs the application object.
QString settingsFileInUse();
