/*
 * Judges a shipment count at two points: a filter limits what can be typed, and validate checks
 * the finished text without relying on that filter.
 */
#include "freight_count.h"

#include "core/request_texts.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

std::optional<QString> FreightCount::validate(const QString& text, const RequestTexts& texts)
{
    using Key = RequestTexts::Key;
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!wholeNumber.match(trimmed).hasMatch())
        return texts[Key::integer];
    // Compared as digits, so that any length of number is judged without overflow.
    QString digits = trimmed;
    const bool negative = digits.startsWith(QLatin1Char('-'));
    // Sign and leading zeros go, so "+007" leaves "7" and passes, while "000" leaves nothing and
    // is refused as not positive.
    digits.remove(QRegularExpression(QStringLiteral("^[+-]?0*")));
    if (negative || digits.isEmpty())
        return texts[Key::positive];
    // With leading zeros gone, three digits mean at least 100.
    if (digits.size() > 2)
        return texts[Key::freights] + QStringLiteral(": 1–99");
    return std::nullopt;
}

QValidator* FreightCount::inputFormatter(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,2}$")), parent);
}
