#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A virtual X display (Xvfb) for tests that drive the real Vardeno window with
// real key presses and clicks (xdotool). Every wait is bounded, since a loaded
// machine makes a fresh X server slow to answer.
class VirtualDisplay {
public:
    ~VirtualDisplay();

    // Xvfb and xdotool are installed (scripts/install-deps installs them).
    static bool available();
    // Starts a display on a number nobody holds; false when it did not answer in time.
    bool start();
    void stop();

    // The system environment on this display, for a program started on it.
    QProcessEnvironment environment() const;
    // Runs xdotool and answers whether it ended well in time; its output goes to `output`.
    bool xdotool(const QStringList& arguments, QByteArray* output = nullptr) const;
    // The id of the visible window called exactly Vardeno, or empty.
    QByteArray visibleWindow() const;
    // Waits for the Vardeno window while `app` runs; empty when it did not show.
    QByteArray waitForWindow(const QProcess& app, int timeoutMs) const;
    // Types text with a short delay between keys, or presses keys ("shift+Tab", "Return").
    bool type(const QString& text) const;
    bool key(const QString& keys) const;
    // Clicks at a point of the window, in its own coordinates.
    bool click(const QByteArray& window, int x, int y) const;

    // Ends a process: a terminate, then a kill if it does not go.
    static void stop(QProcess& process);

private:
    QProcess server;
    QString name;
};
