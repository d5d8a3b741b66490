/*
 * Reads dotted release numbers strictly and orders them number by number. parse() gives nothing
 * unless every piece passes its checks, and isNewer() runs both texts through it before
 * operator<=> compares them.
 */
#include "release_version.h"

#include <QStringList>
#include <algorithm>

namespace {

constexpr qsizetype mostNumbers = 4;
constexpr qsizetype mostDigits = 9; // fits a 32-bit number

} // namespace

std::optional<ReleaseVersion> ReleaseVersion::parse(const QString& text)
{
    if (text.isEmpty() || text.size() > maxLength)
        return std::nullopt;
    // split() keeps empty pieces, so "1..2" and "1." each yield one and fail below.
    const QStringList pieces = text.split(QLatin1Char('.'));
    if (pieces.size() > mostNumbers)
        return std::nullopt;
    ReleaseVersion version;
    for (const QString& piece : pieces) {
        if (piece.isEmpty() || piece.size() > mostDigits)
            return std::nullopt;
        // "01" could be read as 1 or as a typing slip; neither is guessed.
        if (piece.size() > 1 && piece.front() == QLatin1Char('0'))
            return std::nullopt;
        quint32 value = 0;
        for (const QChar c : piece) {
            // QChar::isDigit would take Arabic-Indic and other digits.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            // Nine digits reach at most 999999999, so a quint32 cannot wrap here.
            value = value * 10 + quint32(c.unicode() - u'0');
        }
        version.numbers.push_back(value);
    }
    version.written = text;
    return version;
}

bool ReleaseVersion::isNewer(const QString& candidate, const QString& own)
{
    const auto offered = parse(candidate);
    const auto installed = parse(own);
    return offered && installed && *offered > *installed;
}

std::strong_ordering ReleaseVersion::operator<=>(const ReleaseVersion& other) const
{
    // Goes as far as the longer version: "1.2" against "1.2.1" compares 0 with 1 in third place
    // and is less.
    const std::size_t length = std::max(numbers.size(), other.numbers.size());
    for (std::size_t i = 0; i < length; ++i) {
        const quint32 mine = i < numbers.size() ? numbers[i] : 0;
        const quint32 theirs = i < other.numbers.size() ? other.numbers[i] : 0;
        if (mine != theirs)
            return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}
