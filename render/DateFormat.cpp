/*
 * Writes a date as text in one of eight numbered layouts. Small helpers pad or shorten the
 * numbers, the calendar supplies weekday and month names, and one switch joins the pieces; the
 * version without a date takes it from Clock.
 */
#include "render/DateFormat.h"

#include "common/Calendar.h"

#include <cstdio>

namespace vg {

namespace {

std::string TwoDigits(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

std::string FourDigitYear(int year)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", year);
    return buffer;
}

// The year's own last two digits. Taking the first two digits out of the finished text would
// hit the day or month instead whenever they hold the same digits (20.3.2026).
std::string ShortYear(int year)
{
    // The remainder keeps the sign of a negative year, hence the change of sign; 2005 gives 5,
    // padded to "05".
    const int lastTwo = year % 100;
    return TwoDigits(lastTwo < 0 ? -lastTwo : lastTwo);
}

} // namespace

std::string FormatDate(int format, const LocalDateTime& when)
{
    // Day and month without padding: 5 March 2026 is 5.3.26 in format 1 but 05.03.2026 in format
    // 2.
    const std::string d = std::to_string(when.day);
    const std::string m = std::to_string(when.month);
    const std::string weekday =
        Calendar::WeekdayName(Calendar::WeekdayOf(when.day, when.month, when.year));
    // The two leading blanks part the time from the date it is appended to.
    const std::string time = "  " + TwoDigits(when.hour) + ":" + TwoDigits(when.minute);
    const std::string dayMonthYear =
        TwoDigits(when.day) + "." + TwoDigits(when.month) + "." + FourDigitYear(when.year);
    const std::string shortDate =
        d + ". " + Calendar::MonthAbbreviation(when.month) + " " + ShortYear(when.year);
    const std::string longDate =
        d + ". " + Calendar::MonthName(when.month) + " " + FourDigitYear(when.year);

    std::string text;
    switch (format) {
    case 2:
        text = dayMonthYear;
        break;
    case 3:
        text = weekday + " " + shortDate;
        break;
    case 4:
        text = weekday + " " + longDate;
        break;
    case 5:
        text = longDate;
        break;
    case 6:
        text = shortDate;
        break;
    case 7:
        text = dayMonthYear + time;
        break;
    case 8:
        text = shortDate + time;
        break;
    default:
        text = d + "." + m + "." + ShortYear(when.year);
        break;
    }
    // A longer text is cut after 50 bytes.
    return text.substr(0, 50);
}

std::string FormatDate(int format)
{
    return FormatDate(format, Clock::Now());
}

} // namespace vg
