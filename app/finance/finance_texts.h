#pragma once

#include <QLocale>
#include <QString>

// Texts of the finance page and grid, a keyed list, plus the balance-row labels,
// the running-balance header and the record count of the summary line.
class FinanceTexts {
public:
    enum class Key {
        statement, debt, start, end, address, all, search, date, description, debit, credit, balance,
        due, document, amount, outstanding, copy, empty, error, retry, denied, dates, back,
        // The date picker's buttons.
        confirm, cancel,
    };
    static constexpr std::size_t keyCount = std::size_t(Key::cancel) + 1;

    struct BalanceLabels {
        QString opening; // on the row with a negative document number
        QString closing; // on the row with document number 0
    };

    explicit FinanceTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString text(Key key) const;
    QString operator[](Key key) const { return text(key); }

    // The balance-row labels by the normalised code itself (BR and US have their
    // own entries; codes without one take the Portuguese pair).
    BalanceLabels balance() const;
    // The header of the running-balance column ("Running balance", "Saldo acumulado").
    QString running() const;
    // "12 movements", "1 document", Finnish and Irish forms: the summary line's count.
    QString recordCount(bool debt, qint64 n) const;
    // The plural word: "movements" or "documents".
    QString records(bool debt) const;
    // The date picker's locale for the session language.
    QLocale locale() const;

private:
    QString lingua;
};
