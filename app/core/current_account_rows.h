#pragma once

#include "string_map.h"

#include <QString>
#include <boost/multiprecision/cpp_int.hpp>
#include <optional>
#include <vector>

// Exact money arithmetic of the finance lists: amounts are integers of any size
// in ten-thousandths of a euro, never floating point.
using Money = boost::multiprecision::cpp_int;

// Decimal digits (and an optional leading sign) as an integer of any size; nullopt
// when the text is not one. Leading zeros are plain zeros, never an octal prefix.
std::optional<Money> decimalInteger(const QString& text);

// The service's generated-row and cancelled flags compared exactly: "1" or "true".
bool exactFlag(const std::optional<QString>& value);

// A whole number above zero, of any length ("+12" too); false for anything else.
bool isPositiveInteger(const QString& text);

// Reads a service amount ("12,5", "1.234,56", "-0.0001", absent → 0); raises
// MoneyFormatError "Valor monetário inválido na conta corrente" for malformed text.
Money financialMoney(const std::optional<QString>& text);

// The magnitude of an amount in whole cents, halves rounded away from zero.
Money roundedCents(const Money& money);

// The text of a grid cell: empty for an amount that rounds to zero cents,
// otherwise the cents in the session language's number format (no currency sign).
QString financialAmount(const std::optional<QString>& text, const QString& language);

// The running balance text: four decimals, a point, "-" when negative ("0.0000").
QString subtotalText(const Money& total);

// Statement rows with `Subtotal` = running debit − credit total, balance rows included.
std::vector<StringMap> currentAccountRows(const std::vector<StringMap>& rows);

// Outstanding-document rows with `Subtotal` = running total of `Valor_Divida`;
// the closing-balance row (Sistema exactly "1"/"true", Documento 0) adds nothing.
std::vector<StringMap> debtRunningRows(const std::vector<StringMap>& rows);
