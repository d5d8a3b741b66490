#pragma once

#include <mutex>
#include <optional>
#include <string>

// Faults to inject, for tests: set for the whole run from the command line, or
// for the next requests through POST /control/fault on loopback.
struct Fault {
    enum class Kind {
        none,
        soapFault500, // HTTP 500 with a SOAP fault
        html500,      // HTTP 500 with an HTML page
        truncated,    // the normal body cut in half
        latin1,       // the body in ISO-8859-1 with no charset named
        errorText,    // an `Error` element with the given text
        streamStall,  // the assistant stream stops sending after its first line
        streamDetail, // the assistant stream answers a `detail` line
        huge,         // the normal body grown past 5 MB by a comment after the XML declaration
        manyRows,     // the rows of the normal result repeated to at least 50,000
        deepNesting,  // a result nested 100,000 elements deep
        entityBomb,   // a document declaring "billion laughs" entities and using them in a value
        longNames,    // every name, town, address and description of the normal body 66 characters long
    };

    Kind kind = Kind::none;
    int delayMs = 0;
    std::string text = "Erro simulado.";

    static std::optional<Kind> kindNamed(const std::string& name);
};

class FaultPlan {
public:
    // Applies to every request from now on.
    void setStanding(const Fault& fault);
    // Applies to the next `count` requests, then the standing fault is back.
    void setNext(const Fault& fault, int count);
    // The fault for the request being answered now.
    Fault take();
    void reset();

private:
    std::mutex mutex;
    Fault standing;
    Fault next;
    int nextCount = 0;
};
