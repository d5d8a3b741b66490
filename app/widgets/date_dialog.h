#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>
#include <functional>
#include <optional>

class QCalendarWidget;

// A small window-modal date picker: a calendar in the given locale, limited to
// a range of dates, with OK and Cancel. ask() returns at once; the chosen date
// arrives through the callback, which never runs when the user cancels.
class DateDialog : public QDialog {
    Q_OBJECT

public:
    struct Request {
        QDate initial;
        QDate first;
        QDate last;
        QLocale locale;
        // The window title and button texts; empty keeps the standard ones.
        QString title = {};
        QString confirm = {};
        QString cancel = {};
    };

    DateDialog(const Request& request, QWidget* parent = nullptr);

    QDate selectedDate() const;

    // Shows the dialog over parent; onChosen gets the date when the user accepts.
    static void ask(QWidget* parent, const Request& request, std::function<void(QDate)> onChosen);

    // Tests: the next ask() shows nothing and answers with this date at once
    // (no date: as if the user cancelled). The request it was given is kept.
    static void answerNext(std::optional<QDate> date);
    static std::optional<Request> lastRequest();

private:
    QCalendarWidget* calendar = nullptr;
};
