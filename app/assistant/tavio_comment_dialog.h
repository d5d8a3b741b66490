#pragma once

#include "tavio_texts.h"

#include <QCoroTask>
#include <QDialog>
#include <optional>

class QPlainTextEdit;

// Asks what is wrong with an answer: a text of up to four lines and at most
// maxLength characters, with Cancel and Save.
class TavioCommentDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int maxLength = 2000;

    TavioCommentDialog(const TavioTexts& texts, QWidget* parent = nullptr);

    QPlainTextEdit* field() const { return text; }

    // The text saved, or none when cancelled or dismissed.
    static QCoro::Task<std::optional<QString>> ask(QWidget* parent, TavioTexts texts);

private:
    void keepWithinLimit();

    QPlainTextEdit* text = nullptr;
};
