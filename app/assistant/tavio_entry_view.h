#pragma once

#include "tavio_document.h"
#include "tavio_entry.h"
#include "tavio_texts.h"
#include "widgets/material_icon.h"

#include <QWidget>

class ProgressRing;
class QLabel;
class QToolButton;
class TavioAnswerBody;
class QVBoxLayout;
class TavioBubble;

// One question and its answer in the conversation: the user's bubble (the
// question, copy, edit) and the assistant's (progress, the failure text, or the
// answer with its documents, copy and the two rating buttons).
class TavioEntryView : public QWidget {
    Q_OBJECT

public:
    TavioEntryView(const TavioEntry& entry, QWidget* parent = nullptr);

    // Shows the entry's state in the given language; busy disables editing.
    void update(const TavioEntry& entry, const QString& userTitle, const TavioTexts& texts, bool busy);
    // The answer written so far, while it streams.
    void setPartial(const QString& text, const TavioTexts& texts);

signals:
    void copyRequested(const QString& text);
    void editRequested();
    void rateRequested(bool like);
    void documentRequested(const TavioDocument& document);

private:
    void buildAnswer(const TavioEntry& entry);
    QToolButton* iconButton(const QString& name, MaterialIcon::Glyph glyph);

    TavioBubble* userBubble = nullptr;
    TavioBubble* assistantBubble = nullptr;
    QToolButton* copyQuestion = nullptr;
    QToolButton* edit = nullptr;

    QWidget* pendingRow = nullptr;
    QLabel* partialLabel = nullptr;
    QLabel* failedLabel = nullptr;

    QWidget* answerArea = nullptr;
    TavioAnswerBody* answerBody = nullptr;
    QList<QPair<QToolButton*, TavioDocument>> documentButtons;
    QToolButton* copyAnswer = nullptr;
    QToolButton* like = nullptr;
    QToolButton* dislike = nullptr;
    ProgressRing* ratingRing = nullptr;
};
