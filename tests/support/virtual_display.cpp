/*
 * Runs an X server of its own and drives it through short-lived xdotool processes, which find it
 * by the DISPLAY value that environment() sets. start() has to succeed first, because it fills in
 * the display name used there. waitForWindow() then gives the window id that click() needs. The
 * destructor ends the server through stop().
 */
#include "virtual_display.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTest>

VirtualDisplay::~VirtualDisplay() { stop(); }

bool VirtualDisplay::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

bool VirtualDisplay::start()
{
    // Xvfb picks a free display itself and writes its number on standard
    // output: two tests starting displays at once cannot take the same one.
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                          QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                                          QStringLiteral("tcp")});
    if (!server.waitForStarted(10000))
        return false;
    QByteArray number;
    // One budget of 30 seconds covers both loops: reading the number and waiting for the first
    // answer.
    const QDeadlineTimer deadline(30000);
    // The number can arrive in pieces, so reading goes on to the newline: a lone "1" may be the
    // start of "12".
    while (!number.contains('\n') && server.state() == QProcess::Running && !deadline.hasExpired()) {
        server.waitForReadyRead(200);
        number += server.readAllStandardOutput();
    }
    bool ok = false;
    // The converted value is dropped. The conversion just proves that a number came, so a server
    // that died or stayed silent fails here.
    number.trimmed().toInt(&ok);
    if (!ok)
        return false;
    name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    while (!deadline.hasExpired()) {
        if (server.state() != QProcess::Running)
            return false;
        // Having a number does not prove that clients are served yet, so a harmless query is
        // repeated until it succeeds.
        if (xdotool({QStringLiteral("getdisplaygeometry")}))
            return true;
        QTest::qWait(200);
    }
    return false;
}

void VirtualDisplay::stop() { stop(server); }

void VirtualDisplay::stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

QProcessEnvironment VirtualDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name);
    return environment;
}

bool VirtualDisplay::xdotool(const QStringList& arguments, QByteArray* output) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    // This is also false when xdotool could not be started, so a missing program gives the same
    // answer as a timeout.
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished(2000);
        return false;
    }
    if (output)
        *output = tool.readAllStandardOutput();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QByteArray VirtualDisplay::visibleWindow() const
{
    QByteArray found;
    // The result can be ignored: without a match or after a timeout, found stays empty. With
    // several matches the first id is taken.
    xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Vardeno$")},
            &found);
    return found.split('\n').value(0).trimmed();
}

QByteArray VirtualDisplay::waitForWindow(const QProcess& app, int timeoutMs) const
{
    QByteArray window;
    const QDeadlineTimer deadline(timeoutMs);
    // The app must already be running when this is called; one still starting ends the loop at
    // once with an empty id.
    while (window.isEmpty() && !deadline.hasExpired() && app.state() == QProcess::Running) {
        window = visibleWindow();
        if (window.isEmpty())
            QTest::qWait(200);
    }
    return window;
}

bool VirtualDisplay::type(const QString& text) const
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool VirtualDisplay::key(const QString& keys) const { return xdotool({QStringLiteral("key"), keys}); }

bool VirtualDisplay::click(const QByteArray& window, int x, int y) const
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::fromLatin1(window), QString::number(x),
                    QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}
