/*
 * Computes weekdays, days of the year and running day numbers by integer formulas, and supplies
 * German names. The formulas count months from March, so that the leap day falls at the end of a
 * year and January and February belong to the year before. Differences and sums of dates go
 * through DayNumber and its inverse, which must be changed together.
 */
#include "common/Calendar.h"

#include <array>

namespace vg::Calendar {

// All divisions truncate toward zero, as the formulas were written for.

bool IsLeapYear(int y)
{
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// Zeller's formula. For 1 January 2000, mm is 11 and yy 1999, so the sum is 1 + 28 + 99 + 24 + 4 -
// 38 = 118, and 118 % 7 = 6, a Saturday.
int WeekdayOf(int d, int m, int y)
{
    int mm = m - 2, yy = y;
    if (m < 3) {
        mm = m + 10;
        yy = y - 1;
    }
    const int c = yy / 100;
    const int yr = yy % 100;
    int w = (d + (26 * mm - 2) / 10 + yr + yr / 4 + c / 4 - 2 * c) % 7;
    // The term -2 * c can make the sum negative, and the remainder then is negative too.
    if (w < 0)
        w += 7;
    return w;
}

int DayOfYear(int d, int m, int y)
{
    const int mm = m < 3 ? m + 10 : m - 2;
    // Days from 1 March to the start of the month: 0 for March, 306 for January, 337 for February.
    // The last two wrap round to the start of the year.
    const int t = (306 * mm - 2) / 10 - 30;
    if (t >= 306)
        return t - 306 + d;
    return t + 59 + (IsLeapYear(y) ? 1 : 0) + d;
}

Date DateFromDayOfYear(int n, int y)
{
    // s is the day of the year of 1 March, 60 or 61. Earlier days are moved behind December, so
    // day 1 becomes 306 and yields k = 11, January.
    const int s = 60 + (IsLeapYear(y) ? 1 : 0);
    const int nn = n < s ? n + 305 : n - s;
    const int k = (10 * nn + 4) / 306 + 1;
    Date r;
    r.year = y;
    r.day = nn - ((306 * k - 2) / 10 - 30) + 1;
    r.month = k < 11 ? k + 2 : k - 10;
    return r;
}

// An impossible date does not survive the round trip: 31 April 2023 gives day 121, which comes
// back as 1 May.
bool IsValidDate(int d, int m, int y)
{
    const int n = DayOfYear(d, m, y);
    if (n < 1 || n > 366)
        return false;
    const Date back = DateFromDayOfYear(n, y);
    return back.day == d && back.month == m;
}

std::int32_t DayNumber(int d, int m, int y)
{
    std::int32_t mm, yy;
    if (m > 2) {
        mm = m - 3;
        yy = y;
    } else {
        mm = m + 9;
        yy = y - 1;
    }
    // 153 days span five months from March, 1461 four years and 146097 four centuries.
    return d + (153 * mm + 2) / 5 + ((yy % 100) * 1461) / 4 + ((yy / 100) * 146097) / 4;
}

Date DateFromDayNumber(std::int32_t n)
{
    // Undoes DayNumber, splitting off centuries, then years, then months. Day 1 gives t = 3, j =
    // 3, k = 2 and mm = 0, so 1 March of year 0.
    const std::int32_t t = 4 * n - 1;
    const std::int32_t j = 4 * ((t % 146097) / 4) + 3;
    Date r;
    r.year = j / 1461 + 100 * (t / 146097);
    const std::int32_t k = 5 * (((j % 1461) + 4) / 4) - 3;
    const std::int32_t mm = k / 153;
    r.day = ((k % 153) + 5) / 5;
    if (mm < 10) {
        r.month = mm + 3;
    } else {
        r.month = mm - 9;
        r.year += 1;
    }
    return r;
}

std::int32_t DaysBetween(const Date& first, const Date& second)
{
    return DayNumber(second.day, second.month, second.year) -
           DayNumber(first.day, first.month, first.year);
}

Date AddDays(const Date& date, std::int16_t days)
{
    return DateFromDayNumber(DayNumber(date.day, date.month, date.year) + days);
}

namespace {
constexpr std::array<const char*, 7> weekdays = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                 "Donnerstag", "Freitag", "Samstag"};
// "M\xE4rz" is "März" in code page 1252.
constexpr std::array<const char*, 12> months = {"Januar",    "Februar", "M\xE4rz",  "April",
                                                "Mai",       "Juni",    "Juli",     "August",
                                                "September", "Oktober", "November", "Dezember"};
} // namespace

std::string WeekdayName(int weekday)
{
    return weekday >= 0 && weekday < 7 ? weekdays[weekday] : "";
}

std::string MonthName(int month)
{
    return month >= 1 && month <= 12 ? months[month - 1] : "";
}

std::string MonthAbbreviation(int month)
{
    // One byte is one letter in this code page, so three bytes never split the umlaut of "März".
    return MonthName(month).substr(0, 3);
}

} // namespace vg::Calendar
