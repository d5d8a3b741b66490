#pragma once

#include <QString>

// The addresses and words the app is built with (see cmake/BuildSettings.cmake).
// An environment variable of the same name, when set and not empty, wins; the demo
// and the end-to-end tests use that to point the app at a local server.
class BuildSettings {
public:
    static QString defaultHost();
    static QString testHost();
    static QString serviceNamespace();
    static QString fileHost();
    static QString assistantUrl();
    static QString feedbackUrl();
    static QString webAddress();
    static QString privacyBase();
    static QString contactEmail();
    static QString testWord();
    // The release feed the update notices read (a small JSON document).
    static QString updateFeed();
    static QString version();
    static QString buildNumber();

private:
    static QString setting(const char* name, const char* builtIn);
};
