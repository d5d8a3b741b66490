#pragma once

#include "demo_transports.h"
#include "domain.h"
#include "sim_platform.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct Account;
struct CallContext;
struct HttpAnswer;

// The customer's transports: agenda and history, detail, attachments, the
// customer invoice and the dashboard summary.
class TransportsDomain : public Domain {
public:
    // Figures of the summary that other areas own (requests and finance), as
    // the texts the summary sends.
    struct OutsideFigures {
        std::string drafts = "2";
        std::string pending = "3";
        std::string accepted = "4";
        std::string debt = "8431.27";
    };
    using OutsideSource = std::function<OutsideFigures(const Account&)>;

    explicit TransportsDomain(SimPlatform& platform);

    void install(ActionTable& actions) override;

    // Lets the areas that own them supply the request and debt figures.
    void setOutsideFigures(OutsideSource source) { outside = std::move(source); }

    // Moves a transport on to its next status, as the carrier's staff would:
    // pending, planned, confirmed, in progress (or in transit), completed.
    // Completed and cancelled transports stay as they are.
    SimPlatform::StatusChange advance(const std::string& number);

private:
    HttpAnswer history(const CallContext& context) const;
    HttpAnswer summary(const CallContext& context) const;
    HttpAnswer files(const CallContext& context) const;
    HttpAnswer detail(const CallContext& context) const;
    HttpAnswer invoice(const CallContext& context) const;

    SimPlatform& platform;
    // Guards list: control calls change statuses while requests read them.
    mutable std::mutex mutex;
    std::vector<DemoTransport> list;
    OutsideSource outside;
};
