/*
 * Checks the calendar arithmetic against the standard library and against fixed values. The first
 * test walks through three thousand years and converts in both directions, so a wrong leap rule
 * shows at the exact day. The other tests pin down the origin of the day numbers, steps across
 * month ends, refused dates and the German names in Windows-1252 bytes. The tests share no state,
 * so their order does not matter.
 */
#include "common/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Calendar = vg::Calendar;
using vg::Date;

namespace {
// Works out the leap rule on its own, so the long walk does not check the calendar with the
// calendar's own answers. 1900 divides by 100 but not by 400 and gets 28 days in February; 2000
// divides by 400 and gets 29.
int DaysInMonth(int month, int year)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
} // namespace

// Every day from 1 January 1 to 31 December 3000: day numbers count up by one, convert back,
// and agree with the standard library's proleptic Gregorian calendar in count and weekday.
TEST(Calendar, EveryDayFromYear1To3000)
{
    using namespace std::chrono;
    const std::int32_t first = Calendar::DayNumber(1, 1, 1);
    // The library counts from 1970 and the calendar from its own origin, so the loop compares
    // distances from 1 January 1 instead of the raw counts.
    const auto firstSys = sys_days{year{1} / January / 1}.time_since_epoch().count();
    std::int32_t expected = first;
    for (int y = 1; y <= 3000; ++y) {
        int dayOfYear = 0;
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(m, y); ++d) {
                ++dayOfYear;
                const std::int32_t n = Calendar::DayNumber(d, m, y);
                ASSERT_EQ(n, expected) << d << "." << m << "." << y;
                ++expected;
                ASSERT_EQ(Calendar::DateFromDayNumber(n), (Date{d, m, y}));

                const sys_days sd{year{y} / month{unsigned(m)} / day{unsigned(d)}};
                ASSERT_EQ(n - first, sd.time_since_epoch().count() - firstSys);
                ASSERT_EQ(Calendar::WeekdayOf(d, m, y), int(weekday{sd}.c_encoding()))
                    << d << "." << m << "." << y;

                ASSERT_EQ(Calendar::DayOfYear(d, m, y), dayOfYear);
                ASSERT_EQ(Calendar::DateFromDayOfYear(dayOfYear, y), (Date{d, m, y}));
                ASSERT_TRUE(Calendar::IsValidDate(d, m, y));
            }
        }
    }
}

TEST(Calendar, KnownDayNumbers)
{
    // Day 1 is 1 March of year 0. The ten months from there to the end of that year have 306 days,
    // so 1 January 1 is day 307.
    EXPECT_EQ(Calendar::DayNumber(1, 3, 0), 1);
    EXPECT_EQ(Calendar::DayNumber(1, 1, 1995), 728600);
    EXPECT_EQ(Calendar::DateFromDayNumber(728600), (Date{1, 1, 1995}));
    EXPECT_EQ(Calendar::WeekdayOf(1, 1, 1995), 0); // a Sunday
    EXPECT_EQ(Calendar::DaysBetween(Date{1, 1, 1995}, Date{31, 12, 1994}), -1);
    EXPECT_EQ(Calendar::AddDays(Date{28, 2, 2024}, 1), (Date{29, 2, 2024}));
    EXPECT_EQ(Calendar::AddDays(Date{1, 3, 2023}, -1), (Date{28, 2, 2023}));
    EXPECT_EQ(Calendar::AddDays(Date{1, 1, 1995}, 30000), Calendar::DateFromDayNumber(758600));
}

TEST(Calendar, ValidDates)
{
    struct Case {
        int d, m, y;
        bool valid;
    };
    const Case cases[] = {
        {29, 2, 2000, true},  {29, 2, 1900, false}, {29, 2, 2024, true},  {29, 2, 2023, false},
        {31, 4, 2023, false}, {30, 4, 2023, true},  {31, 12, 2023, true}, {0, 1, 2023, false},
        {32, 1, 2023, false}, {1, 0, 2023, false},  {1, 13, 2023, false}, {-1, 5, 2023, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calendar::IsValidDate(c.d, c.m, c.y), c.valid) << c.d << "." << c.m << "." << c.y;
    EXPECT_TRUE(Calendar::IsLeapYear(2000));
    EXPECT_FALSE(Calendar::IsLeapYear(2100));
}

TEST(Calendar, GermanNames)
{
    EXPECT_EQ(Calendar::WeekdayName(0), "Sonntag");
    EXPECT_EQ(Calendar::WeekdayName(6), "Samstag");
    EXPECT_EQ(Calendar::MonthName(3), "M\xE4rz");
    EXPECT_EQ(Calendar::MonthName(12), "Dezember");
    EXPECT_EQ(Calendar::MonthAbbreviation(3), "M\xE4r");
    EXPECT_EQ(Calendar::MonthAbbreviation(10), "Okt");
    // A number outside 0 to 6 for weekdays or 1 to 12 for months gives an empty name, not a
    // failure.
    EXPECT_EQ(Calendar::WeekdayName(7), "");
    EXPECT_EQ(Calendar::MonthName(0), "");
    EXPECT_EQ(Calendar::MonthAbbreviation(13), "");
}
