// The SOAP reply reader: decoding, the well-formedness pass, parsing, the error
// rules, value and rows. The bytes are read as a UTF-8 reply, as a reply naming
// no charset (Latin-1), and as text.
#include "core/app_error.h"
#include "fuzz_input.h"
#include "service/soap_client.h"

#include <cstdlib>

namespace {

// A document the reader accepts has exactly one root element.
void checkAccepted(const XmlDocument& document)
{
    int elements = 0;
    for (const pugi::xml_node& node : document.root().children())
        elements += node.type() == pugi::node_element ? 1 : 0;
    if (elements != 1)
        std::abort();
}

void readAsReply(HttpResponse response, const QByteArray& contentType)
{
    response.headers = {{"Content-Type", contentType}};
    try {
        const XmlDocument document = CustomerSoap::readReply(response, QStringLiteral("11111111-2222-3333-4444-555555555555"));
        checkAccepted(document);
        CustomerSoap::value(document, QStringLiteral("Sessao"));
        CustomerSoap::rows(document, QStringLiteral("Agenda"));
    } catch (const AppError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const HttpResponse response = fuzzReply(data, size);
    readAsReply(response, "text/xml; charset=utf-8");
    readAsReply(response, "text/xml");
    if (const std::optional<XmlDocument> document = XmlDocument::parse(fuzzText(data, size)))
        checkAccepted(*document);
    return 0;
}
