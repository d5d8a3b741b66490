/*
 * Keeps one day as today, the UTC day at construction unless one is given, and converts days to
 * and from the date text of requests and replies.
 */
#include "demo_clock.h"

#include <cstdio>

DemoClock::DemoClock() : day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())) {}

std::string DemoClock::iso(std::chrono::sys_days date)
{
    const std::chrono::year_month_day ymd(date);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return text;
}

std::string DemoClock::isoDateTime(std::chrono::sys_days date, int hour, int minute)
{
    char time[16];
    std::snprintf(time, sizeof time, "T%02d:%02d:00", hour, minute);
    return iso(date) + time;
}

bool DemoClock::parse(const std::string& text, std::chrono::sys_days& date)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    // "2025-1-5" alone is too short, and "2025-02-30" scans but fails ok() below. On failure
    // `date` keeps its old value.
    if (text.size() < 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3)
        return false;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!ymd.ok())
        return false;
    date = std::chrono::sys_days(ymd);
    return true;
}
