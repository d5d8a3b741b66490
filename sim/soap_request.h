#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The job of one SOAP call as the platform reads it: the session, the action and
// the parameters in the order they were sent.
struct SoapRequest {
    std::string session;
    std::string action;
    std::string comId;
    std::vector<std::pair<std::string, std::string>> parameters;

    // The first parameter of that name, or "" when absent.
    std::string param(const std::string& name) const;
    bool has(const std::string& name) const;

    // Parses a SOAP 1.1 envelope with a `Mob` body; nullopt with a reason when
    // the body is not one.
    static std::optional<SoapRequest> parse(const std::string& body, std::string& error);
};
