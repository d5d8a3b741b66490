#include "sim_server.h"

#include "assistant_stream.h"

#include <chrono>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>

SimServer::SimServer(SimPlatform& platform) : platform(platform), server(std::make_unique<httplib::Server>())
{
    // A reply on a kept-alive connection would otherwise wait for the client's
    // delayed acknowledgement (about 40 ms): the platform answers at once.
    server->set_tcp_nodelay(true);
    routes();
}

SimServer::~SimServer() { stop(); }

bool SimServer::isLoopback(const std::string& host)
{
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

bool SimServer::bind(const std::string& host, int port)
{
    if (!isLoopback(host))
        return false;
    if (port == 0) {
        boundPort = server->bind_to_any_port(host);
        return boundPort > 0;
    }
    if (!server->bind_to_port(host, port))
        return false;
    boundPort = port;
    return true;
}

void SimServer::run() { server->listen_after_bind(); }

void SimServer::stop()
{
    if (server)
        server->stop();
}

void SimServer::routes()
{
    // The test service answers at its own address on the same simulator.
    const auto soap = [this](const httplib::Request& request, httplib::Response& response) {
        const Fault fault = platform.faults().take();
        if (fault.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
        const HttpAnswer answer =
            SimPlatform::withFault(platform.answerSoap(request.get_header_value("SOAPAction"), request.body), fault);
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType.c_str());
    };
    server->Post("/service.asmx", soap);
    server->Post("/test/service.asmx", soap);
    installAssistantRoutes(*server, platform);
    feed.install(*server);

    server->Get("/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });

    // {"kind": "html-500", "delay_ms": 0, "text": "…", "count": 1}; count 0 keeps it for every request.
    server->Post("/control/fault", [this](const httplib::Request& request, httplib::Response& response) {
        const auto json = nlohmann::json::parse(request.body, nullptr, false);
        const auto kind = json.is_object() ? Fault::kindNamed(json.value("kind", std::string("none"))) : std::nullopt;
        if (!kind) {
            response.status = 400;
            response.set_content("unknown fault", "text/plain");
            return;
        }
        Fault fault;
        fault.kind = *kind;
        fault.delayMs = json.value("delay_ms", 0);
        fault.text = json.value("text", fault.text);
        const int count = json.value("count", 1);
        if (count == 0)
            platform.faults().setStanding(fault);
        else
            platform.faults().setNext(fault, count);
        response.set_content("ok", "text/plain");
    });

    server->Post("/control/reset", [this](const httplib::Request&, httplib::Response& response) {
        platform.faults().reset();
        response.set_content("ok", "text/plain");
    });
}
