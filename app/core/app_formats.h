#pragma once

#include <QString>
#include <boost/multiprecision/cpp_int.hpp>
#include <memory>

// Money and number texts in the locale of a language code (RequestTexts::localeOf).
// Number symbols, the decimal pattern and the currency pattern come from ICU's CLDR
// data for that locale; the grouping of money amounts is done here, because money
// groups every three digits always, while some locales' own patterns (pt_PT, es_ES)
// leave four-digit numbers ungrouped.
//
// When ICU cannot provide a locale's data the formats fall back to ASCII symbols
// ("." decimal, "," grouping, "-" minus, "€1.00" currency layout) instead of failing.
// The ICU data of a locale is read once per process and shared by every instance.
class AppFormats {
public:
    // A decimal number format of the locale: its CLDR decimal pattern, grouping and
    // symbols. Plain (from decimal()) it shows up to three fraction digits, as the
    // pattern says; fractionDigits() fixes the count. Halves round away from zero,
    // like money, and a value that rounds to zero shows no minus sign. Immutable and
    // cheap to copy.
    class Decimal {
    public:
        QString format(double value) const;
        // An exact decimal text: an optional sign, digits and an optional "." with
        // more digits ("1234.5", "-0.125", "+7", ".5"), of any length. Anything else
        // raises FormatError.
        QString format(const QString& decimalText) const;
        // The same format with exactly `decimals` fraction digits (clamped to 0–999).
        Decimal fractionDigits(int decimals) const;

    private:
        friend class AppFormats;
        struct Data; // the ICU formatter, in the source file
        explicit Decimal(std::shared_ptr<const Data> data) : data(std::move(data)) {}
        std::shared_ptr<const Data> data;
    };

    explicit AppFormats(QString lingua);

    // The locale of lingua with an underscore, e.g. "pt_PT", "en_GB".
    QString locale() const;

    // The locale's decimal number format.
    Decimal decimal() const;

    // A non-negative whole number of cents of any size: the locale's minus sign when
    // negative, the integer part grouped by threes with the locale's grouping
    // separator, the locale's decimal separator and two digits of cents. Only
    // `negative` gives the sign; a negative amount is read by its magnitude.
    QString cents(const boost::multiprecision::cpp_int& amount, bool negative = false) const;

    // cents(amount) placed where the locale's currency format puts the figure of
    // €1.00 (or of −€1.00 when negative), so the symbol, the spacing and the sign
    // stand where the locale wants them: "€1,234.56" (en_GB), "1 234,56 €" (pt_PT).
    QString euros(const boost::multiprecision::cpp_int& amount, bool negative = false) const;

    // value in the locale's decimal pattern with exactly `decimals` fraction digits.
    QString number(int decimals, double value) const;
    // The same for an exact decimal text (see Decimal::format).
    QString number(int decimals, const QString& decimalText) const;

private:
    struct Symbols; // the locale's ICU data, in the source file
    QString lingua;
    std::shared_ptr<const Symbols> symbols;
};
