#include "text_table.h"

#include "service/soap_client.h"

namespace TextTable {

QString listKey(const QString& lingua)
{
    const QString key = CustomerSoap::languageCode(lingua);
    if (key == QLatin1String("US"))
        return QStringLiteral("GB");
    if (key == QLatin1String("BR"))
        return QStringLiteral("PT");
    return key;
}

std::size_t rowIndex(const QString& key)
{
    for (std::size_t i = 0; i < languageCount; ++i) {
        if (key == text(languageKeys[i]))
            return i;
    }
    return 0;
}

QString single(const SingleEntry* entries, std::size_t count, const QString& lingua, std::string_view fallback)
{
    const QString key = CustomerSoap::languageCode(lingua);
    for (std::size_t i = 0; i < count; ++i) {
        if (key == text(entries[i].language))
            return text(entries[i].text);
    }
    return text(fallback);
}

} // namespace TextTable
