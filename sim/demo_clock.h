#pragma once

#include <chrono>
#include <string>

// "Today" for the demo data; every date is made relative to it so the data
// always looks current.
class DemoClock {
public:
    DemoClock();
    explicit DemoClock(std::chrono::sys_days today) : day(today) {}

    std::chrono::sys_days today() const { return day; }
    std::chrono::sys_days plusDays(int days) const { return day + std::chrono::days(days); }

    // yyyy-mm-dd
    static std::string iso(std::chrono::sys_days date);
    // yyyy-mm-ddThh:mm:ss
    static std::string isoDateTime(std::chrono::sys_days date, int hour, int minute);
    // Parses yyyy-mm-dd (a time after "T" is ignored); false when it is not a date.
    static bool parse(const std::string& text, std::chrono::sys_days& date);

private:
    std::chrono::sys_days day;
};
