#pragma once

#include "accounts.h"
#include "action_table.h"
#include "demo_clock.h"
#include "fault_plan.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Settings of one simulator run.
struct SimSettings {
    std::string managerPassword = "demo-7";
    std::string clerkPassword = "demo-3";
    std::string testWord = "test";
    std::string serviceNamespace = "http://platform.vardeno.example/";
    std::string fileHost = "files.vardeno.example";
    std::string printServer = "https://print.vardeno.example/";
};

class Domain;

// The simulated business platform, without the network: answers one SOAP body
// at a time. Thread-safe; the HTTP server calls it from several threads.
class SimPlatform {
public:
    explicit SimPlatform(SimSettings settings, DemoClock clock = DemoClock());
    ~SimPlatform();

    // Adds an area of the platform and its actions.
    void addDomain(std::unique_ptr<Domain> domain);

    HttpAnswer answerSoap(const std::string& soapAction, const std::string& body);

    const SimSettings& settings() const { return config; }
    const DemoClock& clock() const { return today; }
    Accounts& accounts() { return users; }
    FaultPlan& faults() { return plan; }

    // Moves a transport on to its next status (a control call for tests and
    // the demo). The area that owns the transports sets the advancer.
    struct StatusChange {
        enum class Outcome { moved, unknown, final };
        Outcome outcome = Outcome::unknown;
        std::string status;      // the new code, when moved
        std::string description; // the new description, when moved
    };
    using TransportAdvancer = std::function<StatusChange(const std::string& number)>;
    void setTransportAdvancer(TransportAdvancer advancer) { advancer_ = std::move(advancer); }
    StatusChange advanceTransport(const std::string& number) { return advancer_ ? advancer_(number) : StatusChange{}; }

    // Applies a fault to a finished answer (used by every endpoint).
    static HttpAnswer withFault(HttpAnswer answer, const Fault& fault);

private:
    void installAccountActions();

    SimSettings config;
    DemoClock today;
    Accounts users;
    FaultPlan plan;
    ActionTable actions;
    std::vector<std::unique_ptr<Domain>> domains;
    TransportAdvancer advancer_;
};
