// Reading a Windows bitmap file (.bmp) into a picture: the one way label pictures are loaded.
#pragma once

#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace vg::BitmapFile {

// Layout, all numbers little-endian:
//
//   offset size field           meaning
//   ------ ---- --------------- ------------------------------------------------------------
//   file header (14 bytes)
//        0    2 bfType          "BM"
//        2    4 bfSize          file size (not trusted, not checked)
//        6    4 bfReserved      ignored
//       10    4 bfOffBits       offset of the pixel bits from the start of the file
//   information header (the Windows 3 layout of 40 bytes; the version 4 and 5 layouts of 108
//   and 124 bytes begin with the same fields and are read as far as these go)
//       14    4 biSize          40, 108 or 124
//       18    4 biWidth         pixels, above 0
//       22    4 biHeight        pixels; above 0: rows bottom-up, below 0: rows top-down
//       26    2 biPlanes        1
//       28    2 biBitCount      1, 4, 8 or 24
//       30    4 biCompression   0 (uncompressed), 1 (run-length coded, 8 bits), 2 (the same,
//                               4 bits); coded pictures are bottom-up
//       34    4 biSizeImage     ignored (may be 0)
//       38    4 biXPelsPerMeter ignored
//       42    4 biYPelsPerMeter ignored
//       46    4 biClrUsed       palette entries; 0: all 2^biBitCount (palettes of 1, 4, 8 bits)
//       50    4 biClrImportant  ignored
//   colour table at 14 + biSize (54 for the Windows 3 layout): biClrUsed entries of 4 bytes: blue,
//   green, red, 0 bits at bfOffBits: each row padded to a multiple of 4 bytes, the leftmost pixel
//   in the high bits of a byte; 24 bits are blue, green, red. Run-length coded bits are pairs of
//   bytes: a count above 0 and the index (two alternating indexes for 4 bits) it repeats, or 0 and
//   0 end of row, 1 end of picture, 2 a move right and up by the next two bytes, n >= 3 n
//   indexes as they stand, padded to an even number of bytes.
inline constexpr std::size_t fileHeaderSize = 14;
inline constexpr std::size_t infoHeaderSize = 40;
inline constexpr std::size_t v4HeaderSize = 108, v5HeaderSize = 124;
inline constexpr std::size_t offType = 0, offOffBits = 10;
inline constexpr std::size_t offInfoSize = 14, offWidth = 18, offHeight = 22, offPlanes = 26,
                             offBitCount = 28, offCompression = 30, offClrUsed = 46;
inline constexpr std::size_t offColourTable = fileHeaderSize + infoHeaderSize;
static_assert(offColourTable == 54 && offClrUsed + 8 == offColourTable);

// The picture of the file's bytes; the null picture for anything that is not a sound file of the
// layout above (wrong type, other header size, unsupported depth or compression, offsets or
// sizes that reach past the end of the file).
Bitmap Decode(std::span<const std::uint8_t> bytes);

// Reads and decodes the file; the null picture when it cannot be opened or read.
Bitmap Load(const std::filesystem::path& path);

} // namespace vg::BitmapFile
