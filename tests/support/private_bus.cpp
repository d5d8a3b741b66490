/*
 * Runs a dbus-daemon as a child process, with a configuration file and socket in the object's
 * temporary folder. Starting writes the configuration, launches the daemon and blocks until it
 * prints its address, which is then kept for callers. Destruction stops the process before the
 * members, and with them the folder, go away.
 */
#include "private_bus.h"

#include <QFile>
#include <QStandardPaths>

PrivateBus::~PrivateBus()
{
    if (daemon.state() != QProcess::NotRunning) {
        daemon.terminate();
        // A daemon that ignores the polite request for five seconds is killed; the wait below then
        // lets the process end before QProcess is destroyed.
        if (!daemon.waitForFinished(5000))
            daemon.kill();
        daemon.waitForFinished(5000);
    }
}

bool PrivateBus::available() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }

bool PrivateBus::start()
{
    const QString executable = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (executable.isEmpty() || !dir.isValid())
        return false;
    const QString config = dir.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:path=%1</listen>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "    <allow eavesdrop=\"true\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "</busconfig>\n")
                   .arg(dir.filePath(QStringLiteral("bus")))
                   .toUtf8());
    // Closing flushes the configuration to disk, which must happen before the daemon reads it.
    file.close();
    // Without forking the daemon stays the process that QProcess started, so the destructor can
    // stop it.
    daemon.start(executable,
                 {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!daemon.waitForStarted(10000))
        return false;
    // The address may arrive in pieces, so this waits for a complete line; each wait has its own
    // limit of ten seconds.
    while (!daemon.canReadLine()) {
        if (!daemon.waitForReadyRead(10000))
            return false;
    }
    busAddress = QString::fromUtf8(daemon.readLine()).trimmed();
    return !busAddress.isEmpty();
}
