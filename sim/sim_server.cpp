/*
 * Puts the simulated platform on HTTP. The constructor registers the routes; the owner then calls
 * bind and, if that succeeds, run, which blocks until stop. A SOAP post takes one fault from the
 * platform's plan and gets an answer altered by it, while the control routes set or reset that
 * plan and move transports on. The handlers keep this object and the platform by reference, so
 * both have to outlive the serving loop.
 */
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
    // Checked before a socket is opened, so a refused host leaves boundPort as it was.
    if (!isLoopback(host))
        return false;
    if (port == 0) {
        // The library returns the port the system picked, or a negative number on failure, hence
        // the test for more than zero.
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
        // The fault is taken before the action runs, and its delay holds up this worker thread
        // only. The action is then carried out in full and the fault applied to the finished
        // answer, so a faulted call can still have had its effect.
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
        // With exceptions turned off, malformed text parses to a discarded value, which is not an
        // object either; both cases end in the 400 below.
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

    // {"transport": "24046"}: that transport moves on to its next status; the
    // answer names it. 404 for an unknown transport, 409 for one that is
    // completed or cancelled.
    server->Post("/control/advance", [this](const httplib::Request& request, httplib::Response& response) {
        const auto json = nlohmann::json::parse(request.body, nullptr, false);
        std::string number;
        // "24046" and 24046 both give the text "24046"; other types leave number empty and lead to
        // the 400. The contains test has to come first, because operator[] on a const object
        // requires the key to exist.
        if (json.is_object() && json.contains("transport")) {
            const auto& value = json["transport"];
            if (value.is_string())
                number = value.get<std::string>();
            else if (value.is_number_integer())
                number = std::to_string(value.get<long long>());
        }
        if (number.empty()) {
            response.status = 400;
            response.set_content("no transport", "text/plain");
            return;
        }
        const SimPlatform::StatusChange change = platform.advanceTransport(number);
        using Outcome = SimPlatform::StatusChange::Outcome;
        if (change.outcome == Outcome::unknown) {
            response.status = 404;
            response.set_content("unknown transport", "text/plain");
            return;
        }
        // Only the HTTP status differs here: the JSON below is sent as well, with whatever status
        // and description the advancer returned.
        if (change.outcome == Outcome::final)
            response.status = 409;
        const nlohmann::json answer = {
            {"transport", number}, {"status", change.status}, {"description", change.description}};
        response.set_content(answer.dump(), "application/json");
    });

    // Touches the fault plan alone; moved transports and the update feed's settings stay as they
    // are.
    server->Post("/control/reset", [this](const httplib::Request&, httplib::Response& response) {
        platform.faults().reset();
        response.set_content("ok", "text/plain");
    });
}
