/*
 * Keeps a plain-text editor as tall as its wrapped text and turns Enter into a signal instead of a
 * line break. Edits and resizes both lead to fitHeight, which counts the laid-out lines and fixes
 * the height.
 */
#include "tavio_question_field.h"
#include "widgets/xml_safe_input.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

TavioQuestionField::TavioQuestionField(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("tavio-question"));
    XmlSafeInput::guard(this);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QPlainTextEdit::textChanged, this, &TavioQuestionField::fitHeight);
    fitHeight();
}

void TavioQuestionField::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & Qt::ShiftModifier)) {
        emit submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TavioQuestionField::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width can rewrap the text, so the lines are counted again once the base class has
    // handled the resize.
    fitHeight();
}

void TavioQuestionField::fitHeight()
{
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = std::clamp(lines, 1, maxLines);
    const int margins = contentsMargins().top() + contentsMargins().bottom()
        + int(document()->documentMargin() * 2);
    const int height = lines * fontMetrics().lineSpacing() + margins + 4;
    // A changed height brings another resizeEvent and so another call here; the comparison ends
    // that loop.
    if (height != this->height())
        setFixedHeight(height);
}
