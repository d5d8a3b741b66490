// Endpoint addresses typed in the settings.
#include "core/app_error.h"
#include "fuzz_input.h"
#include "service/api_endpoint.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzzText(data, size);
    // The same text is parsed with the flag both ways; an AppError is a normal refusal, any other
    // exception escapes.
    for (bool https : {true, false}) {
        try {
            ApiEndpoint::parse(text, https);
        } catch (const AppError&) {
        }
    }
    return 0;
}
