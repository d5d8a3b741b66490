#pragma once

#include "domain.h"

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

struct CallContext;
class SimPlatform;
struct HttpAnswer;

// The customers' agreed prices and their transport requests: drafts saved and
// continued, requests submitted to the carrier, registered (with a transport
// number) or rejected. Drafts can be cancelled; everything lives for one run.
class RequestsDomain : public Domain {
public:
    explicit RequestsDomain(SimPlatform& platform);

    void install(ActionTable& actions) override;

    // An agreed route, cargo type and price.
    struct AgreedPrice {
        int number = 0;
        std::string originCity;
        std::string originPlace;
        std::string originCountry;
        std::string destinationCity;
        std::string destinationPlace;
        std::string destinationCountry;
        std::string cargoPt;
        std::string cargoEn;
        long long cents = 0;
        std::string quantity;
        std::string originName;
        std::string destinationName;
    };

    struct Request {
        int number = 0;
        std::string entity;
        int agreedPrice = 0;
        std::string quantity;
        std::string freights;
        std::chrono::sys_days loadingDate;
        std::string originName;
        std::string destinationName;
        std::string originPhone;
        std::string destinationPhone;
        std::string guide;
        bool submitted = false;
        bool validated = false;
        bool rejected = false;
        int transport = 0;

        bool isDraft() const { return !submitted && !validated && !rejected && transport == 0; }
    };

    // How many of a customer's requests are drafts, awaiting validation (sent)
    // and accepted (registered by the carrier), for the summary's tiles.
    struct Counts {
        int drafts = 0;
        int pending = 0;
        int accepted = 0;
    };
    Counts countsFor(const std::string& entity);

    // The agreed prices every customer is offered.
    static const std::vector<AgreedPrice>& agreedPrices();

private:
    HttpAnswer requests(const CallContext& context);
    HttpAnswer cancel(const CallContext& context);
    HttpAnswer save(const CallContext& context);
    HttpAnswer update(const CallContext& context);
    HttpAnswer combined(const CallContext& context) const;

    void seed(const std::string& entity);

    SimPlatform& platform;
    std::mutex mutex;
    std::vector<Request> stored;
    int lastNumber = 0;
};
