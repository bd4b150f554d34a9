// Calendar routines of the date calculator and the German day and month names.
#pragma once

#include <cstdint>
#include <string>

namespace vg {

struct Date {
    int day = 1, month = 1, year = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

namespace Calendar {
bool IsLeapYear(int year);
int WeekdayOf(int day, int month, int year); // 0 Sunday .. 6 Saturday
int DayOfYear(int day, int month, int year); // 1..366
Date DateFromDayOfYear(int dayOfYear, int year);
bool IsValidDate(int day, int month, int year);
std::int32_t DayNumber(int day, int month, int year); // 1 March of year 0 is day 1
Date DateFromDayNumber(std::int32_t dayNumber);
std::int32_t DaysBetween(const Date& first, const Date& second);
Date AddDays(const Date& date, std::int16_t days);

// Names in code page 1252. An index out of range gives an empty text.
std::string WeekdayName(int weekday);     // 0..6
std::string MonthName(int month);         // 1..12
std::string MonthAbbreviation(int month); // 1..12
} // namespace Calendar

} // namespace vg
