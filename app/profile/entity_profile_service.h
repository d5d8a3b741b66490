#pragma once

#include "core/string_map.h"
#include "entity_profile.h"
#include "profile_element.h"
#include "service/http_client.h"
#include "service/http_response.h"
#include "service/xml_document.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Reads the company profile and sends proposed changes to it. It writes its own
// envelope, carrying a whole element tree in the job, and turns the reply's
// error codes into EntityProfileFailure.
class EntityProfileService {
public:
    using Factory = std::function<std::shared_ptr<EntityProfileService>(const StringMap& session)>;

    // Makes the service a profile page uses; tests replace it.
    static Factory factory;
    // Every exchange must finish within this limit; tests shorten it.
    static inline std::chrono::milliseconds timeLimit = std::chrono::seconds(30);

    explicit EntityProfileService(StringMap session, std::shared_ptr<HttpClient> client = nullptr);
    virtual ~EntityProfileService() = default;

    EntityProfileService(const EntityProfileService&) = delete;
    EntityProfileService& operator=(const EntityProfileService&) = delete;

    virtual QCoro::Task<EntityProfile> load();
    // Sends a proposed change (the page's Profile element); succeeds without a result.
    virtual QCoro::Task<void> save(ProfileElement profile);
    // One exchange: the action and, when given, the profile tree as the job.
    QCoro::Task<XmlDocument> request(QString action, std::optional<ProfileElement> profile = std::nullopt);
    // Closes the HTTP client; exchanges in flight end with ConnectionError.
    void dispose();

    // All text of the first element anywhere whose local name is name, untrimmed.
    static QString field(const XmlDocument& document, const QString& name);

    // The request body, byte for byte.
    static QByteArray envelope(const QString& action, const std::optional<ProfileElement>& profile,
                               const QString& session, qint64 comIdMicros);
    // The job text with every code point from 128 up as a decimal reference.
    static QString asciiOnly(const QString& text);
    // Reads a reply by the profile rules; returns the document or throws.
    static XmlDocument readReply(const HttpResponse& response, const QString& action, const QString& session);
    // The profile of a successful read reply.
    static EntityProfile profileOf(const XmlDocument& reply);

protected:
    StringMap session;

private:
    std::shared_ptr<HttpClient> client;
};
