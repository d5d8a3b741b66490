// The SOAP reply reader: decoding, parsing, the error rules, value and rows.
#include "core/app_error.h"
#include "fuzz_input.h"
#include "service/soap_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const HttpResponse response = fuzzReply(data, size);
    try {
        const XmlDocument document = CustomerSoap::readReply(response, QStringLiteral("11111111-2222-3333-4444-555555555555"));
        CustomerSoap::value(document, QStringLiteral("Sessao"));
        CustomerSoap::rows(document, QStringLiteral("Agenda"));
    } catch (const AppError&) {
    }
    return 0;
}
