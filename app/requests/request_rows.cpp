/*
 * Classifies one request row purely from its text values and keeps no state. Status, view and
 * actions rest on hasTransport and on isDraft and flag from the client service, so a change to how
 * Agenda or a flag is read can shift several of them at once.
 */
#include "request_rows.h"

#include "service/client_service.h"

#include <QRegularExpression>

namespace {

using Key = ClientTexts::Key;

bool flagged(const StringMap& row, const char* name) { return flag(row.value(QString::fromLatin1(name))); }

} // namespace

bool RequestRows::hasTransport(const StringMap& row)
{
    // The same reading of a number as isDraft: digits with an optional sign,
    // nothing around them, of any length.
    static const QRegularExpression whole(QStringLiteral("\\A\\+?[0-9]+\\z"));
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    const auto agenda = row.value(QStringLiteral("Agenda"));
    // Checked as text, so no length can overflow: "+007" counts, "000" and "-5" do not.
    return agenda && whole.match(*agenda).hasMatch() && agenda->contains(nonZero);
}

ClientTexts::Key RequestRows::statusKey(const StringMap& row)
{
    // The order decides: a rejected row stays rejected even when it is also validated or has a
    // transport.
    if (flagged(row, "Rejeitado"))
        return Key::rejected;
    if (flagged(row, "Validado") || hasTransport(row))
        return Key::registered;
    if (isDraft(row))
        return Key::draft;
    // Reached with only Marcado set, for example, or with an Agenda of "-5", which is neither a
    // transport nor a draft.
    return Key::required;
}

bool RequestRows::inView(const StringMap& row, bool showDrafts)
{
    if (showDrafts)
        return isDraft(row);
    return flagged(row, "Marcado") && !flagged(row, "Rejeitado");
}

std::vector<RequestRows::Action> RequestRows::actions(const StringMap& row, bool showDrafts)
{
    if (showDrafts && isDraft(row))
        return {Action::continueDraft, Action::cancel};
    if (hasTransport(row))
        return {Action::view};
    return {};
}

ClientTexts::Key RequestRows::labelKey(Action action)
{
    switch (action) {
    case Action::continueDraft:
        return Key::continue_;
    case Action::cancel:
        return Key::cancelDraft;
    case Action::view:
        break;
    }
    return Key::view;
}
