#pragma once

#include <QString>

// Texts of the notifications sent when a transport's status changes, and of
// their switch and interval on the settings page, a positional list.
class TransportNoticeTexts {
public:
    enum Position {
        switchTitle = 0,
        switchSubtitle = 1,
        interval = 2,
        minutes = 3, // the interval's unit, after the number
        statusChangePattern = 4, // %1 the transport's number, %2 the old status, %3 the new one
    };
    static constexpr std::size_t count = 5;

    explicit TransportNoticeTexts(QString lingua) : lingua(std::move(lingua)) {}

    QString at(int position) const;
    // The notification of one change, e.g. "Transport #24046: In progress → Completed".
    QString statusChange(const QString& transport, const QString& before, const QString& after) const;

private:
    QString lingua;
};
