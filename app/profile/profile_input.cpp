#include "profile_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

ProfileInput::ProfileInput(const QString& key, const QString& label, int maxLength, bool itemEditable,
                           Qt::InputMethodHints keyboard, bool required, QWidget* parent)
    : QWidget(parent), maxLength(maxLength), editableItem(itemEditable), required(required)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);

    caption = new QLabel(label);
    caption->setProperty("role", QStringLiteral("fieldLabel"));
    layout->addWidget(caption);

    line = new QLineEdit;
    line->setObjectName(key);
    line->setAccessibleName(label);
    line->setInputMethodHints(keyboard);
    // Read values of any length are kept whole; typing is limited in typed().
    line->setMaxLength(std::numeric_limits<int>::max());
    caption->setBuddy(line);
    layout->addWidget(line);

    message = new QLabel;
    message->setObjectName(key + QStringLiteral("-error"));
    message->setProperty("role", QStringLiteral("error"));
    message->setWordWrap(true);
    message->hide();
    layout->addWidget(message);

    connect(line, &QLineEdit::textEdited, this, &ProfileInput::typed);
    setPageEditable(false);
}

qsizetype ProfileInput::characters(const QString& text) { return text.toUcs4().size(); }

void ProfileInput::setText(const QString& text)
{
    accepted = text;
    line->setText(text);
}

QString ProfileInput::text() const { return line->text(); }

void ProfileInput::typed(const QString& text)
{
    // QLineEdit's own limit would also cut a longer value that was read, so the
    // limit is applied to typing only: an edit that grows the text past it is undone.
    if (characters(text) > maxLength && characters(text) > characters(accepted)) {
        const int cursor = line->cursorPosition() - int(text.size() - accepted.size());
        line->setText(accepted);
        line->setCursorPosition(std::max(0, cursor));
        return;
    }
    accepted = text;
    emit textChanged(text);
}

void ProfileInput::setPageEditable(bool editable) { line->setReadOnly(!editableItem || !editable); }

bool ProfileInput::validate(const QString& invalidText)
{
    const QString text = line->text();
    const bool valid = !editableItem
        || !((required && text.trimmed().isEmpty()) || characters(text) > maxLength);
    message->setText(valid ? QString() : invalidText);
    message->setVisible(!valid);
    return valid;
}
