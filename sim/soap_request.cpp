/*
 * Reads a SOAP body into a SoapRequest. parse walks from the envelope down to the job's xml
 * element and copies the session, action and parameters out as strings, so the result does not
 * depend on the parsed document. A failed step sets the error text and returns nullopt. Envelope
 * elements are matched without their prefix, since clients choose their own; names inside the job
 * are taken as sent.
 */
#include "soap_request.h"

#include <cstring>
#include <pugixml.hpp>

namespace {

// "soap:Envelope" gives "Envelope", and a name without a colon comes back whole. The pointer leads
// into the node's own name, so it is good only while the document lives.
const char* localName(const pugi::xml_node& node)
{
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

pugi::xml_node childNamed(const pugi::xml_node& parent, const char* name)
{
    for (auto child : parent.children()) {
        if (child.type() == pugi::node_element && std::strcmp(localName(child), name) == 0)
            return child;
    }
    // An empty node has no children in pugixml, so parse can nest these lookups and test just the
    // last result.
    return {};
}

std::string textOf(const pugi::xml_node& node)
{
    // A value may be split into several pieces, for example around a CDATA section, so all direct
    // pieces are joined. Text inside nested elements is left out.
    std::string text;
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

bool hasChildElements(const pugi::xml_node& node)
{
    for (auto child : node.children()) {
        if (child.type() == pugi::node_element)
            return true;
    }
    return false;
}

// A parameter sent as a small document (the profile) keeps its markup.
std::string innerMarkup(const pugi::xml_node& node)
{
    struct Collector : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    } collector;
    for (auto child : node.children())
        child.print(collector, "", pugi::format_raw | pugi::format_no_declaration);
    return collector.text;
}

} // namespace

std::string SoapRequest::param(const std::string& name) const
{
    for (const auto& [key, value] : parameters) {
        if (key == name)
            return value;
    }
    return {};
}

bool SoapRequest::has(const std::string& name) const
{
    for (const auto& entry : parameters) {
        if (entry.first == name)
            return true;
    }
    return false;
}

std::optional<SoapRequest> SoapRequest::parse(const std::string& body, std::string& error)
{
    pugi::xml_document document;
    const auto result = document.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error = std::string("Malformed XML: ") + result.description();
        return std::nullopt;
    }
    const auto envelope = document.document_element();
    if (std::strcmp(localName(envelope), "Envelope") != 0) {
        error = "Not a SOAP envelope";
        return std::nullopt;
    }
    const auto mob = childNamed(childNamed(envelope, "Body"), "Mob");
    if (!mob) {
        error = "No Mob operation in the body";
        return std::nullopt;
    }
    const auto xml = childNamed(childNamed(mob, "job"), "xml");
    if (!xml) {
        error = "No job document";
        return std::nullopt;
    }

    SoapRequest request;
    request.session = textOf(childNamed(mob, "Session"));
    request.comId = xml.attribute("ComId").value();
    for (auto child : xml.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Only the first Action with text names the action; an Action after it is kept as an
        // ordinary parameter.
        if (std::strcmp(child.name(), "Action") == 0 && request.action.empty())
            request.action = textOf(child);
        else
            request.parameters.emplace_back(child.name(), hasChildElements(child) ? innerMarkup(child) : textOf(child));
    }
    if (request.action.empty()) {
        error = "No Action in the job";
        return std::nullopt;
    }
    return request;
}
