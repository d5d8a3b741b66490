#pragma once

#include "accounts.h"
#include "soap_request.h"

#include <string>

// What an action handler gets: the request and, for actions that need one, the
// account of its session.
struct CallContext {
    const SoapRequest& request;
    const Account* account = nullptr;

    // The language key of the `Language` parameter ("PT", "GB", "ES", …), or of
    // the account's language when there is none.
    std::string language() const;
    // Replies are written in English for GB/US and in Portuguese otherwise.
    bool english() const;
    // "Portuguese text" or "English text" by the reply language.
    const std::string& text(const std::string& portuguese, const std::string& englishText) const
    {
        return english() ? englishText : portuguese;
    }
};
