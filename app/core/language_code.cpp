/*
 * Evens out separator and case first, then tests the special tags before the general cut at the
 * first hyphen; in the other order "es_CA" would end as "ES" instead of "CA".
 */
#include "language_code.h"

QString LanguageCode::of(const QString& text)
{
    const QString code = QString(text).replace(QLatin1Char('_'), QLatin1Char('-')).toUpper();
    if (code.startsWith(QLatin1String("EN")))
        return code.contains(QLatin1String("US")) ? QStringLiteral("US") : QStringLiteral("GB");
    if (code == QLatin1String("ES-CA") || code.startsWith(QLatin1String("CA")))
        return QStringLiteral("CA");
    // "ES-GA" counts as Galician, while a bare "GA" falls through and stays "GA".
    if (code == QLatin1String("ES-GL") || code == QLatin1String("ES-GA") || code.startsWith(QLatin1String("GL")))
        return QStringLiteral("GL");
    if (code == QLatin1String("EK") || code == QLatin1String("ES-EK") || code.startsWith(QLatin1String("EU")))
        return QStringLiteral("EU");
    if (code.isEmpty())
        return QStringLiteral("PT");
    // "fr_CA" arrives as "FR-CA" and leaves as "FR"; a code without a hyphen is returned whole.
    return code.section(QLatin1Char('-'), 0, 0);
}
