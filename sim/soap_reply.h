#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Builds the platform's answers: the result elements inside the SOAP envelope
// of `MobResponse`/`MobResult`, escaped as XML character data.
class SoapReply {
public:
    static std::string escape(std::string_view text);

    // <name>escaped value</name>
    SoapReply& element(const std::string& name, const std::string& value);
    // Consecutive sibling elements forming one row.
    SoapReply& row(const std::vector<std::pair<std::string, std::string>>& fields);
    // Markup written as it stands (already well-formed).
    SoapReply& raw(const std::string& xml);

    const std::string& inner() const { return content; }
    std::string envelope() const;

    static std::string envelopeAround(const std::string& inner);
    static std::string fault(const std::string& code, const std::string& text);

    static inline std::string serviceNamespace = "http://platform.vardeno.example/";

private:
    std::string content;
};
