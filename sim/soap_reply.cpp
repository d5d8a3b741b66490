/*
 * Builds SOAP answers by joining strings. Elements and rows are appended to one buffer, each call
 * returning the object so that calls can be chained, and envelope wraps what has been gathered so
 * far without changing it. Values are escaped on the way in, but element names and raw markup are
 * not, so callers must pass valid XML there.
 */
#include "soap_reply.h"

std::string SoapReply::escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each source character is handled once, so the ampersand of an inserted entity is not
        // escaped again. Bytes of multi-byte UTF-8 characters take the default branch unchanged.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

SoapReply& SoapReply::element(const std::string& name, const std::string& value)
{
    content += "<" + name + ">" + escape(value) + "</" + name + ">";
    return *this;
}

SoapReply& SoapReply::row(const std::vector<std::pair<std::string, std::string>>& fields)
{
    for (const auto& [name, value] : fields)
        element(name, value);
    return *this;
}

SoapReply& SoapReply::raw(const std::string& xml)
{
    content += xml;
    return *this;
}

std::string SoapReply::envelope() const { return envelopeAround(content); }

std::string SoapReply::envelopeAround(const std::string& inner)
{
    // inner goes in as it stands, so it must be escaped already.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
           "<soap:Body><MobResponse xmlns=\"" + serviceNamespace + "\"><MobResult>"
        + inner + "</MobResult></MobResponse></soap:Body></soap:Envelope>";
}

std::string SoapReply::fault(const std::string& code, const std::string& text)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
           "<faultcode>" + escape(code) + "</faultcode><faultstring>" + escape(text) + "</faultstring><detail/>"
           "</soap:Fault></soap:Body></soap:Envelope>";
}
