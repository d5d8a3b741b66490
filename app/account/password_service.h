#pragma once

#include "core/string_map.h"
#include "service/http_client.h"
#include "service/soap_client.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>

// Changes the signed-in user's password on the platform: one call, made only
// for a real session of a user allowed to change it.
class PasswordService {
public:
    static inline const QString accessDenied = QStringLiteral("PASSWORD_ACCESS_DENIED");
    static inline const QString notConfirmed = QStringLiteral("PASSWORD_NOT_CONFIRMED");

    // Makes the SOAP client of a change over its own HTTP client; tests replace it.
    static inline std::function<std::unique_ptr<CustomerSoap>(std::shared_ptr<HttpClient>)> soapFactory =
        [](std::shared_ptr<HttpClient> client) { return std::make_unique<CustomerSoap>(std::move(client)); };

    // Whether the session may change its password: not a test session, with a
    // session identifier, at level 7 or 8.
    static bool allowed(const StringMap& session);

    // Succeeds only when the platform confirms the change; throws StateError
    // (accessDenied, notConfirmed) or the SOAP call's own errors.
    static QCoro::Task<void> change(StringMap session, QString current, QString next);
};
