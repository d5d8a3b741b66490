#pragma once

#include <QObject>

class QCalendarWidget;

// Keeps a month calendar's day names whole: the short names ("Mon", or in
// Portuguese "segunda") while each fits its column, else the one-letter names
// of the calendar's language. Follows the calendar's width, locale and font.
class DayNameFitter : public QObject {
    Q_OBJECT

public:
    // Owned by the calendar.
    static void fit(QCalendarWidget* calendar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DayNameFitter(QCalendarWidget* calendar);
    void choose();

    QCalendarWidget* calendar;
};
