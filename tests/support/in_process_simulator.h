#pragma once

#include "sim_platform.h"
#include "sim_server.h"

#include <QString>
#include <QUrl>
#include <thread>

// The platform simulator serving on a free loopback port from a thread of the
// test process (tests that use it link SimCore). It stops when destroyed.
class InProcessSimulator {
public:
    InProcessSimulator() : platform(SimSettings{}), server(platform) {}
    ~InProcessSimulator()
    {
        if (serving.joinable()) {
            server.stop();
            serving.join();
        }
    }

    InProcessSimulator(const InProcessSimulator&) = delete;
    InProcessSimulator& operator=(const InProcessSimulator&) = delete;

    bool start()
    {
        if (!server.bind("127.0.0.1", 0))
            return false;
        serving = std::thread([this] { server.run(); });
        return true;
    }

    // The address of a path on the simulator, e.g. url("/service.asmx").
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port()) + path); }

    // Faults for the next requests (see FaultPlan).
    FaultPlan& faults() { return platform.faults(); }
    // The release feed at /updates/feed.json.
    UpdateFeed& updateFeed() { return server.updateFeed(); }

    // Moves a transport on to its next status, as POST /control/advance does;
    // the new status code, or empty when it has none or is unknown.
    QString advance(const QString& transport)
    {
        const SimPlatform::StatusChange change = platform.advanceTransport(transport.toStdString());
        if (change.outcome != SimPlatform::StatusChange::Outcome::moved)
            return {};
        return QString::fromStdString(change.status);
    }

private:
    SimPlatform platform;
    SimServer server;
    std::thread serving;
};
