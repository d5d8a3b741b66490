#pragma once

#include "core/string_map.h"
#include "soap_client.h"

#include <QCoroTask>
#include <functional>
#include <memory>

// Service object of the sign-in and, later, of the agreed prices.
class TransportService {
public:
    // Makes the CustomerSoap of one call; tests replace it.
    static inline std::function<std::unique_ptr<CustomerSoap>()> soapFactory = [] {
        return std::make_unique<CustomerSoap>();
    };

    static QCoro::Task<StringMap> login(QString email, QString password);
};
