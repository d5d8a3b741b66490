#include "typing_limit.h"

#include <QLineEdit>
#include <algorithm>
#include <limits>

TypingLimit::TypingLimit(QLineEdit* edit, int maxCharacters)
    : QObject(edit), edit(edit), limit(maxCharacters), accepted(edit->text())
{
    edit->setMaxLength(std::numeric_limits<int>::max());
    // A text set from code (not a user's edit) is taken as it is.
    // The line edit's own text, not the signal's: a change signal of the edit
    // that was just fitted can arrive after the fitted text was set.
    connect(edit, &QLineEdit::textChanged, this, [this] {
        if (!this->edit->isModified())
            accepted = this->edit->text();
    });
    connect(edit, &QLineEdit::textEdited, this, &TypingLimit::edited);
}

qsizetype TypingLimit::characters(const QString& text) { return text.toUcs4().size(); }

void TypingLimit::edited(const QString& text)
{
    const qsizetype allowed = std::max<qsizetype>(limit, characters(accepted));
    if (characters(text) <= allowed) {
        accepted = text;
        return;
    }
    // What the edit inserted lies between the parts it shares with the text
    // before it; its end is dropped until the whole fits.
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(text.size(), accepted.size());
    while (prefix < shorter && text.at(prefix) == accepted.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && text.at(text.size() - 1 - suffix) == accepted.at(accepted.size() - 1 - suffix))
        ++suffix;
    // Never split a surrogate pair at either edge.
    if (prefix > 0 && text.at(prefix - 1).isHighSurrogate())
        --prefix;
    if (suffix > 0 && text.at(text.size() - suffix).isLowSurrogate())
        --suffix;
    QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    const QString before = text.left(prefix);
    const QString after = text.right(suffix);
    const qsizetype room = allowed - characters(before) - characters(after);
    while (!inserted.isEmpty() && characters(inserted) > room) {
        const bool pair = inserted.size() >= 2 && inserted.back().isLowSurrogate()
            && inserted.at(inserted.size() - 2).isHighSurrogate();
        inserted.chop(pair ? 2 : 1);
    }
    const QString fitted = before + inserted + after;
    edit->setText(fitted);
    edit->setCursorPosition(int(before.size() + inserted.size()));
    accepted = fitted;
}
