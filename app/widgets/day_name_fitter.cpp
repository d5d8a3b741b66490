/*
 * Switches a calendar's weekday headings between short names and single letters, depending on the
 * room in a column. fit() attaches a helper owned by the calendar, and events that can change the
 * width, the font or the names run choose(), which measures afresh each time.
 */
#include "day_name_fitter.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QEvent>
#include <QFontMetrics>

namespace {
// Room a day cell keeps around its text.
constexpr int cellPadding = 6;
} // namespace

void DayNameFitter::fit(QCalendarWidget* calendar)
{
    // Looking for an existing helper first lets fit() be called repeatedly without stacking up
    // filters.
    if (!calendar->findChild<DayNameFitter*>(QString(), Qt::FindDirectChildrenOnly))
        new DayNameFitter(calendar);
}

DayNameFitter::DayNameFitter(QCalendarWidget* calendar) : QObject(calendar), calendar(calendar)
{
    calendar->installEventFilter(this);
    choose();
}

bool DayNameFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == calendar) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::LocaleChange:
        case QEvent::FontChange:
        case QEvent::Show:
            choose();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DayNameFitter::choose()
{
    // This is the object name Qt gives the calendar's inner view; if it is not found, the headings
    // stay as they are.
    const auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!days)
        return;
    // Week numbers take an eighth column. A calendar 300 wide without them or a frame gives 300 /
    // 7 = 42, less 6 of padding: 36 for each name.
    const int columns = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 7 : 8;
    // The days span the calendar's width less the view's frame; taken from the
    // calendar, whose resize reaches this filter before its children are laid out.
    const int room = (calendar->width() - 2 * days->frameWidth()) / columns - cellPadding;
    QFont font = days->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const QLocale locale = calendar->locale();
    bool fits = true;
    // Stops at the first name that is too wide, since one is enough to switch all seven to
    // letters.
    for (int day = 1; day <= 7 && fits; ++day)
        fits = metrics.horizontalAdvance(locale.dayName(day, QLocale::ShortFormat)) <= room;
    const auto format = fits ? QCalendarWidget::ShortDayNames : QCalendarWidget::SingleLetterDayNames;
    // Set only on a difference, so that most resizes leave the calendar untouched.
    if (calendar->horizontalHeaderFormat() != format)
        calendar->setHorizontalHeaderFormat(format);
}
