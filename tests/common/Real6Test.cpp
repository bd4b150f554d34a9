#include "common/Real6.h"

#include <gtest/gtest.h>

using vg::Real6;

TEST(Real6, EncodesKnownValues)
{
    EXPECT_EQ(Real6::FromDouble(4.8).bytes(), (Real6::Bytes{0x83, 0x9A, 0x99, 0x99, 0x99, 0x19}));
    EXPECT_EQ(Real6::FromDouble(28.0).bytes(), (Real6::Bytes{0x85, 0, 0, 0, 0, 0x60}));
    EXPECT_EQ(Real6::FromDouble(2.3).bytes(), (Real6::Bytes{0x82, 0x33, 0x33, 0x33, 0x33, 0x13}));
    EXPECT_EQ(Real6::FromDouble(0.0).bytes(), (Real6::Bytes{}));
}
