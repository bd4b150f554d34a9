// Reading .bmp files of every depth and orientation, and refusing broken ones without harm.
#include "render/BitmapFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

namespace vg {
namespace {

// Stores the low 16 bits of v with the low byte first, as bitmap headers want them. Nothing is
// checked or grown: b must already reach past at + 1.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    b[at] = v & 0xff;
    b[at + 1] = (v >> 8) & 0xff;
}
// The four-byte counterpart, also low byte first. Negative numbers go in as their two's
// complement, so a height of -3 is stored as fd ff ff ff.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xff;
}

// Writes a bitmap file of the given depth. pixels are 0x00RRGGBB, top row first; for the palette
// depths each pixel must be one of the palette's colours.
std::vector<std::uint8_t> WriteBmp(int width, int height, int bits,
                                   const std::vector<std::uint32_t>& pixels,
                                   const std::vector<std::uint32_t>& palette, bool topDown = false,
                                   std::uint32_t clrUsed = 0)
{
    // Rows are rounded up to whole 32-bit words. Five pixels of 24 bits are 120 bits, (120 + 31) /
    // 32 = 4 words, so 16 bytes of which 15 carry colour. The cast comes first so that the product
    // is worked out in size_t.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // At 24 bits the palette is left out of the file, so callers may pass one merely as a source
    // of colours, or an empty one.
    const std::size_t tableBytes = bits <= 8 ? palette.size() * 4 : 0;
    const std::size_t offBits = 54 + tableBytes;
    std::vector<std::uint8_t> b(offBits + stride * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, static_cast<std::uint32_t>(offBits));
    Put32(b, 14, 40);
    Put32(b, 18, width);
    // A negative height is how the format marks rows stored top first.
    Put32(b, 22, static_cast<std::uint32_t>(topDown ? -height : height));
    Put16(b, 26, 1);
    Put16(b, 28, bits);
    // Zero stands for a full table of 2^bits entries, so a shorter palette needs its real count
    // here to be readable.
    Put32(b, 46, clrUsed);
    // Table entries are blue, green, red and a fourth byte that stays 0.
    for (std::size_t i = 0; bits <= 8 && i < palette.size(); ++i) {
        b[54 + i * 4] = palette[i] & 0xff;
        b[54 + i * 4 + 1] = (palette[i] >> 8) & 0xff;
        b[54 + i * 4 + 2] = (palette[i] >> 16) & 0xff;
    }
    for (int y = 0; y < height; ++y) {
        // Bottom-up files begin with the last row: with height 3, y = 0 lands in stored row 2.
        std::uint8_t* row = b.data() + offBits + stride * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[y * width + x];
            if (bits == 24) {
                row[x * 3] = p & 0xff;
                row[x * 3 + 1] = (p >> 8) & 0xff;
                row[x * 3 + 2] = (p >> 16) & 0xff;
                continue;
            }
            // The search has no end check and relies on each pixel being in the palette. If a
            // colour occurs twice, the first index is taken.
            std::uint32_t index = 0;
            while (palette[index] != p)
                ++index;
            const int bit = x * bits;
            // The leftmost pixel sits in the highest bits of its byte. At 4 bits x = 0 shifts by 4
            // and x = 1 by 0; at 1 bit x = 2 shifts by 5. Or-ing keeps the neighbours already
            // written and needs the buffer to start zeroed.
            row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - bits - bit % 8));
        }
    }
    return b;
}

// Packs a decoded pixel back into the 0x00RRGGBB form that WriteBmp takes, so input and output
// compare as plain numbers.
std::uint32_t PixelOf(const Bitmap& b, int x, int y)
{
    const Colour c = b.Pixel(x, y);
    return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

// 5 x 3 so that rows need padding at every depth.
const std::vector<std::uint32_t> sixteen = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

// Makes the 15 pixels of a 5 x 3 picture by stepping through the palette in sevens: with sixteen
// colours the indexes run 3, 10, 1, 8 and so on without a repeat, so swapped rows or columns show
// up. The palette must not be empty.
std::vector<std::uint32_t> PatternFrom(const std::vector<std::uint32_t>& palette)
{
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 15; ++i)
        pixels.push_back(palette[(i * 7 + 3) % palette.size()]);
    return pixels;
}

TEST(BitmapFile, ReadsEveryDepthInBothRowOrders)
{
    // The greys run backwards, index 0 being white, so a reader that took the index itself for the
    // grey level would fail.
    std::vector<std::uint32_t> grey256;
    for (std::uint32_t i = 0; i < 256; ++i)
        grey256.push_back((255 - i) * 0x010101);
    const struct {
        int bits;
        std::vector<std::uint32_t> palette;
    } depths[] = {
        {1, {0x123456, 0xfedcba}},
        {4, sixteen},
        {8, grey256},
        {24, sixteen},
    };
    for (const auto& d : depths) {
        const std::vector<std::uint32_t> pixels = PatternFrom(d.palette);
        for (const bool topDown : {false, true}) {
            const Bitmap b = BitmapFile::Decode(WriteBmp(5, 3, d.bits, pixels, d.palette, topDown));
            // The assertion ends the test here, before the size and pixels of a null bitmap are
            // asked for.
            ASSERT_FALSE(b.IsNull()) << d.bits << " bits, top-down " << topDown;
            EXPECT_EQ(b.Width(), 5);
            EXPECT_EQ(b.Height(), 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 5; ++x)
                    EXPECT_EQ(PixelOf(b, x, y), pixels[y * 5 + x])
                        << d.bits << " bits at " << x << "," << y << " top-down " << topDown;
        }
    }
}

TEST(BitmapFile, ShortColourTableUsesClrUsedEntries)
{
    const std::vector<std::uint32_t> palette = {0xff0000, 0x00ff00, 0x0000ff};
    const std::vector<std::uint32_t> pixels = PatternFrom(palette);
    const Bitmap b = BitmapFile::Decode(WriteBmp(5, 3, 8, pixels, palette, false, 3));
    ASSERT_FALSE(b.IsNull());
    // Pixel (4, 2) is number 2 * 5 + 4 = 14, whose palette index is (14 * 7 + 3) % 3 = 2, the last
    // entry of the short table.
    EXPECT_EQ(PixelOf(b, 4, 2), pixels[14]);
    // The same table without clrUsed claims 256 entries the file does not have.
    EXPECT_TRUE(BitmapFile::Decode(WriteBmp(5, 3, 8, pixels, palette, false, 0)).IsNull());
}

// A 5 x 3 run-length coded file of the sixteen colours: the coded rows, bottom row first.
std::vector<std::uint8_t> WriteRunLength(int bits, const std::vector<std::uint8_t>& coded,
                                         int width = 5, int height = 3)
{
    // A 1 x 1 file supplies the headers and the table; its pixel row is then cut off and the coded
    // bytes take its place. The colour count of 16 is needed at 8 bits, where the table is short.
    // The file size field keeps the value of the 1 x 1 file.
    std::vector<std::uint8_t> b = WriteBmp(1, 1, bits, {sixteen[0]}, sixteen, false, 16);
    const std::size_t offBits = 54 + sixteen.size() * 4;
    b.resize(offBits);
    b.insert(b.end(), coded.begin(), coded.end());
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    // Compression 1 is the run-length coding for 8 bits, 2 the one for 4 bits.
    Put32(b, 30, bits == 8 ? 1 : 2);
    return b;
}

TEST(BitmapFile, ReadsRunLengthCodedPictures)
{
    // Runs, a row of indexes as they stand (padded to a word), a move, and an early end: what
    // the coding skips is colour 0.
    const std::vector<std::uint32_t> expected = {
        sixteen[0], sixteen[5], sixteen[5], sixteen[0],  sixteen[0],  // top
        sixteen[1], sixteen[2], sixteen[3], sixteen[4],  sixteen[4],  // middle
        sixteen[9], sixteen[9], sixteen[9], sixteen[12], sixteen[12], // bottom
    };
    // A pair is a count and an index: 3, 9 gives three pixels of colour 9. After a 0 comes a code:
    // 0 ends the row, 1 ends the picture, 2 moves right and up by the next two bytes, and 3 or
    // more is a number of indexes that follow. Thus 0, 3, 1, 2, 3, 0 is colours 1, 2, 3 and a
    // padding byte.
    const std::vector<std::uint8_t> rle8 = {3, 9, 2, 12, 0, 0,             // bottom
                                            0, 3, 1, 2,  3, 0, 2, 4, 0, 0, // middle
                                            0, 2, 1, 0,  2, 5, 0, 1};      // top, end
    // The same picture with two indexes to a byte: 0x12, 0x30 holds 1, 2, 3 and a spare half byte,
    // and already fills a word, so no padding byte follows.
    const std::vector<std::uint8_t> rle4 = {3,    0x99, 2, 0xcc, 0, 0, 0, 3, 0x12, 0x30, 2,
                                            0x44, 0,    0, 0,    2, 1, 0, 2, 0x55, 0,    1};
    for (const auto& [bits, coded] : {std::pair{8, rle8}, std::pair{4, rle4}}) {
        const Bitmap b = BitmapFile::Decode(WriteRunLength(bits, coded));
        ASSERT_FALSE(b.IsNull()) << bits;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(PixelOf(b, x, y), expected[y * 5 + x]) << bits << ": " << x << "," << y;

        // Coded bits that stop short of their end, or a few bytes that claim a huge picture.
        const std::vector<std::uint8_t> cut(coded.begin(), coded.begin() + 9);
        // Nine bytes end inside the middle row's literal indexes: three are announced, but only
        // one byte of them is there.
        EXPECT_TRUE(BitmapFile::Decode(WriteRunLength(bits, cut)).IsNull()) << bits;
        EXPECT_TRUE(BitmapFile::Decode(WriteRunLength(bits, {0, 1}, 30000, 30000)).IsNull());
    }
    // The coding belongs to its own depth and to bottom-up rows.
    std::vector<std::uint8_t> wrongDepth = WriteRunLength(8, rle8);
    // Leaves the data 8 bits deep but names the 4-bit coding.
    Put32(wrongDepth, 30, 2);
    EXPECT_TRUE(BitmapFile::Decode(wrongDepth).IsNull());
    std::vector<std::uint8_t> topDown = WriteRunLength(8, rle8);
    Put32(topDown, 22, static_cast<std::uint32_t>(-3));
    EXPECT_TRUE(BitmapFile::Decode(topDown).IsNull());
}

TEST(BitmapFile, RefusesFilesThatAreNotSoundWindows3Bitmaps)
{
    const std::vector<std::uint32_t> pixels = PatternFrom(sixteen);
    const std::vector<std::uint8_t> good = WriteBmp(5, 3, 24, pixels, {});
    // Shows that the undamaged file is read, so each refusal below comes from the one change made
    // to it.
    ASSERT_FALSE(BitmapFile::Decode(good).IsNull());

    // Each entry overwrites one header field, width being the field's size in bytes. 0xfffffffb is
    // -5 as a signed number, and 0x80000000 has no positive counterpart in 32 bits, so it cannot
    // simply be negated. The offset 0xfffffff0 plus the 48 bytes of pixels would wrap round to 32
    // in 32-bit arithmetic.
    const struct {
        const char* what;
        std::size_t at;
        int width; // 2 or 4
        std::uint32_t value;
    } damage[] = {
        {"type", 0, 2, 'B' | ('A' << 8)},
        {"OS/2 header", 14, 4, 12},
        {"zero width", 18, 4, 0},
        {"negative width", 18, 4, 0xfffffffb},
        {"zero height", 22, 4, 0},
        {"absurd height", 22, 4, 0x7fffffff},
        {"most negative height", 22, 4, 0x80000000},
        {"two planes", 26, 2, 2},
        {"16 bits", 28, 2, 16},
        {"32 bits", 28, 2, 32},
        {"run-length coded 24 bits", 30, 4, 1},
        {"bit fields", 30, 4, 3},
        {"bits inside the headers", 10, 4, 20},
        {"bits past the end", 10, 4, 0xfffffff0},
    };
    for (const auto& d : damage) {
        std::vector<std::uint8_t> bytes = good;
        if (d.width == 2)
            Put16(bytes, d.at, d.value);
        else
            Put32(bytes, d.at, d.value);
        EXPECT_TRUE(BitmapFile::Decode(bytes).IsNull()) << d.what;
    }

    // The cuts leave nothing, the type alone, the file header alone, one byte less than both
    // headers (14 + 40), and one byte less than the whole. That last byte is mere row padding, yet
    // its absence must be refused too.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{2}, std::size_t{14}, std::size_t{53}, good.size() - 1}) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + length);
        EXPECT_TRUE(BitmapFile::Decode(cut).IsNull()) << "cut to " << length;
    }
}

TEST(BitmapFile, ReadsTheLongerHeadersOfTodaysPrograms)
{
    const std::vector<std::uint32_t> pixels = PatternFrom(sixteen);
    const std::vector<std::uint8_t> plain = WriteBmp(5, 3, 24, pixels, {});
    const Bitmap expected = BitmapFile::Decode(plain);
    ASSERT_FALSE(expected.IsNull());
    for (std::uint32_t headerSize : {108u, 124u}) {
        // The longer headers only add colour space fields behind the 40 bytes everyone reads.
        std::vector<std::uint8_t> bytes = plain;
        // With no colour table at 24 bits, the pixels start at 54, so the extra bytes push them
        // back. The pixel offset has to follow: 122 for the 108-byte header, 138 for the 124-byte
        // one.
        bytes.insert(bytes.begin() + 54, headerSize - 40, 0);
        Put32(bytes, 14, headerSize);
        Put32(bytes, 10, 54 + headerSize - 40);
        const Bitmap b = BitmapFile::Decode(bytes);
        ASSERT_FALSE(b.IsNull()) << headerSize;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(b.Pixel(x, y), expected.Pixel(x, y)) << headerSize;
    }
}

TEST(BitmapFile, RandomAndMangledBytesNeverCrash)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(4711);
    const std::vector<std::uint8_t> good = WriteBmp(5, 3, 4, PatternFrom(sixteen), sixteen);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 200);
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(random());
            // Without the right type the noise would be turned away at the first check and never
            // reach the later ones.
            if (bytes.size() >= 2) {
                bytes[0] = 'B';
                bytes[1] = 'M';
            }
        } else {
            bytes = good;
            // Positions 0 to 59 cover the 54 header bytes and the start of the colour table. The
            // file is then cut to anything from 0 bytes to its full length.
            for (int flips = 0; flips < 4; ++flips)
                bytes[random() % 60] = static_cast<std::uint8_t>(random());
            bytes.resize(random() % (bytes.size() + 1));
        }
        const Bitmap b = BitmapFile::Decode(bytes);
        if (!b.IsNull()) {
            // Plain bits hold at least one pixel a bit; coded runs at most 255 pixels in 2 bytes.
            const bool coded = bytes.size() > 30 && (bytes[30] == 1 || bytes[30] == 2);
            // Ties the accepted size to the bytes supplied, so that a small file cannot yield a
            // huge bitmap: 130 plain bytes allow at most 1040 pixels. Widening before the
            // multiplication keeps the product from overflowing int.
            EXPECT_LE(static_cast<std::size_t>(b.Width()) * b.Height(),
                      bytes.size() * (coded ? 256 : 8));
        }
    }
}

TEST(BitmapFile, LoadReadsAFileAndGivesNothingForAMissingOne)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vg-bitmapfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> bytes =
        WriteBmp(5, 3, 1, PatternFrom({0, 0xffffff}), {0, 0xffffff});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(dir / "logo.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(BitmapFile::Load(dir / "logo.bmp").Width(), 5);
    EXPECT_TRUE(BitmapFile::Load(dir / "missing.bmp").IsNull());
    EXPECT_TRUE(BitmapFile::Load(dir).IsNull()); // a folder is no picture
    // Reached even when a check above fails, since EXPECT, unlike ASSERT, does not leave the test.
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace vg
