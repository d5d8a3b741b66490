#pragma once

#include "core/string_map.h"

#include <QString>
#include <optional>

// The section a user left the shell on (signing out or quitting), kept in the
// preferences per user, so that their next sign-in opens it again. The user
// is the e-mail of the session record; another user has a key of their own
// and starts on the usual first section.
class SectionMemory {
public:
    // "section/<e-mail>": the e-mail in lower case and percent-encoded, so that
    // no slash or backslash of it makes a settings group and any text makes
    // one key. None for a record without an e-mail.
    static std::optional<QString> key(const StringMap& session);

    // Whether a section can be opened at sign-in: a section page (0 to the
    // shell's last section) and not a page shown on top (settings, help).
    static bool restorable(int section);

    // The remembered section of that user, or none (nothing stored, or a value
    // that is not a restorable section).
    static std::optional<int> recall(const StringMap& session);
    // Stores the section for that user. Never raises: a settings store that
    // cannot be written only means the next sign-in starts on the first section.
    static void remember(const StringMap& session, int section);
};
