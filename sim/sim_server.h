#pragma once

#include "sim_platform.h"
#include "update_feed.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

// The simulator on HTTP: the SOAP service at /service.asmx, the assistant's
// stream, and /control/* for tests. Listens on loopback only.
class SimServer {
public:
    explicit SimServer(SimPlatform& platform);
    ~SimServer();

    // Binds host:port (port 0 picks a free one); false when the host is not a
    // loopback address or the port is taken.
    bool bind(const std::string& host, int port);
    int port() const { return boundPort; }
    // Serves until stop(); call from its own thread or as the main loop.
    void run();
    void stop();

    static bool isLoopback(const std::string& host);

    // The release feed at /updates/feed.json.
    UpdateFeed& updateFeed() { return feed; }

private:
    void routes();

    SimPlatform& platform;
    UpdateFeed feed;
    std::unique_ptr<httplib::Server> server;
    int boundPort = 0;
};
