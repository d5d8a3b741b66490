#pragma once

#include <mutex>
#include <string>

namespace httplib {
class Server;
}

// GET /updates/feed.json: the release feed, by default announcing a release
// newer than the app built beside the simulator (one minor version up), so the
// demo shows the app's update notice. POST /control/update-feed changes it:
//   {"version": "9.9.9", "url": "https://…", "notes": "…", "kind": "garbage"}
// where kind is "valid" (the default), "garbage" (not JSON), "oversized" (a
// valid feed padded past 64 KiB) or "missing-version"; every member left out
// takes its default again, so "{}" restores the feed.
class UpdateFeed {
public:
    static const std::string defaultVersion;
    static const std::string defaultUrl;

    void install(httplib::Server& server);

    // The body served now, and how many times the feed was asked for.
    std::string body();
    int requests();

private:
    std::mutex mutex;
    std::string version = defaultVersion;
    std::string url = defaultUrl;
    std::string notes = "Melhorias e correções.";
    std::string kind = "valid";
    int served = 0;
};
