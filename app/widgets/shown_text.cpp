/*
 * Makes display copies of outside text: direction controls go first, so they don't count towards
 * the limit, then the rest is shortened.
 */
#include "shown_text.h"

#include <QTextDocument>

bool ShownText::isDirectionControl(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

QString ShownText::of(const QString& outside, int limit)
{
    QString shown = outside;
    shown.removeIf(&ShownText::isDirectionControl);
    if (shown.size() <= limit)
        return shown;
    // One place is left for the ellipsis: limit 10 keeps 9 characters. At least one is taken even
    // when the limit is 1.
    qsizetype kept = std::max(limit - 1, 1);
    // A pair of surrogates is never cut in half.
    if (shown.at(kept - 1).isHighSurrogate())
        --kept;
    shown.truncate(kept);
    shown.append(QChar(0x2026));
    return shown;
}

QString ShownText::forButton(const QString& outside)
{
    // Doubled after shortening, so the cut can't split an escaped pair.
    return of(outside).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString ShownText::tooltip(const QString& outside)
{
    const QString shown = of(outside);
    return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal) : shown;
}
