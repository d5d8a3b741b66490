/*
 * Draws one question and its answer as two bubbles and turns clicks into signals for whoever holds
 * the view. The constructor builds the question, the waiting row and a hidden failure line;
 * update() then fills in titles, texts and states, and must run once before the view is complete.
 * The first update() with a finished answer calls buildAnswer(), and later ones only refresh what
 * it made. While an answer streams, setPartial() alone changes the text. The entry itself is not
 * kept: what the click handlers need is copied into them.
 */
#include "tavio_entry_view.h"

#include "widgets/theme.h"
#include "tavio_answer_body.h"
#include "tavio_bubble.h"
#include "widgets/material_icon.h"
#include "widgets/progress_ring.h"
#include "widgets/shown_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Key = TavioTexts::Key;

const QColor idleIcon{0x60, 0x78, 0x8E};

QLabel* selectableText(const QString& text, const QString& name)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// Both rating buttons pass through here at every update of a finished answer, so a changed rating
// also puts the other thumb back to idle.
void setIcon(QToolButton* button, MaterialIcon::Glyph glyph, bool active)
{
    button->setIcon(MaterialIcon::icon(glyph, active ? Theme::secondary : idleIcon, 20));
    button->setProperty("active", active);
}

} // namespace

TavioEntryView::TavioEntryView(const TavioEntry& entry, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);

    userBubble = new TavioBubble(QString(), true);
    userBubble->content()->addWidget(selectableText(entry.question, QStringLiteral("tavio-question-text")));
    auto* userActions = new QHBoxLayout;
    userActions->setSpacing(2);
    userActions->addStretch();
    copyQuestion = iconButton(QStringLiteral("tavio-copy-question"), MaterialIcon::copy);
    connect(copyQuestion, &QToolButton::clicked, this, [this, question = entry.question] { emit copyRequested(question); });
    userActions->addWidget(copyQuestion);
    edit = iconButton(QStringLiteral("tavio-edit"), MaterialIcon::edit);
    connect(edit, &QToolButton::clicked, this, &TavioEntryView::editRequested);
    userActions->addWidget(edit);
    userBubble->content()->addLayout(userActions);
    // inRow() puts the bubble into a new row widget, so the row goes into the layout, not the
    // bubble itself.
    layout->addWidget(userBubble->inRow());

    assistantBubble = new TavioBubble(QStringLiteral("Tavio"), false);
    pendingRow = new QWidget;
    auto* pending = new QHBoxLayout(pendingRow);
    pending->setContentsMargins(0, 0, 0, 0);
    pending->addWidget(new ProgressRing(16, 2), 0, Qt::AlignTop);
    // The growing answer is laid out anew many times a second; a selectable
    // label keeps a whole text document for that, a plain one only wraps
    // lines. The finished answer is selectable.
    partialLabel = new QLabel;
    partialLabel->setObjectName(QStringLiteral("tavio-partial"));
    partialLabel->setWordWrap(true);
    partialLabel->setTextFormat(Qt::PlainText);
    pending->addWidget(partialLabel, 1);
    assistantBubble->content()->addWidget(pendingRow);
    failedLabel = new QLabel;
    failedLabel->setTextFormat(Qt::PlainText);
    failedLabel->setObjectName(QStringLiteral("tavio-failed"));
    failedLabel->setWordWrap(true);
    failedLabel->setProperty("role", QStringLiteral("error"));
    failedLabel->hide();
    assistantBubble->content()->addWidget(failedLabel);
    layout->addWidget(assistantBubble->inRow());
}

QToolButton* TavioEntryView::iconButton(const QString& name, MaterialIcon::Glyph glyph)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setProperty("role", QStringLiteral("icon"));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    setIcon(button, glyph, false);
    return button;
}

// Needs entry.answer to hold a value, which update() checks before the call. The area goes in
// below the waiting row and the failure line, which stay in the bubble and are only hidden.
void TavioEntryView::buildAnswer(const TavioEntry& entry)
{
    answerArea = new QWidget;
    auto* column = new QVBoxLayout(answerArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    answerBody = new TavioAnswerBody(entry.answer->text);
    column->addWidget(answerBody);

    for (const TavioDocument& document : entry.answer->documents) {
        auto* button = new QToolButton;
        // The list grows at the end of each pass, so its size is this button's index:
        // tavio-document-0, then tavio-document-1.
        button->setObjectName(QStringLiteral("tavio-document-%1").arg(documentButtons.size()));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(MaterialIcon::icon(MaterialIcon::document, Theme::primary, 18));
        button->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 8px; padding: 6px 12px;"
                                             " color: %2; background: transparent; }")
                                  .arg(Theme::fieldOutline.name(), Theme::primary.name()));
        connect(button, &QToolButton::clicked, this, [this, document] { emit documentRequested(document); });
        column->addWidget(button, 0, Qt::AlignLeft);
        // Kept with its document so that update() can set the label again when the language
        // changes.
        documentButtons.append({button, document});
    }

    auto* actions = new QHBoxLayout;
    actions->setSpacing(2);
    copyAnswer = iconButton(QStringLiteral("tavio-copy-answer"), MaterialIcon::copy);
    // Copies the text as the entry holds it, including tags that the answer body leaves out of its
    // display.
    connect(copyAnswer, &QToolButton::clicked, this, [this, text = entry.answer->text] { emit copyRequested(text); });
    actions->addWidget(copyAnswer);
    like = iconButton(QStringLiteral("tavio-like"), MaterialIcon::thumbUp);
    connect(like, &QToolButton::clicked, this, [this] { emit rateRequested(true); });
    actions->addWidget(like);
    dislike = iconButton(QStringLiteral("tavio-dislike"), MaterialIcon::thumbDown);
    connect(dislike, &QToolButton::clicked, this, [this] { emit rateRequested(false); });
    actions->addWidget(dislike);
    ratingRing = new ProgressRing(16, 2);
    ratingRing->setObjectName(QStringLiteral("tavio-rating-ring"));
    ratingRing->hide();
    actions->addWidget(ratingRing);
    actions->addStretch();
    column->addLayout(actions);
    assistantBubble->content()->addWidget(answerArea);
}

// An empty text means nothing has arrived yet, and the waiting text stands in its place.
void TavioEntryView::setPartial(const QString& text, const TavioTexts& texts)
{
    partialLabel->setText(text.isEmpty() ? texts[Key::waiting] : ShownText::of(text, ShownText::proseBound));
}

// Three states exclude each other here: pending shows the waiting row, failed without pending
// shows the failure line, and only the rest reach the answer. busy locks editing alone; the rating
// buttons follow entry.rating, so they stay usable while another question is being answered.
void TavioEntryView::update(const TavioEntry& entry, const QString& userTitle, const TavioTexts& texts, bool busy)
{
    userBubble->setTitle(userTitle);
    copyQuestion->setToolTip(texts[Key::copy]);
    edit->setToolTip(texts[Key::edit]);
    edit->setEnabled(!busy);

    pendingRow->setVisible(entry.pending);
    setPartial(entry.partial, texts);
    failedLabel->setVisible(!entry.pending && entry.failed);
    failedLabel->setText(texts[Key::error]);
    // The answer's buttons and ring are null until buildAnswer() has run, so an unfinished or
    // failed entry must leave before they are touched.
    if (entry.pending || entry.failed || !entry.answer)
        return;

    // answerArea doubles as the mark that the answer was built; without the test each update would
    // add another copy.
    if (!answerArea)
        buildAnswer(entry);
    for (const auto& [button, document] : documentButtons)
        // A document's label is the assistant's text: a single "&" in it is shown, not taken as a shortcut.
        button->setText(document.label == TavioDocument::defaultLabel ? texts[Key::document]
                                                                       : ShownText::forButton(document.label));
    if (QTableWidget* table = answerBody->tableWidget())
        table->setAccessibleName(texts[Key::answerTable]);
    copyAnswer->setToolTip(texts[Key::copy]);
    like->setToolTip(texts[Key::like]);
    dislike->setToolTip(texts[Key::dislike]);
    // An empty liked equals neither true nor false, so an unrated answer leaves both thumbs idle;
    // liked = false lights only the second.
    setIcon(like, MaterialIcon::thumbUp, entry.liked == true);
    setIcon(dislike, MaterialIcon::thumbDown, entry.liked == false);
    like->setEnabled(!entry.rating);
    dislike->setEnabled(!entry.rating);
    ratingRing->setVisible(entry.rating);
}
