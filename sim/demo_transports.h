#pragma once

#include <chrono>
#include <string>
#include <vector>

// The demo customer's transports: a fixed set numbered 24001 to 24060, dated
// from about three months before "today" to a month after it. The same day
// always gives the same data, so other areas of the platform (requests,
// finance) can refer to these transports by number.

constexpr int firstDemoTransport = 24001;
constexpr int lastDemoTransport = 24060;

// A loading or unloading place.
struct DemoPlace {
    std::string name;
    std::string country; // ISO code: PT, ES, FR
    std::string town;
    std::string address;
    std::string phone;
    std::string mobile;
};

// A cargo type with its names in the two reply languages.
struct DemoCargo {
    std::string code;
    std::string portuguese;
    std::string english;
    std::string unitPortuguese; // counted cargo ("paletes"); empty for bulk, which is weighed
    std::string unitEnglish;
};

// Status codes of the platform (opaque to the app except "F").
namespace DemoStatus {
inline const std::string completed = "F";
inline const std::string inProgress = "E";
inline const std::string inTransit = "T";
inline const std::string confirmed = "C";
inline const std::string planned = "P";
inline const std::string pending = "N";
inline const std::string cancelled = "A";
} // namespace DemoStatus

struct DemoTransport {
    int number = 0;
    std::chrono::sys_days loading;
    std::chrono::sys_days unloading;
    std::string status;            // code
    std::string statusDescription; // as the carrier's staff write it (Portuguese)
    int cargo = 0;                 // index in demoCargoTypes()
    int pieces = 0;                // for counted cargo; 0 for bulk
    int originWeightKg = 0;        // weighed at loading (planned, before it)
    int arrivalWeightKg = 0;       // 0 before unloading
    bool loaded = false;
    int origin = 0;                // index in demoPlaces()
    int destination = 0;
    std::string vehicle;           // empty until a vehicle is assigned
    std::string trailer;
    std::string trailer2;
    std::string consignmentNote;   // CMR, once loaded
    std::string guide;             // transport document, once confirmed
    long long priceCents = 0;
    std::string customerDocument;  // customer invoice number, "0" when not invoiced
    int attachments = 0;           // 0 to 3

    bool isCancelled() const { return status == DemoStatus::cancelled; }
    bool isCompleted() const { return status == DemoStatus::completed; }
    bool isInvoiced() const { return customerDocument != "0"; }
    std::string numberText() const { return std::to_string(number); }
};

const std::vector<DemoCargo>& demoCargoTypes();
const std::vector<DemoPlace>& demoPlaces();

// Every demo transport, in number order, for the given "today".
std::vector<DemoTransport> demoTransports(std::chrono::sys_days today);

// The transport with that number text, or nullptr.
const DemoTransport* findDemoTransport(const std::vector<DemoTransport>& transports, const std::string& number);

// Decimal text with two decimals and a point ("1234.50").
std::string demoAmount(long long cents);
