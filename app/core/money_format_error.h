#pragma once

#include "format_error.h"

// A malformed amount: the message is fixed, the amount as received is its source.
class MoneyFormatError : public FormatError {
public:
    explicit MoneyFormatError(QString source)
        : FormatError(QStringLiteral("Valor monetário inválido na conta corrente")), amount(std::move(source))
    {
    }
    const QString& source() const { return amount; }

private:
    QString amount;
};
