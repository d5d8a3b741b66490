/*
 * Turns numbers and money amounts into text by a locale's conventions, with ICU supplying symbols
 * and patterns. The constructor resolves the language code to a locale and takes a shared,
 * read-only Symbols record, which is read from ICU on first use and then cached. Money is computed
 * with integers and assembled digit by digit from those symbols, while other numbers go through
 * the ICU formatter held in Decimal::Data. An ICU failure falls back to preset text, whereas
 * decimal text of the wrong form raises FormatError.
 */
#include "app_formats.h"

#include "format_error.h"
#include "request_texts.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

using boost::multiprecision::cpp_int;

struct AppFormats::Decimal::Data {
    icu::number::LocalizedNumberFormatter formatter;
    int fallbackDecimals = 3; // fraction digits of the ASCII text when ICU fails
};

// Everything AppFormats takes from ICU for one locale, read once.
struct AppFormats::Symbols {
    QString decimal = QStringLiteral(".");
    QString group = QStringLiteral(",");
    QString minus = QStringLiteral("-");
    // The locale's currency format of €1.00 (index 0) and −€1.00 (index 1), split
    // around the figure "1.00" / "1,00".
    QString euroPrefix[2] = {QStringLiteral("€"), QStringLiteral("-€")};
    // Empty by default, which matches the fallback prefixes: the symbol stands before the figure
    // and nothing follows it.
    QString euroSuffix[2];
    std::shared_ptr<const Decimal::Data> decimalFormat;

    static std::shared_ptr<const Symbols> of(const QString& localeName);
    static std::shared_ptr<const Symbols> read(const QString& localeName);
};

namespace {

QString fromIcu(const icu::UnicodeString& text)
{
    // ICU's buffer need not end in a NUL, so the length has to go with it.
    return QString::fromUtf16(text.getBuffer(), text.length());
}

// "1.00" or "1,00", the figure of one euro in a currency format.
const QRegularExpression& oneEuroFigure()
{
    static const QRegularExpression figure(QStringLiteral("1[.,]00"));
    return figure;
}

// The ASCII text ICU's formatDecimal accepts for a decimal text of the form
// described in the header, or an empty string when the text has another form.
std::string decimalDigits(const QString& text)
{
    // Sign, whole part and fraction are all optional here, so "", "-" and "." match as well; the
    // check that both captures are empty turns those away.
    static const QRegularExpression form(QStringLiteral(R"(^([+-]?)([0-9]*)(?:\.([0-9]*))?$)"));
    const auto match = form.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return {};
    // Normalises what the pattern lets through: "+7" becomes "7", "-.5" becomes "-0.5" and "5."
    // becomes "5".
    QString digits = match.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    digits += whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!fraction.isEmpty())
        digits += QLatin1Char('.') + fraction;
    return digits.toStdString();
}

} // namespace

// The lock is held while read() runs, so threads asking for the same new locale wait for one
// reading instead of each doing their own. Entries are not removed, and a null entry left by an
// exception in read() is filled by the next call.
std::shared_ptr<const AppFormats::Symbols> AppFormats::Symbols::of(const QString& localeName)
{
    static std::mutex mutex;
    static std::map<QString, std::shared_ptr<const Symbols>> byLocale;
    const std::lock_guard lock(mutex);
    auto& symbols = byLocale[localeName];
    if (!symbols)
        symbols = read(localeName);
    return symbols;
}

std::shared_ptr<const AppFormats::Symbols> AppFormats::Symbols::read(const QString& localeName)
{
    // Starts with the fallback values; each ICU step below replaces only what it obtained, so one
    // failed step does not spoil the others.
    auto symbols = std::make_shared<Symbols>();
    const icu::Locale locale(localeName.toLatin1().constData());

    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols icuSymbols(locale, status);
    if (U_SUCCESS(status)) {
        const auto symbol = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol which, QString& into) {
            const QString text = fromIcu(icuSymbols.getConstSymbol(which));
            if (!text.isEmpty())
                into = text;
        };
        symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol, symbols->decimal);
        symbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, symbols->group);
        symbol(icu::DecimalFormatSymbols::kMinusSignSymbol, symbols->minus);
    }

    // The currency layout: where the locale puts symbol, spacing and sign around the
    // figure of one euro. A layout without a recognisable figure keeps the fallback.
    status = U_ZERO_ERROR;
    const icu::CurrencyUnit euro(u"EUR", status);
    if (U_SUCCESS(status)) {
        const auto currency = icu::number::NumberFormatter::withLocale(locale).unit(euro).precision(
            icu::number::Precision::fixedFraction(2));
        for (int negative = 0; negative < 2; ++negative) {
            // ICU functions return at once when handed a failure code, so the status is cleared
            // for each layout; otherwise a failed positive layout would also cost the negative
            // one.
            status = U_ZERO_ERROR;
            const QString one = fromIcu(currency.formatInt(negative ? -1 : 1, status).toString(status));
            const auto figure = oneEuroFigure().match(one);
            if (U_SUCCESS(status) && figure.hasMatch()) {
                // Cuts the sample text around its figure: "-1,00 €" gives the prefix "-" and the
                // suffix " €", and "€1.00" gives the prefix "€" and an empty suffix.
                symbols->euroPrefix[negative] = one.left(figure.capturedStart());
                symbols->euroSuffix[negative] = one.mid(figure.capturedEnd());
            }
        }
    }

    // NumberFormatter takes grouping, symbols and affixes from the locale but not the
    // fraction digits of its decimal pattern ("#,##0.###" allows three); read those
    // from the pattern itself.
    int minFraction = 0;
    int maxFraction = 3;
    status = U_ZERO_ERROR;
    const std::unique_ptr<icu::NumberFormat> pattern(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
    if (U_SUCCESS(status) && pattern) {
        minFraction = pattern->getMinimumFractionDigits();
        maxFraction = pattern->getMaximumFractionDigits();
    }
    // Half-up works on the magnitude, so with three digits -0.0005 becomes -0.001, while -0.0004
    // rounds to zero and loses its sign through UNUM_SIGN_NEGATIVE. maxFraction is stored too, as
    // the digit count for the fallback text.
    symbols->decimalFormat = std::make_shared<const Decimal::Data>(Decimal::Data{
        icu::number::NumberFormatter::withLocale(locale)
            .precision(icu::number::Precision::minMaxFraction(minFraction, maxFraction))
            .roundingMode(UNUM_ROUND_HALFUP)
            .sign(UNUM_SIGN_NEGATIVE),
        maxFraction});
    return symbols;
}

QString AppFormats::Decimal::format(double value) const
{
    UErrorCode status = U_ZERO_ERROR;
    const QString text = fromIcu(data->formatter.formatDouble(value, status).toString(status));
    if (U_SUCCESS(status))
        return text;
    // The fallback has no grouping and pads to the full count: with three decimals 1.5 becomes
    // "1.500".
    return QString::number(value, 'f', data->fallbackDecimals);
}

QString AppFormats::Decimal::format(const QString& decimalText) const
{
    // The number stays text all the way into ICU, so long values keep digits that a double would
    // lose.
    const std::string digits = decimalDigits(decimalText);
    if (digits.empty())
        throw FormatError(QStringLiteral("Invalid decimal number"));
    UErrorCode status = U_ZERO_ERROR;
    const QString text = fromIcu(
        data->formatter.formatDecimal(icu::StringPiece(digits.data(), int32_t(digits.size())), status)
            .toString(status));
    // The fallback is the normalised input itself, neither rounded nor padded to the format's
    // fraction digits.
    return U_SUCCESS(status) ? text : QString::fromStdString(digits);
}

// ICU formatters are immutable and precision() returns a changed copy, so the formatter shared by
// the whole locale stays as it was; rounding mode, sign rule and symbols carry over. The clamp
// keeps the count within the range ICU accepts.
AppFormats::Decimal AppFormats::Decimal::fractionDigits(int decimals) const
{
    decimals = std::clamp(decimals, 0, 999);
    return Decimal(std::make_shared<const Data>(
        Data{data->formatter.precision(icu::number::Precision::fixedFraction(decimals)), decimals}));
}

// locale() reads the member lingua, so lingua must stay declared before symbols in the class:
// members are initialised in declaration order.
AppFormats::AppFormats(QString lingua)
    : lingua(std::move(lingua)), symbols(Symbols::of(locale()))
{
}

QString AppFormats::locale() const
{
    return RequestTexts::localeOf(lingua).name();
}

AppFormats::Decimal AppFormats::decimal() const
{
    return Decimal(symbols->decimalFormat);
}

QString AppFormats::cents(const cpp_int& amount, bool negative) const
{
    const cpp_int magnitude = abs(amount);
    const std::string whole = cpp_int(magnitude / 100).str();
    const unsigned rest = cpp_int(magnitude % 100).convert_to<unsigned>();

    QString text;
    text.reserve(qsizetype(whole.size() * 2 + 4));
    if (negative)
        text += symbols->minus;
    // pt_PT's own pattern drops grouping for four digits; money always groups.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits left, itself
        // included. For 123456 cents the whole part is "1234": at i = 1 three digits are left,
        // giving "1,234" and then ".56" with en_GB symbols. The i > 0 test keeps "123" from
        // starting with a separator.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            text += symbols->group;
        text += QLatin1Char(whole[i]);
    }
    text += symbols->decimal;
    // The two digits are written one by one, so 5 cents come out as "05".
    text += QLatin1Char(char('0' + rest / 10));
    text += QLatin1Char(char('0' + rest % 10));
    return text;
}

QString AppFormats::euros(const cpp_int& amount, bool negative) const
{
    const int layout = negative ? 1 : 0;
    // cents() is called without the sign, because the negative layout already carries it; passing
    // it on would show it twice.
    return symbols->euroPrefix[layout] + cents(amount) + symbols->euroSuffix[layout];
}

QString AppFormats::number(int decimals, double value) const
{
    return decimal().fractionDigits(decimals).format(value);
}

QString AppFormats::number(int decimals, const QString& decimalText) const
{
    return decimal().fractionDigits(decimals).format(decimalText);
}
