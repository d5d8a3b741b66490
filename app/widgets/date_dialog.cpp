/*
 * Lets the user pick a day and reports it through a callback. ask() records the request, then
 * either answers at once from the hook filled by answerNext() or opens a dialog that deletes
 * itself, and returns without waiting. OK and activating a day both lead to accept(), whose signal
 * reads the selected date; cancelling leaves the callback uncalled.
 */
#include "date_dialog.h"

#include "day_name_fitter.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// An armed hook without a date stands for a cancelled dialog, so armed cannot be derived from
// answer.
struct TestHook {
    bool armed = false;
    std::optional<QDate> answer;
    std::optional<DateDialog::Request> last;
};

TestHook& hook()
{
    static TestHook instance;
    return instance;
}

} // namespace

DateDialog::DateDialog(const Request& request, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("date-dialog"));
    setLocale(request.locale);
    auto* layout = new QVBoxLayout(this);
    calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("date-dialog-calendar"));
    // The calendar takes its month and day names from its own locale.
    calendar->setLocale(request.locale);
    calendar->setFirstDayOfWeek(request.locale.firstDayOfWeek());
    // Set before the selected date, so that the initial day is held against this range and not the
    // calendar's default one.
    calendar->setDateRange(request.first, request.last);
    calendar->setSelectedDate(request.initial);
    calendar->setGridVisible(false);
    // Comes after the locale, whose day names it measures.
    DayNameFitter::fit(calendar);
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("date-dialog-buttons"));
    if (!request.title.isEmpty())
        setWindowTitle(request.title);
    if (!request.confirm.isEmpty())
        buttons->button(QDialogButtonBox::Ok)->setText(request.confirm);
    if (!request.cancel.isEmpty())
        buttons->button(QDialogButtonBox::Cancel)->setText(request.cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it accepts without the OK button.
    connect(calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

QDate DateDialog::selectedDate() const { return calendar->selectedDate(); }

void DateDialog::ask(QWidget* parent, const Request& request, std::function<void(QDate)> onChosen)
{
    hook().last = request;
    if (hook().armed) {
        hook().armed = false;
        // The hook is disarmed and emptied before the callback runs, so a callback that calls
        // ask() or answerNext() itself finds it clear. On this path the callback runs inside
        // ask().
        const std::optional<QDate> answer = std::exchange(hook().answer, std::nullopt);
        if (answer && onChosen)
            onChosen(*answer);
        return;
    }
    auto* dialog = new DateDialog(request, parent);
    // Nobody keeps the dialog after ask() returns, so it frees itself however it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    const QPointer<DateDialog> guard(dialog);
    // With the dialog as context the connection ends with it, and the guard ensures that the date
    // is read only while the dialog exists.
    connect(dialog, &QDialog::accepted, dialog, [guard, onChosen = std::move(onChosen)] {
        if (guard && onChosen)
            onChosen(guard->selectedDate());
    });
    dialog->open();
}

void DateDialog::answerNext(std::optional<QDate> date)
{
    hook().armed = true;
    hook().answer = date;
}

std::optional<DateDialog::Request> DateDialog::lastRequest() { return hook().last; }
