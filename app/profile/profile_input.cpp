/*
 * Lays out a caption, a line edit and a hidden message, and checks the text on request. Typing is
 * limited as it happens, while a text set by code is judged only in validate(). Whether the user
 * can type depends on both the item's own flag and the page's state.
 */
#include "profile_input.h"

#include "widgets/typing_limit.h"
#include "widgets/xml_safe_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ProfileInput::ProfileInput(const QString& key, const QString& label, int maxLength, bool itemEditable,
                           Qt::InputMethodHints keyboard, bool required, QWidget* parent)
    : QWidget(parent), maxLength(maxLength), editableItem(itemEditable), required(required)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);

    caption = new QLabel(label);
    // Plain text keeps Qt from guessing at rich text, so a label containing markup characters
    // appears as written.
    caption->setTextFormat(Qt::PlainText);
    caption->setProperty("role", QStringLiteral("fieldLabel"));
    layout->addWidget(caption);

    line = new QLineEdit;
    line->setObjectName(key);
    line->setAccessibleName(label);
    line->setInputMethodHints(keyboard);
    // Read values of any length are kept whole; only typing is limited.
    new TypingLimit(line, maxLength);
    XmlSafeInput::guard(line);
    caption->setBuddy(line);
    layout->addWidget(line);

    message = new QLabel;
    message->setTextFormat(Qt::PlainText);
    message->setObjectName(key + QStringLiteral("-error"));
    message->setProperty("role", QStringLiteral("error"));
    message->setWordWrap(true);
    message->hide();
    layout->addWidget(message);

    // The text as it stands: a typing limit may have fitted it after the change.
    connect(line, &QLineEdit::textChanged, this, [this] { emit textChanged(line->text()); });
    // The input starts read-only and stays so until the page calls setPageEditable(true).
    setPageEditable(false);
}

// QLineEdit reports textChanged for changes made by code as well, so listeners also hear about
// values being filled in.
void ProfileInput::setText(const QString& text) { line->setText(text); }

QString ProfileInput::text() const { return line->text(); }

void ProfileInput::setPageEditable(bool editable) { line->setReadOnly(!editableItem || !editable); }

bool ProfileInput::validate(const QString& invalidText)
{
    // An item that isn't editable passes whatever it holds, as the user couldn't correct it. With
    // a maxLength of 5, an editable value of 8 characters fails; spaces alone fail only if
    // required. The length is counted untrimmed.
    const QString text = line->text();
    const bool valid = !editableItem
        || !((required && text.trimmed().isEmpty()) || TypingLimit::characters(text) > maxLength);
    message->setText(valid ? QString() : invalidText);
    message->setVisible(!valid);
    return valid;
}
