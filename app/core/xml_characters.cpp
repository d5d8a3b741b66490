/*
 * Finds and removes what XML cannot carry: forbiddenAt scans for the next forbidden unit, and
 * withoutForbidden keeps the stretches between.
 */
#include "xml_characters.h"

qsizetype XmlCharacters::forbiddenAt(const QString& text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (unit.isSurrogate() || !isAllowed(unit.unicode()))
            return i;
    }
    return -1;
}

QString XmlCharacters::withoutForbidden(const QString& text)
{
    qsizetype forbidden = forbiddenAt(text);
    if (forbidden < 0)
        return text;
    QString kept;
    kept.reserve(text.size());
    // For a, U+0001, b the scan stops at 1: a is kept, the search resumes at 2 and b follows after
    // the loop.
    qsizetype start = 0;
    while (forbidden >= 0) {
        kept += QStringView(text).sliced(start, forbidden - start);
        start = forbidden + 1;
        forbidden = forbiddenAt(text, start);
    }
    kept += QStringView(text).sliced(start);
    return kept;
}
