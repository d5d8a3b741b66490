#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own (dbus-daemon on a socket in a temporary
// folder), so that no test reaches the machine's buses.
class PrivateBus {
public:
    ~PrivateBus();

    // dbus-daemon is installed.
    static bool available();
    // Starts the daemon; false when it did not come up in time.
    bool start();
    // Its address, for DBUS_SESSION_BUS_ADDRESS or QDBusConnection::connectToBus.
    const QString& address() const { return busAddress; }

private:
    QTemporaryDir dir;
    QProcess daemon;
    QString busAddress;
};
