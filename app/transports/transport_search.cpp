/*
 * Tests a row against two substring filters that must both pass; each is trimmed first, so blanks
 * count as no filter.
 */
#include "transport_search.h"

#include <QRegularExpression>

bool matchesTransportIdentifiers(const StringMap& row, const QString& guide, const QString& number)
{
    // Only a leading hash goes: "# 42" becomes "42", and "#" alone becomes an empty filter.
    static const QRegularExpression leadingHash(QStringLiteral("^#\\s*"));
    const QString wantedNumber = number.trimmed().remove(leadingHash);
    const QString wantedGuide = guide.trimmed().toLower();
    if (!wantedNumber.isEmpty()
        && !row.valueOr(QStringLiteral("Agenda"), QString()).contains(wantedNumber, Qt::CaseSensitive))
        return false;
    if (wantedGuide.isEmpty())
        return true;
    return row.valueOr(QStringLiteral("Guia_Transporte"), QString()).toLower().contains(wantedGuide);
}
