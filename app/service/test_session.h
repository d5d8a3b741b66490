#pragma once

#include "core/string_map.h"
#include "soap_client.h"

#include <QCoroTask>
#include <functional>
#include <memory>

// Sign-in to the test service, allowed only while it is selected.
class TestAccess {
public:
    static inline std::function<std::unique_ptr<CustomerSoap>()> soapFactory = [] {
        return std::make_unique<CustomerSoap>();
    };

    // language is the stored language setting, kept as stored in "Lingua".
    static QCoro::Task<StringMap> open(QString language, QString email, QString password);
};
