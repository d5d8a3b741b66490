/*
 * Runs the simulator on its own thread, on a port the system picks, and polls it until it answers
 * or about two seconds of pauses pass.
 */
#pragma once

#include "sim_server.h"

#include <chrono>
#include <httplib.h>
#include <thread>

// A simulator serving on a free loopback port for the length of one test.
struct RunningServer {
    SimPlatform platform{SimSettings{}};
    SimServer server{platform};
    std::thread thread;
    bool ready = false;

    RunningServer()
    {
        if (!server.bind("127.0.0.1", 0))
            return;
        thread = std::thread([this] { server.run(); });
        httplib::Client client("127.0.0.1", server.port());
        for (int attempt = 0; attempt < 100 && !ready; ++attempt) {
            ready = bool(client.Get("/health"));
            if (!ready)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~RunningServer() { stop(); }

    void stop()
    {
        server.stop();
        // Not joinable when bind failed or after an earlier stop(), which the destructor repeats.
        if (thread.joinable())
            thread.join();
    }
};
