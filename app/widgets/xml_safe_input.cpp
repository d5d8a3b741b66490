#include "xml_safe_input.h"

#include "core/xml_characters.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <vector>

void XmlSafeInput::guard(QLineEdit* edit)
{
    auto* guard = new XmlSafeInput(edit);
    connect(edit, &QLineEdit::textEdited, guard, [edit](const QString& text) {
        if (XmlCharacters::allAllowed(text))
            return;
        // The cursor stays after the same kept characters.
        const int cursor = int(XmlCharacters::withoutForbidden(text.left(edit->cursorPosition())).size());
        edit->setText(XmlCharacters::withoutForbidden(text));
        edit->setCursorPosition(cursor);
        edit->setModified(true);
    });
}

void XmlSafeInput::guard(QPlainTextEdit* edit)
{
    auto* guard = new XmlSafeInput(edit);
    connect(edit, &QPlainTextEdit::textChanged, guard, [edit] {
        const QString text = edit->toPlainText();
        qsizetype forbidden = XmlCharacters::forbiddenAt(text);
        if (forbidden < 0)
            return;
        std::vector<qsizetype> positions;
        for (; forbidden >= 0; forbidden = XmlCharacters::forbiddenAt(text, forbidden + 1))
            positions.push_back(forbidden);
        // Each one goes from the end first, so the places before it hold; the
        // cursor and the undo history stay with the user's text.
        QTextCursor cursor(edit->document());
        cursor.beginEditBlock();
        for (auto at = positions.rbegin(); at != positions.rend(); ++at) {
            cursor.setPosition(int(*at));
            cursor.setPosition(int(*at) + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
    });
}
