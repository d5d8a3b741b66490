#pragma once

#include "core/string_map.h"
#include "combined_price.h"
#include "soap_client.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Service object of the sign-in and of the agreed prices.
class TransportService {
public:
    // Makes the CustomerSoap of one call; tests replace it.
    static inline std::function<std::unique_ptr<CustomerSoap>()> soapFactory = [] {
        return std::make_unique<CustomerSoap>();
    };

    static QCoro::Task<StringMap> login(QString email, QString password);

    // The customer's agreed prices in reply order. Asks in the session's Lingua
    // (else the stored language) with the session's Sessao; failures of the call
    // reach the caller.
    static QCoro::Task<std::vector<CombinedPrice>> combined(StringMap session);

    // The display text of a service amount ("1.234,565" → €1,234.57 in GB): whole
    // cents, a half cent away from zero, in the language's euro format. Empty for
    // blank text or text that is not an amount.
    static QString money(const QString& text, const QString& language);
};
