/*
 * Checks the text FormatDate gives for a format number and a local time. A parameterised table
 * passes the time in directly, so those cases never touch the clock. The separate test uses the
 * overload without a time, which reads Clock, and therefore has to set a source and take it away
 * again.
 */
#include "render/DateFormat.h"
#include "render/Clock.h"

#include <gtest/gtest.h>

namespace vg {
namespace {

struct DateCase {
    int format;
    LocalDateTime when;
    const char* expected; // code page 1252
};

// Day and month have one digit each, so padded and unpadded formats differ: format 1 gives 5.3.95,
// format 2 gives 05.03.1995.
const LocalDateTime sunday1995{1995, 3, 5, 14, 7};
const LocalDateTime friday2026{2026, 3, 20, 9, 5};

class DateFormatTable : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFormatTable, GivesTheGermanText)
{
    EXPECT_EQ(FormatDate(GetParam().format, GetParam().when), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, DateFormatTable,
    ::testing::Values(DateCase{1, sunday1995, "5.3.95"}, DateCase{2, sunday1995, "05.03.1995"},
                      DateCase{3, sunday1995, "Sonntag 5. M\xE4r 95"},
                      DateCase{4, sunday1995, "Sonntag 5. M\xE4rz 1995"},
                      DateCase{5, sunday1995, "5. M\xE4rz 1995"},
                      DateCase{6, sunday1995, "5. M\xE4r 95"},
                      DateCase{7, sunday1995, "05.03.1995  14:07"},
                      DateCase{8, sunday1995, "5. M\xE4r 95  14:07"},
                      // The short year is the year's own digits, also where the day holds
                      // the same digits.
                      DateCase{1, friday2026, "20.3.26"},
                      DateCase{3, friday2026, "Freitag 20. M\xE4r 26"},
                      DateCase{8, friday2026, "20. M\xE4r 26  09:05"},
                      DateCase{1, LocalDateTime{2020, 12, 20, 0, 0}, "20.12.20"},
                      DateCase{6, LocalDateTime{2005, 1, 9, 0, 0}, "9. Jan 05"},
                      // Numbers outside 1..8 give format 1.
                      DateCase{0, sunday1995, "5.3.95"}, DateCase{9, sunday1995, "5.3.95"}),
    [](const ::testing::TestParamInfo<DateCase>& info) {
        // Several cases share a format number, and test names within a suite must be unique, so
        // the index is added: format1_0 and format1_8.
        return "format" + std::to_string(info.param.format) + "_" + std::to_string(info.index);
    });

TEST(DateFormat, ReadsTheClockThatIsSet)
{
    Clock::SetSource([] { return sunday1995; });
    EXPECT_EQ(FormatDate(7), "05.03.1995  14:07");
    // An empty source ends the fixed time. The year check proves it, because 1995 would fail it.
    Clock::SetSource({});
    const LocalDateTime now = Clock::Now();
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}

} // namespace
} // namespace vg
