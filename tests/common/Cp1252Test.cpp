/*
 * Tests the conversion between Windows-1252 bytes and UTF-8 in both directions, with the strict
 * form that refuses and the lossy form that puts in a question mark.
 */
#include "common/Cp1252.h"

#include <gtest/gtest.h>

namespace Cp1252 = vg::Cp1252;

TEST(Cp1252, EveryByteRoundTrips)
{
    // Includes the byte values to which Windows-1252 assigns no character; they must survive the
    // round trip too.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1252::ToUtf8(all);
    EXPECT_EQ(Cp1252::FromUtf8(utf8), all);
    EXPECT_EQ(Cp1252::FromUtf8Lossy(utf8), all);

    EXPECT_EQ(Cp1252::ToUtf8("\x80"), "\u20AC");
    EXPECT_EQ(Cp1252::ToUtf8("\xE4\xDF"), "\u00E4\u00DF");
    // The literal is split because the e would otherwise be read as another hex digit of \xDF.
    EXPECT_EQ(Cp1252::FromUtf8("Gr\u00FC\u00DFe \u20AC"), "Gr\xFC\xDF"
                                                          "e \x80");
}

TEST(Cp1252, RefusesWhatItCannotHold)
{
    EXPECT_FALSE(Cp1252::FromUtf8("\u6F22").has_value()); // a CJK character
    EXPECT_FALSE(Cp1252::FromUtf8("ab\xC3").has_value()); // cut UTF-8 sequence
    EXPECT_FALSE(Cp1252::FromUtf8("\xFF").has_value());   // not UTF-8 at all
    EXPECT_EQ(Cp1252::FromUtf8Lossy("a\u6F22b"), "a?b");
    EXPECT_FALSE(Cp1252::CanEncode(0x0100));
    // U+20AC lies above 0xFF but fits, as byte 0x80.
    EXPECT_TRUE(Cp1252::CanEncode(0x20AC));
}

TEST(Cp1252, LowerCasesLikeDos)
{
    EXPECT_EQ(Cp1252::ToLower("C:\\DATEN\\\xC4RGER.DBF"), "c:\\daten\\\xE4rger.dbf");
    EXPECT_EQ(Cp1252::ToLower("\xD7\xDF"), "\xD7\xDF"); // multiplication sign and sharp s stay
}
