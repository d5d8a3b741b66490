/*
 * Shows a window-modal dialog with a small text box and gives its text back to a coroutine. ask()
 * builds the dialog, opens it and waits for finished while the event loop keeps running; meanwhile
 * textChanged runs keepWithinLimit() after each edit. Cancel rejects and yields no value, Save
 * accepts and yields the text, which may be empty, so a caller can tell the two apart.
 */
#include "tavio_comment_dialog.h"
#include "widgets/xml_safe_input.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using Key = TavioTexts::Key;

TavioCommentDialog::TavioCommentDialog(const TavioTexts& texts, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("tavio-comment-dialog"));
    setWindowTitle(texts[Key::comment]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    auto* title = new QLabel(texts[Key::comment]);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    title->setWordWrap(true);
    layout->addWidget(title);

    text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("tavio-comment"));
    XmlSafeInput::guard(text);
    // Tab leaves the box for the buttons instead of typing a tab character.
    text->setTabChangesFocus(true);
    text->setFixedHeight(4 * text->fontMetrics().lineSpacing() + 16);
    text->setMinimumWidth(380);
    connect(text, &QPlainTextEdit::textChanged, this, &TavioCommentDialog::keepWithinLimit);
    layout->addWidget(text);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(texts[Key::cancel]);
    cancel->setObjectName(QStringLiteral("tavio-comment-cancel"));
    cancel->setFlat(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* save = new QPushButton(texts[Key::save]);
    save->setObjectName(QStringLiteral("tavio-comment-save"));
    save->setProperty("role", QStringLiteral("filled"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    text->setFocus();
}

void TavioCommentDialog::keepWithinLimit()
{
    const QString current = text->toPlainText();
    if (current.size() <= maxLength)
        return;
    // The limit counts UTF-16 units: with a pair at indexes 1999 and 2000, at(1999) is its first
    // half, so keep drops from 2000 to 1999 and the pair goes whole.
    qsizetype keep = maxLength;
    // Never leave half of a surrogate pair.
    if (current.at(keep - 1).isHighSurrogate())
        --keep;
    // setPlainText would emit textChanged and enter this method again; it also puts the cursor at
    // the start, hence the move to the end.
    const QSignalBlocker quiet(text);
    text->setPlainText(current.left(keep));
    text->moveCursor(QTextCursor::End);
}

QCoro::Task<std::optional<QString>> TavioCommentDialog::ask(QWidget* parent, TavioTexts texts)
{
    // Deleted here, not on close, so that the text can still be read once it closed.
    QPointer<TavioCommentDialog> dialog = new TavioCommentDialog(texts, parent ? parent->window() : nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    dialog->text->setFocus();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // A parent window owns the dialog, so it may be gone after the wait; the QPointer then reads
    // null.
    if (!dialog)
        co_return std::nullopt;
    const QString written = dialog->text->toPlainText();
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return written;
}
