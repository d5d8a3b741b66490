#pragma once

#include "core/client_texts.h"
#include "core/string_map.h"

#include <vector>

// The rules of one customer request row: its status word, whether the drafts
// or the confirmed view shows it, and which actions it offers.
class RequestRows {
public:
    enum class Action { continueDraft, cancel, view };

    // Agenda is a whole number of at least 1; absent or unparseable counts as 0.
    static bool hasTransport(const StringMap& row);
    // Rejected, registered (validated or with a transport), draft or requested.
    static ClientTexts::Key statusKey(const StringMap& row);
    // Drafts view: drafts only. Confirmed view: submitted and not rejected.
    static bool inView(const StringMap& row, bool showDrafts);
    // Continue and cancel for a draft in the drafts view, otherwise the detail
    // of its transport when it has one, otherwise nothing.
    static std::vector<Action> actions(const StringMap& row, bool showDrafts);
    // The tooltip key of an action.
    static ClientTexts::Key labelKey(Action action);
};
