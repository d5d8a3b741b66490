#pragma once

#include <QString>
#include <compare>
#include <optional>
#include <vector>

// A release number as the release feed and the package write it: one to four
// dot-separated runs of ASCII digits ("1.10.0"), compared one by one as
// numbers, a missing one counting as 0 ("1.2" is "1.2.0"). Anything else
// (signs, spaces, letters, "v1.2", "1.2-beta", leading zeros, empty runs,
// runs past nine digits, texts past maxLength) is not a version.
class ReleaseVersion {
public:
    static constexpr qsizetype maxLength = 32;

    static std::optional<ReleaseVersion> parse(const QString& text);

    // True when both texts are versions and candidate is the later one.
    static bool isNewer(const QString& candidate, const QString& own);

    // The version as read: ASCII digits and dots, at most maxLength characters.
    QString text() const { return written; }

    std::strong_ordering operator<=>(const ReleaseVersion& other) const;
    bool operator==(const ReleaseVersion& other) const { return (*this <=> other) == 0; }

private:
    ReleaseVersion() = default;

    std::vector<quint32> numbers;
    QString written;
};
