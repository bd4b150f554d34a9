/*
 * Checks FormatNumber against a table of values and expected texts. One parameterized test turns a
 * row's double into a Real6, formats it with the row's digits and decimals and compares the
 * strings, so a further rule needs just another row.
 */
#include "render/NumberFormat.h"

#include <gtest/gtest.h>

namespace vg {
namespace {

struct NumberCase {
    double value;
    int digits;
    int decimals;
    const char* expected;
};

class NumberFormatTable : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberFormatTable, PadsRoundsAndCuts)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(FormatNumber(Real6::FromDouble(c.value), static_cast<std::uint8_t>(c.digits),
                           static_cast<std::uint8_t>(c.decimals)),
              c.expected)
        << c.value << " digits " << c.digits << " decimals " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberFormatTable,
    ::testing::Values(NumberCase{7, 4, 0, "0007"}, NumberCase{7.5, 3, 2, "007.50"},
                      NumberCase{12, 100, 0, "12"}, NumberCase{0, 3, 0, "000"},
                      NumberCase{0.25, 0, 2, "0.25"},
                      // A longer integer part is kept whole.
                      NumberCase{123456, 3, 0, "123456"},
                      // The minus sign counts as a character and stays behind the zeros.
                      NumberCase{-7, 4, 0, "00-7"}, NumberCase{-7.5, 100, 1, "-7.5"},
                      NumberCase{-12.5, 5, 2, "00-12.50"},
                      // Rounding to the places asked for; halfway goes away from zero.
                      NumberCase{2.5, 100, 0, "3"}, NumberCase{-2.5, 100, 0, "-3"},
                      NumberCase{2.675, 100, 2, "2.68"}, NumberCase{1.15, 100, 1, "1.2"},
                      NumberCase{0.1 + 0.2, 100, 2, "0.30"}, NumberCase{-0.001, 100, 2, "0.00"},
                      NumberCase{9.996, 2, 2, "10.00"},
                      // Cut to 15 characters.
                      NumberCase{1e20, 100, 0, "100000000000000"},
                      NumberCase{123456789012.0, 100, 1, "123456789012.0"},
                      NumberCase{1, 20, 0, "000000000000000"},
                      NumberCase{3, 100, 20, "3.0000000000000"}),
    [](const ::testing::TestParamInfo<NumberCase>& info) {
        // gtest accepts just letters, digits and underscores in a name, so the row's index is used
        // and not its value. A row inserted in the middle renumbers those after it.
        return "case" + std::to_string(info.index);
    });

} // namespace
} // namespace vg
