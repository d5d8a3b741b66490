#pragma once

#include "call_context.h"

#include <functional>
#include <map>
#include <string>

// The answer to one HTTP request.
struct HttpAnswer {
    int status = 200;
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
};

// The platform's actions by name.
class ActionTable {
public:
    using Handler = std::function<HttpAnswer(const CallContext&)>;

    // needsSession: the call must carry an open session (all but the sign-ins).
    void add(const std::string& action, Handler handler, bool needsSession = true)
    {
        handlers[action] = Entry{std::move(handler), needsSession};
    }

    struct Entry {
        Handler handler;
        bool needsSession = true;
    };

    const Entry* find(const std::string& action) const
    {
        const auto found = handlers.find(action);
        return found == handlers.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Entry> handlers;
};

// An answer holding the given result elements.
inline HttpAnswer xmlAnswer(const std::string& envelope) { return HttpAnswer{200, "text/xml; charset=utf-8", envelope}; }
