#pragma once

#include "http_client.h"
#include "release_notice.h"

#include <QCoroTask>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

// Reads the release feed over HTTP: one GET whose reply may not exceed
// ReleaseFeed::sizeLimit (a longer one is dropped unread). A status other than
// 200 or an unusable feed gives no notice; time-outs and connection failures
// raise as HttpClient raises them.
class UpdateFeedService {
public:
    // The whole exchange must finish within this limit; tests shorten it.
    static inline std::chrono::milliseconds timeLimit = std::chrono::seconds(20);

    explicit UpdateFeedService(std::shared_ptr<HttpClient> client = nullptr);

    QCoro::Task<std::optional<ReleaseNotice>> read(QUrl feed);

    // Ends an exchange in flight (with ConnectionError).
    void close();

private:
    std::shared_ptr<HttpClient> client;
};
