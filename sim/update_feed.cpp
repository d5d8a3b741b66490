/*
 * Serves a release feed whose content can be changed while the simulator runs. A GET counts the
 * request and sends the JSON built from the current version, address, notes and kind; a POST to
 * the control route replaces those four together. One mutex guards them and the counter, as
 * handlers run on several threads.
 */
#include "update_feed.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

// VARDENO_SIM_FEED_VERSION comes from sim/CMakeLists.txt.
const std::string UpdateFeed::defaultVersion = VARDENO_SIM_FEED_VERSION;
const std::string UpdateFeed::defaultUrl = "https://www.vardeno.example/download/";

std::string UpdateFeed::body()
{
    std::lock_guard lock(mutex);
    if (kind == "garbage")
        return "<html><body>Not a feed</body></html>";
    nlohmann::ordered_json feed;
    if (kind != "missing-version")
        feed["version"] = version;
    feed["url"] = url;
    // The oversized notes alone are 71680 characters long.
    feed["notes"] = kind == "oversized" ? std::string(70 * 1024, 'x') : notes;
    return feed.dump();
}

int UpdateFeed::requests()
{
    std::lock_guard lock(mutex);
    return served;
}

void UpdateFeed::install(httplib::Server& server)
{
    server.Get("/updates/feed.json", [this](const httplib::Request&, httplib::Response& response) {
        {
            // The inner block releases the mutex before body() locks it again; holding it across
            // that call would lock it twice on one thread.
            std::lock_guard lock(mutex);
            ++served;
        }
        response.set_content(body(), "application/json");
    });

    server.Post("/control/update-feed", [this](const httplib::Request& request, httplib::Response& response) {
        const auto json = nlohmann::json::parse(request.body, nullptr, false);
        if (!json.is_object()) {
            response.status = 400;
            response.set_content("not a JSON object", "text/plain");
            return;
        }
        // A member of the wrong type counts as absent and gives the fallback.
        const auto text = [&json](const char* name, const std::string& fallback) {
            const auto member = json.find(name);
            return member != json.end() && member->is_string() ? member->get<std::string>() : fallback;
        };
        // Checked before the first assignment, so a refused post leaves the feed untouched.
        const std::string newKind = text("kind", "valid");
        if (newKind != "valid" && newKind != "garbage" && newKind != "oversized" && newKind != "missing-version") {
            response.status = 400;
            response.set_content("unknown kind", "text/plain");
            return;
        }
        std::lock_guard lock(mutex);
        // Members left out return to their defaults, not to their previous values, so posting {}
        // restores the normal feed. The request count is kept.
        version = text("version", defaultVersion);
        url = text("url", defaultUrl);
        notes = text("notes", "Melhorias e correções.");
        kind = newKind;
        response.set_content("ok", "text/plain");
    });
}
