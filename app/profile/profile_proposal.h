#pragma once

#include "core/string_map.h"
#include "entity_profile.h"
#include "profile_element.h"

// The change a profile page proposes: the editable addresses and contacts whose
// current texts differ from what was read, as the Profile element of a save.
// Current texts are trimmed; an address counts as changed when a trimmed text
// differs from the value as read (untrimmed), a contact when its trimmed name
// or a number's trimmed value or extension does.
class ProfileProposal {
public:
    // texts: the current text of every input key (see ProfileKeys).
    ProfileProposal(const EntityProfile& profile, const StringMap& texts) : profile(profile), texts(texts) {}

    ProfileElement element() const;
    // A Profile element with no changes.
    static ProfileElement emptyElement();

private:
    QString value(const QString& key) const { return texts.valueOr(key, QString()).trimmed(); }

    const EntityProfile& profile;
    const StringMap& texts;
};
