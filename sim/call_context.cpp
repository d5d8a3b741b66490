/*
 * Reduces the language code of a request or account to the key that replies are worded by.
 */
#include "call_context.h"

#include <algorithm>
#include <cctype>

std::string CallContext::language() const
{
    std::string code = request.has("Language") ? request.param("Language") : (account ? account->langue : "PT");
    std::replace(code.begin(), code.end(), '_', '-');
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // "en_US" is "EN-US" by now and gives "US"; other English codes give "GB", and "pt_PT" falls
    // through to "PT".
    if (code.rfind("EN", 0) == 0)
        return code.find("US") != std::string::npos ? "US" : "GB";
    if (code.empty())
        return "PT";
    return code.substr(0, code.find('-'));
}

bool CallContext::english() const
{
    const std::string key = language();
    return key == "GB" || key == "US";
}
