// The company profile document inside a profile reply.
#include "core/app_error.h"
#include "fuzz_input.h"
#include "profile/entity_profile_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const HttpResponse response = fuzzReply(data, size);
    // Input that readReply refuses by throwing never reaches profileOf, so only a corpus entry
    // that passes as a whole reply exercises the profile step. Both kinds of exception count as
    // ordinary refusals.
    try {
        const XmlDocument reply = EntityProfileService::readReply(response, QStringLiteral("Trans.Profile.Read"),
                                                                   QStringLiteral("11111111-2222-3333-4444-555555555555"));
        EntityProfileService::profileOf(reply);
    } catch (const AppError&) {
    } catch (const std::exception&) {
    }
    return 0;
}
