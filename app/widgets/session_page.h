#pragma once

#include "core/string_map.h"

#include <functional>

// A section page that follows a new session record (a language change) by
// itself, keeping what the user entered, instead of being rebuilt by the shell.
class SessionPage {
public:
    virtual ~SessionPage() = default;
    virtual void setSession(const StringMap& session) = 0;

protected:
    // What a page does with a new record: keeps it in `kept` and, when its
    // "Lingua" differs from the one kept before, relabels the page and reads
    // its data again in the new language. Answers whether the language changed.
    static bool followSession(StringMap& kept, const StringMap& next, const std::function<void()>& relabel,
                              const std::function<void()>& readAgain)
    {
        const QString lingua = QStringLiteral("Lingua");
        const bool languageChanged = next.value(lingua) != kept.value(lingua);
        kept = next;
        if (!languageChanged)
            return false;
        relabel();
        readAgain();
        return true;
    }
};
