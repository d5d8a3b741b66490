#include "release_feed.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace {

// The feed is one flat object; members that nest further are refused before
// they are built.
constexpr int depthLimit = 4;

struct TooDeep : std::runtime_error {
    TooDeep() : std::runtime_error("release feed nested too deeply") {}
};

std::optional<nlohmann::json> parsed(const QByteArray& body)
{
    const nlohmann::json::parser_callback_t depthGuard = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > depthLimit)
            throw TooDeep();
        return true;
    };
    try {
        // Invalid UTF-8 inside a string is a parse error here.
        return nlohmann::json::parse(body.begin(), body.end(), depthGuard);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QString> stringMember(const nlohmann::json& object, const char* name)
{
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string())
        return std::nullopt;
    return QString::fromStdString(member->get_ref<const std::string&>());
}

} // namespace

std::optional<QUrl> ReleaseFeed::downloadAddress(const QString& text)
{
    if (text.isEmpty() || text.size() > addressLimit)
        return std::nullopt;
    for (const QChar c : text) {
        // Spaces and controls have no place in an address; StrictMode would
        // let some through percent-encoded on the way out.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    }
    const QUrl address(text, QUrl::StrictMode);
    if (!address.isValid() || address.isRelative())
        return std::nullopt;
    if (address.scheme() != QLatin1String("https") || address.host().isEmpty())
        return std::nullopt;
    // "https://trusted.example@elsewhere.example/" reads as one host and goes to another.
    if (!address.userInfo().isEmpty() || text.section(QLatin1Char('/'), 2, 2).contains(QLatin1Char('@')))
        return std::nullopt;
    return address;
}

std::optional<ReleaseNotice> ReleaseFeed::read(const QByteArray& body)
{
    if (body.size() > sizeLimit)
        return std::nullopt;
    const std::optional<nlohmann::json> json = parsed(body);
    if (!json || !json->is_object())
        return std::nullopt;

    const std::optional<QString> versionText = stringMember(*json, "version");
    const std::optional<QString> addressText = stringMember(*json, "url");
    if (!versionText || !addressText)
        return std::nullopt;
    if (json->contains("notes")) {
        const std::optional<QString> notes = stringMember(*json, "notes");
        if (!notes || notes->size() > notesLimit)
            return std::nullopt;
    }

    std::optional<ReleaseVersion> version = ReleaseVersion::parse(*versionText);
    std::optional<QUrl> address = downloadAddress(*addressText);
    if (!version || !address)
        return std::nullopt;
    return ReleaseNotice{std::move(*version), std::move(*address)};
}
