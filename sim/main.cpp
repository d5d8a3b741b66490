/*
 * Runs the simulated platform as a command-line program. Options are gathered into the settings,
 * the standing fault and the listening address before the platform is built from them. It then
 * either lists the demo accounts and ends, or sets the fault, binds the server, connects the stop
 * signals and serves until run() returns. An unknown option, a missing value or an unknown fault
 * ends with 2, a failed bind with 1.
 */
#include "sim_server.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// A signal handler receives only the signal number, so it reaches the server through this pointer,
// which stays null until binding has succeeded.
SimServer* running = nullptr;

void stopOnSignal(int)
{
    if (running)
        running->stop();
}

void usage()
{
    std::cout << "vardeno-sim — the business platform, simulated on loopback\n"
                 "  --host H                 loopback address to listen on (default 127.0.0.1)\n"
                 "  --port N                 port (default 8765; 0 picks a free one)\n"
                 "  --manager-password P     password of the level-7 demo user (default demo-7)\n"
                 "  --clerk-password P       password of the level-3 demo user (default demo-3)\n"
                 "  --test-word W            the test account's user name and password (default test)\n"
                 "  --namespace URI          the service namespace (default http://platform.vardeno.example/)\n"
                 "  --fault KIND             a fault for every request: soap-fault, html-500, truncated,\n"
                 "                           latin1, error-text, stream-stall, stream-detail, huge (5 MB),\n"
                 "                           many-rows (50,000), deep-nesting, entity-bomb, long-names\n"
                 "  --delay-ms N             wait before every answer\n"
                 "  --print-users            print the demo users and exit\n";
}

} // namespace

int main(int argc, char* argv[])
{
    SimSettings settings;
    std::string host = "127.0.0.1";
    int port = 8765;
    // Filled by both --fault and --delay-ms, so the two combine in either order.
    Fault standing;
    bool printUsers = false;

    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Steps i onto the value, and the loop's own ++i then moves past it: with "--port 9000" at
        // 1, i becomes 2 here and 3 afterwards.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << flag << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (flag == "--host") host = value();
        else if (flag == "--port") port = std::stoi(value());
        else if (flag == "--manager-password") settings.managerPassword = value();
        else if (flag == "--clerk-password") settings.clerkPassword = value();
        else if (flag == "--test-word") settings.testWord = value();
        else if (flag == "--namespace") settings.serviceNamespace = value();
        else if (flag == "--delay-ms") standing.delayMs = std::stoi(value());
        else if (flag == "--fault") {
            const auto kind = Fault::kindNamed(value());
            if (!kind) {
                std::cerr << "unknown fault\n";
                return 2;
            }
            standing.kind = *kind;
        } else if (flag == "--print-users") printUsers = true;
        else if (flag == "--help" || flag == "-h") {
            usage();
            return 0;
        } else {
            std::cerr << "unknown option " << flag << "\n";
            usage();
            return 2;
        }
    }

    SimPlatform platform(settings);
    // Checked after the loop, so options that follow --print-users still count.
    if (printUsers) {
        for (const auto& account : platform.accounts().all())
            std::cout << account.email << "  " << account.password << "  level " << account.level
                      << (account.test ? "  (test service)" : "") << "\n";
        return 0;
    }
    platform.faults().setStanding(standing);

    SimServer server(platform);
    if (!server.bind(host, port)) {
        std::cerr << "vardeno-sim: cannot listen on " << host << ":" << port << " (loopback addresses only)\n";
        return 1;
    }
    // Set before the handlers are installed, so a signal they catch finds the server.
    running = &server;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    // Prints the port the server reports, because a requested 0 is not the one in use. std::endl
    // flushes, so a program reading through a pipe sees the line before serving starts.
    std::cout << "vardeno-sim listening on http://" << host << ":" << server.port() << "/service.asmx" << std::endl;
    server.run();
    return 0;
}
