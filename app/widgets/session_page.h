#pragma once

#include "core/string_map.h"

// A section page that follows a new session record (a language change) by
// itself, keeping what the user entered, instead of being rebuilt by the shell.
class SessionPage {
public:
    virtual ~SessionPage() = default;
    virtual void setSession(const StringMap& session) = 0;
};
