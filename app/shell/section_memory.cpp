#include "section_memory.h"

#include "platform/platform.h"
#include "shell.h"

#include <QUrl>

std::optional<QString> SectionMemory::key(const StringMap& session)
{
    const QString email = session.valueOr(QStringLiteral("Email"), QString()).trimmed().toLower();
    if (email.isEmpty())
        return std::nullopt;
    // '@' and '+' stay readable; everything else outside letters, digits and
    // "-._~" (a slash, a backslash, spaces, non-ASCII) is percent-encoded.
    return QStringLiteral("section/") + QString::fromLatin1(QUrl::toPercentEncoding(email, "@+"));
}

bool SectionMemory::restorable(int section)
{
    return section >= 0 && section <= Shell::lastSection && section != Shell::settingsSection
        && section != Shell::helpSection;
}

std::optional<int> SectionMemory::recall(const StringMap& session)
{
    const auto name = key(session);
    if (!name)
        return std::nullopt;
    std::optional<QString> stored;
    try {
        stored = Platform::preferences().string(*name);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!stored)
        return std::nullopt;
    bool ok = false;
    const int section = stored->trimmed().toInt(&ok);
    if (!ok || !restorable(section))
        return std::nullopt;
    return section;
}

void SectionMemory::remember(const StringMap& session, int section)
{
    const auto name = key(session);
    if (!name || !restorable(section))
        return;
    try {
        Platform::preferences().setString(*name, QString::number(section));
    } catch (...) {
        // A read-only or full settings folder: the next sign-in starts on the first section.
    }
}
