#pragma once

#include "domain.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class SimPlatform;
struct CallContext;
struct HttpAnswer;

// The customer's current account: the statement of movements, the documents
// still in debt, the customer's addresses and the print values of a document.
// Reserved to level-7 customers, like the real platform.
//
// One ledger feeds both lists, so they agree: the balance carried from before
// the ledger's first movement is chosen so that, for every address, the
// statement's balance equals what is still owed in the debt list.
class FinanceDomain : public Domain {
public:
    explicit FinanceDomain(SimPlatform& platform);

    void install(ActionTable& actions) override;

    // Kinds of documents of the ledger.
    enum class Kind { invoice, receipt, creditNote, debitNote };

    struct Entry {
        std::chrono::sys_days date;
        Kind kind;
        std::string number;      // document number, as the platform writes it
        std::string address;     // address code
        std::string amount;      // unsigned amount text, in the form the platform writes it
        std::string outstanding; // still owed (signed), or "" when settled
        bool cancelled = false;
        bool inStatement = true; // false: older than the statement's history, or cancelled
        int topic = 0;           // picks the description of the movement
    };

    // Money in ten-thousandths of a euro.
    using Money = std::int64_t;
    // Reads "1.234,56", "1234.5", "-980,10", "0.0001" (a comma marks the decimals
    // and points are then thousands separators).
    static Money money(const std::string& text);
    // -1234.5 → "-1234.50" (two to four decimals).
    static std::string pointText(Money value);
    // -1234.5 → "-1.234,50" (two to four decimals).
    static std::string commaText(Money value);

    // Everything still owed today, as "1234.56" (the summary's debt tile).
    std::string debtTotal() const;

private:
    HttpAnswer statement(const CallContext& context) const;
    HttpAnswer debt(const CallContext& context) const;
    HttpAnswer addresses(const CallContext& context) const;
    HttpAnswer print(const CallContext& context) const;

    // The ledger movement as it counts in the statement (debits positive).
    static Money signedAmount(const Entry& entry);
    Money carried(const std::string& address) const;

    SimPlatform& platform;
    std::vector<Entry> ledger;
    std::vector<std::string> addressCodes;
};
