#pragma once

#include <QCoroTask>
#include <QDialog>
#include <optional>

// A window-modal question with two answers: a text button that says no and a
// filled button that says yes. Closing it any other way answers no.
class ConfirmDialog : public QDialog {
    Q_OBJECT

public:
    struct Request {
        QString title;
        QString text;
        QString no;
        QString yes;
    };

    ConfirmDialog(const Request& request, QWidget* parent = nullptr);

    // Shows the question over parent's window and answers true only for yes.
    static QCoro::Task<bool> ask(QWidget* parent, Request request);

    // Tests: the next ask() shows nothing and answers at once (none: as if the
    // dialog were dismissed). The request it was given is kept.
    static void answerNext(std::optional<bool> yes);
    static std::optional<Request> lastRequest();
};
