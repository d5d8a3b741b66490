#include "xml_safe_input.h"

#include "core/xml_characters.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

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
        if (XmlCharacters::allAllowed(text))
            return;
        // Each forbidden character goes in its own edit step, so the cursor and
        // the undo history stay with the user's text.
        QTextCursor cursor(edit->document());
        cursor.beginEditBlock();
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            const QChar unit = text.at(i);
            const bool pairEnd = unit.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate();
            if (pairEnd) {
                --i;
                continue;
            }
            if (!unit.isSurrogate() && XmlCharacters::isAllowed(unit.unicode()))
                continue;
            cursor.setPosition(int(i));
            cursor.setPosition(int(i) + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
    });
}
