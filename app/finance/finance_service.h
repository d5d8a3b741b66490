#pragma once

#include "core/string_map.h"
#include "service/soap_client.h"

#include <QCoroTask>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

// The finance data of a signed-in customer: statement, outstanding documents,
// addresses and printable copies. Reserved to access level 7: every operation
// checks it before sending anything.
class FinanceService {
public:
    static inline std::function<std::unique_ptr<CustomerSoap>()> soapFactory = [] {
        return std::make_unique<CustomerSoap>();
    };

    explicit FinanceService(StringMap session) : session(std::move(session)) {}

    // True when the session's Level is exactly "7".
    bool allowed() const;
    // The service language: the normalised "Lingua" ("PT" when absent).
    QString language() const;

    // The statement (debt false) or the outstanding documents (debt true) for
    // the address code ("%" for all) and the ISO dates, with running balances.
    QCoro::Task<std::vector<StringMap>> read(QString address, bool debt, QString start, QString end) const;
    QCoro::Task<std::vector<StringMap>> addresses() const;
    // The print-server address of a copy of the row's document.
    QCoro::Task<QUrl> printDocument(StringMap row) const;

    // Debt balance rows get their label in the service language.
    std::vector<StringMap> labelBalanceRows(std::vector<StringMap> rows) const;

private:
    void checkAccess() const;
    StringMap withLanguage() const;

    StringMap session;
};

// May this row's document be printed (a positive number, not generated, not cancelled)?
bool financeDocumentCanPrint(const StringMap& row);
