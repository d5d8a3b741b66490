#include "xml_characters.h"

bool XmlCharacters::allAllowed(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (unit.isSurrogate() || !isAllowed(unit.unicode()))
            return false;
    }
    return true;
}

QString XmlCharacters::withoutForbidden(const QString& text)
{
    if (allAllowed(text))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += unit;
            kept += text.at(++i);
        } else if (!unit.isSurrogate() && isAllowed(unit.unicode())) {
            kept += unit;
        }
    }
    return kept;
}
