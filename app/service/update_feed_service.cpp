/*
 * Fetches the release feed with a single GET and leaves the reading of its body to ReleaseFeed.
 */
#include "update_feed_service.h"

#include "release_feed.h"

// A null client is replaced by a new HttpClient, so read and close need no null check.
UpdateFeedService::UpdateFeedService(std::shared_ptr<HttpClient> client)
    : client(client ? std::move(client) : std::make_shared<HttpClient>())
{
}

QCoro::Task<std::optional<ReleaseNotice>> UpdateFeedService::read(QUrl feed)
{
    // The client stays alive for the exchange even if this service goes first.
    const std::shared_ptr<HttpClient> http = client;
    const HttpClient::Headers headers = {{"Accept", "application/json"}};
    const HttpResponse response = co_await http->get(feed, headers, timeLimit, ReleaseFeed::sizeLimit);
    // Even a 204 ends here, without an error.
    if (response.status != 200)
        co_return std::nullopt;
    co_return ReleaseFeed::read(response.body);
}

void UpdateFeedService::close() { client->close(); }
