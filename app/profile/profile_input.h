#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

// One labelled text input of the profile page. The line edit is named by the
// input key. Typing stops at maxLength characters (a longer paste keeps what
// fits), but a longer value that was read keeps its full text (and then fails
// validation). The message under the
// input shows the outcome of the last validation.
class ProfileInput : public QWidget {
    Q_OBJECT

public:
    ProfileInput(const QString& key, const QString& label, int maxLength, bool itemEditable, Qt::InputMethodHints keyboard,
                 bool required, QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    QLineEdit* edit() const { return line; }
    QLabel* messageLabel() const { return message; }

    bool itemEditable() const { return editableItem; }
    // Read-only when the item is not editable, or when the page says so.
    void setPageEditable(bool editable);

    // Checks the text (only for an editable item); shows invalidText under the
    // input when it fails, hides the message when it passes.
    bool validate(const QString& invalidText);

signals:
    void textChanged(const QString& text);

private:
    QLabel* caption = nullptr;
    QLineEdit* line = nullptr;
    QLabel* message = nullptr;
    int maxLength;
    bool editableItem;
    bool required;
};
