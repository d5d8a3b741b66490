/*
 * Records ratings of the assistant's answers and replies with a small XML document carried as
 * escaped text. The handler refuses incomplete or unknown input first, so that only accepted
 * ratings reach the list. The mutex guards that list between the handler and ratings(), which
 * returns a copy.
 */
#include "assistant_domain.h"

#include "sim_platform.h"
#include "soap_reply.h"

namespace {

// The reply of the feedback service: its own document, escaped as the text of `MobResult`.
HttpAnswer resultDocument(const std::string& error, const std::string& id = {})
{
    SoapReply inner;
    inner.element("Error", error);
    // Refusals pass no id and so have no "Id" element.
    if (!id.empty())
        inner.element("Id", id);
    return xmlAnswer(SoapReply::envelopeAround(SoapReply::escape("<Resultado>" + inner.inner() + "</Resultado>")));
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

} // namespace

AssistantDomain::AssistantDomain(SimPlatform&) {}

void AssistantDomain::install(ActionTable& actions)
{
    // Added with needsSession false, so the handler works from the request's parameters and does
    // not use an account.
    actions.add(
        "IA.PUT_QUESTION",
        [this](const CallContext& context) {
            const SoapRequest& request = context.request;
            const std::string like = request.param("Like");
            if (blank(request.param("Pergunta")) || blank(request.param("Resposta")))
                return resultDocument(context.text("Pergunta ou resposta em falta.", "Question or answer missing."));
            if (like != "0" && like != "1")
                return resultDocument(context.text("Avaliação inválida.", "Invalid rating."));
            if (request.param("Programa") != "Tavio")
                return resultDocument(context.text("Programa desconhecido.", "Unknown program."));
            std::lock_guard lock(mutex);
            recorded.push_back(Rating{request.param("Empresa"), request.param("Pergunta"), request.param("Resposta"),
                                      request.param("Ideal"), request.param("Modulo"), request.param("Utilizador"),
                                      like == "1"});
            // The id is the list's size after the insertion, so the first rating gets 1. The lock
            // is still held here, which keeps another rating from changing the size in between.
            return resultDocument("0", std::to_string(recorded.size()));
        },
        false);
}

std::vector<AssistantDomain::Rating> AssistantDomain::ratings() const
{
    std::lock_guard lock(mutex);
    return recorded;
}
