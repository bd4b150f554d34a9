/*
 * Tests the six-byte floating-point format: known encodings, rounding, the ends of its range, the
 * many forms of zero, and random round trips. Values go in through FromDouble or FromBytes and are
 * mostly compared as bytes, because a comparison of doubles could hide a wrong bit.
 */
#include "common/Real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using vg::Real6;

TEST(Real6, EncodesKnownValues)
{
    struct Case {
        double value;
        Real6::Bytes bytes;
    };
    // Byte 0 is the exponent plus 129, and the top bit of byte 5 is the sign; the leading 1 of the
    // fraction is not stored. 28 is 1.75 * 2^4, so byte 0 is 133 = 0x85 and byte 5 is 0.75 * 128 =
    // 0x60. For -28 the sign bit makes that 0xE0.
    const Case cases[] = {
        {4.8, {0x83, 0x9A, 0x99, 0x99, 0x99, 0x19}},
        {28.0, {0x85, 0, 0, 0, 0, 0x60}},
        {2.3, {0x82, 0x33, 0x33, 0x33, 0x33, 0x13}},
        {0.0, {}},
        {1.0, {0x81, 0, 0, 0, 0, 0}},
        {-4.8, {0x83, 0x9A, 0x99, 0x99, 0x99, 0x99}},
        {-28.0, {0x85, 0, 0, 0, 0, 0xE0}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Real6::FromDouble(c.value).bytes(), c.bytes);
        if (c.value != 0.0) {
            EXPECT_NEAR(Real6::FromBytes(c.bytes).ToDouble(), c.value, std::fabs(c.value) * 1e-11);
        }
    }
    EXPECT_EQ(Real6::FromBytes(Real6::Bytes{}).ToDouble(), 0.0);
}

TEST(Real6, RoundsToNearest)
{
    const double ulp = std::ldexp(1.0, -39); // one step of the fraction at 1.0
    EXPECT_EQ(Real6::FromDouble(1.0 + 0.49 * ulp), Real6::FromDouble(1.0));
    EXPECT_EQ(Real6::FromDouble(1.0 + 0.51 * ulp).bytes(), (Real6::Bytes{0x81, 1, 0, 0, 0, 0}));
    // Rounding up out of the fraction carries into the exponent.
    EXPECT_EQ(Real6::FromDouble(2.0 - 0.4 * ulp).bytes(), Real6::FromDouble(2.0).bytes());
    // Rounding works on the magnitude: the result has the same fraction as the positive value,
    // with the sign bit added.
    EXPECT_EQ(Real6::FromDouble(-(1.0 + 0.51 * ulp)).bytes(),
              (Real6::Bytes{0x81, 1, 0, 0, 0, 0x80}));
}

TEST(Real6, SaturatesHugeAndDropsTinyValues)
{
    // The highest exponent with each fraction bit set and the sign clear, about 1.7e38. Larger
    // values and infinity stop here instead of wrapping round.
    const Real6::Bytes largest{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(Real6::FromDouble(1e300).bytes(), largest);
    EXPECT_EQ(Real6::FromDouble(INFINITY).bytes(), largest);
    EXPECT_EQ(Real6::FromDouble(-1e300).bytes(),
              (Real6::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(Real6::Fits(1e300));
    EXPECT_TRUE(Real6::Fits(1e30));

    EXPECT_TRUE(Real6::FromDouble(1e-300).IsZero());
    EXPECT_TRUE(Real6::FromDouble(-1e-300).IsZero());
    EXPECT_TRUE(Real6::FromDouble(NAN).IsZero());
    EXPECT_FALSE(Real6::FromDouble(1e-30).IsZero());
}

TEST(Real6, ZeroEqualsZeroWhateverTheOtherBytes)
{
    // An exponent byte of 0 alone means zero, so equality must ignore the other five bytes.
    EXPECT_EQ(Real6::FromBytes(Real6::Bytes{0, 1, 2, 3, 4, 5}), Real6{});
    EXPECT_NE(Real6::FromDouble(1.0), Real6{});
}

TEST(Real6, RoundTripsBytesAndValues)
{
    // The fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937_64 random(1234);
    for (int i = 0; i < 20000; ++i) {
        // Every non-zero encoding survives decoding and encoding again: 40 bits fit a double.
        Real6::Bytes b;
        for (auto& byte : b)
            byte = static_cast<std::uint8_t>(random());
        // With exponent byte 0 the value would be zero and would be encoded with its other bytes
        // cleared, so the comparison below would fail.
        if (b[0] == 0)
            b[0] = 1;
        const Real6 r = Real6::FromBytes(b);
        ASSERT_EQ(Real6::FromDouble(r.ToDouble()).bytes(), b);

        // Decimal values come back within half a step of the fraction.
        const double v = std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                                    static_cast<int>(random() % 60) - 30);
        if (v == 0.0)
            continue;
        const double back = Real6::FromDouble(v).ToDouble();
        ASSERT_LE(std::fabs(back - v), std::fabs(v) * std::ldexp(1.0, -39)) << v;
    }
}
