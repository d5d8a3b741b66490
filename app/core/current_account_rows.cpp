/*
 * Parses amounts of money exactly and adds running balances to account rows. Amounts are whole
 * numbers of ten-thousandths, so sums carry no rounding error; rounding to cents happens only for
 * display in financialAmount(). Both row functions walk the list in order, parse with
 * financialMoney() and store the total so far under one key, so the order of the input rows
 * decides each balance. A malformed amount throws and abandons the whole list.
 */
#include "current_account_rows.h"

#include "app_formats.h"
#include "money_format_error.h"
#include "row_block_builder.h"

#include <QRegularExpression>

namespace {

const QString subtotalKey = QStringLiteral("Subtotal");

} // namespace

bool exactFlag(const std::optional<QString>& value)
{
    // The comparison is exact: "TRUE" or " 1" does not count as set.
    return value && (*value == QLatin1String("1") || *value == QLatin1String("true"));
}

std::optional<Money> decimalInteger(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("\\A[+-]?[0-9]+\\z"));
    if (!integer.match(text).hasMatch())
        return std::nullopt;
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString digits = text.mid(negative || text.startsWith(QLatin1Char('+')) ? 1 : 0);
    // Boost's cpp_int reads a string with a leading zero as octal, so "0125" is cut to "125"
    // first. The last digit stays, so "000" still gives 0.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    const Money value(digits.toStdString());
    return negative ? Money(-value) : value;
}

bool isPositiveInteger(const QString& text)
{
    const auto value = decimalInteger(text);
    return value && *value > 0;
}

Money financialMoney(const std::optional<QString>& text)
{
    QString compact;
    for (const QChar c : text.value_or(QString())) {
        if (!c.isSpace())
            compact += c;
    }
    if (compact.isEmpty())
        return 0;
    // A comma marks the decimals and makes points grouping: "1.234,56" becomes "1234.56" and then
    // 12345600. Without a comma the point is the decimal mark, so "1.234" gives 12340.
    if (compact.contains(QLatin1Char(','))) {
        compact.remove(QLatin1Char('.'));
        compact.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression pattern(QStringLiteral("\\A[+-]?[0-9]+(\\.[0-9]{1,4})?\\z"));
    if (!pattern.match(compact).hasMatch())
        throw MoneyFormatError(text.value_or(QString()));

    // The sign is set aside until the end, since the whole part of "-0.5" alone would lose it.
    const bool negative = compact.startsWith(QLatin1Char('-'));
    if (compact.startsWith(QLatin1Char('-')) || compact.startsWith(QLatin1Char('+')))
        compact.remove(0, 1);
    const auto point = compact.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? compact : compact.left(point);
    // Padding on the right scales the fraction to ten-thousandths: "5" becomes "5000".
    const QString fraction = point < 0 ? QStringLiteral("0000") : compact.mid(point + 1).leftJustified(4, QLatin1Char('0'));
    const Money value = *decimalInteger(whole) * 10000 + *decimalInteger(fraction);
    return negative ? Money(-value) : value;
}

QString subtotalText(const Money& total)
{
    const bool negative = total < 0;
    QString digits = QString::fromStdString((negative ? Money(-total) : total).str());
    // Five digits leave at least one before the point: 50 becomes "00050" and then "0.0050".
    digits = digits.rightJustified(5, QLatin1Char('0'));
    digits.insert(digits.size() - 4, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

// Rounds halves up and returns the magnitude only: 12350 gives 124 and 12349 gives 123. Callers
// take the sign from the original amount.
Money roundedCents(const Money& money)
{
    const Money magnitude = money < 0 ? Money(-money) : money;
    return (magnitude + 50) / 100;
}

QString financialAmount(const std::optional<QString>& text, const QString& language)
{
    const Money money = financialMoney(text);
    const Money cents = roundedCents(money);
    // Amounts that round to zero cents give an empty text, as a missing amount does.
    if (cents == 0)
        return {};
    return AppFormats(language).cents(cents, money < 0);
}

// The rows with their running balances are made into a block of their own
// rather than each given a field of its own: a long list stays a few
// allocations (see RowBlockBuilder).
std::vector<StringMap> currentAccountRows(const std::vector<StringMap>& rows)
{
    RowBlockBuilder result;
    Money total = 0;
    for (const StringMap& row : rows) {
        // Debits raise the balance and credits lower it: a debit of 100 followed by a credit of 30
        // gives "100.0000" and then "70.0000".
        total += financialMoney(row.value(QStringLiteral("Valor_Debito")));
        total -= financialMoney(row.value(QStringLiteral("Valor_Credito")));
        result.setExact(result.addRow(row), subtotalKey, subtotalText(total));
    }
    return result.take();
}

std::vector<StringMap> debtRunningRows(const std::vector<StringMap>& rows)
{
    RowBlockBuilder result;
    Money total = 0;
    for (const StringMap& row : rows) {
        const auto number = decimalInteger(row.valueOr(QStringLiteral("Documento"), QString()));
        // A row flagged Sistema whose Documento is zero is left out of the sum but still listed,
        // showing the balance reached so far. A missing or non-numeric Documento does not count as
        // zero, so such a row is added.
        const bool closingBalance = exactFlag(row.value(QStringLiteral("Sistema"))) && number && *number == 0;
        if (!closingBalance)
            total += financialMoney(row.value(QStringLiteral("Valor_Divida")));
        result.setExact(result.addRow(row), subtotalKey, subtotalText(total));
    }
    return result.take();
}
