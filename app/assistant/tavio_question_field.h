#pragma once

#include <QPlainTextEdit>

// The question box: one line that grows to four as the text wraps. Enter sends
// the question, Shift+Enter starts a new line.
class TavioQuestionField : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int maxLines = 4;

    explicit TavioQuestionField(QWidget* parent = nullptr);

signals:
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();
};
