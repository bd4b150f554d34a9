// Windows bitmap files: validate the headers once, then convert the rows to 0x00RRGGBB pixels.
#include "render/BitmapFile.h"

#include "common/CaseInsensitivePath.h"
#include "common/RecordBytes.h"

#include <array>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace vg::BitmapFile {

namespace {

using RecordBytes::GetU16;
using RecordBytes::GetU32;

// Larger files are not pictures anyone puts on a label; refusing them keeps memory sane.
constexpr std::uintmax_t maxFileSize = 256u * 1024 * 1024;

constexpr std::uint32_t compressionRle8 = 1, compressionRle4 = 2;
// A run of two bytes covers at most 255 pixels; a coded picture may claim no more pixels than
// its bytes could cover that way (with room for skipped ends of rows), so a few bytes cannot
// ask for a huge picture.
constexpr std::uint64_t maxPixelsPerCodedByte = 256;

// Decodes run-length coded rows (8 or 4 bits a pixel, bottom-up) into palette indexes, the top
// row first. Pixels the coding skips keep index 0. False for a coding that runs out of bytes
// before its end marker.
bool DecodeRunLength(std::span<const std::uint8_t> data, unsigned bitCount, std::size_t w,
                     std::size_t h, std::vector<std::uint8_t>& indexes)
{
    std::size_t x = 0, y = 0; // y counts rows from the bottom, as the file stores them
    std::size_t at = 0;
    auto put = [&](std::uint8_t index) {
        if (x < w && y < h)
            indexes[(h - 1 - y) * w + x] = index;
        ++x;
    };
    while (y < h) {
        if (at + 2 > data.size())
            return false;
        const std::uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) { // a run: one index, or two alternating in 4 bits
            for (unsigned k = 0; k < count; ++k)
                put(bitCount == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 0x0f));
            continue;
        }
        switch (value) {
        case 0: // end of row
            x = 0;
            ++y;
            break;
        case 1: // end of picture
            return true;
        case 2: // move right and up
            if (at + 2 > data.size())
                return false;
            x += data[at];
            y += data[at + 1];
            at += 2;
            break;
        default: { // value indexes as they stand, padded to a whole number of words
            const std::size_t bytes = bitCount == 8 ? value : (value + 1u) / 2;
            if (at + bytes > data.size())
                return false;
            for (unsigned k = 0; k < value; ++k) {
                const std::uint8_t b = data[at + (bitCount == 8 ? k : k / 2)];
                put(bitCount == 8 ? b : (k % 2 == 0 ? b >> 4 : b & 0x0f));
            }
            at += (bytes + 1) / 2 * 2;
            break;
        }
        }
    }
    return true;
}

} // namespace

Bitmap Decode(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < fileHeaderSize + infoHeaderSize)
        return {};
    if (bytes[offType] != 'B' || bytes[offType + 1] != 'M')
        return {};
    // Programs of today write the longer version 4 and 5 headers, which begin with the same
    // 40 bytes; their colour space fields are not needed. The 12-byte OS/2 header is refused.
    const std::uint32_t infoSize = GetU32(bytes, offInfoSize);
    if (infoSize != infoHeaderSize && infoSize != v4HeaderSize && infoSize != v5HeaderSize)
        return {};
    const std::size_t colourTable = fileHeaderSize + infoSize;
    if (bytes.size() < colourTable)
        return {};

    const auto width = static_cast<std::int32_t>(GetU32(bytes, offWidth));
    const auto rawHeight = static_cast<std::int32_t>(GetU32(bytes, offHeight));
    const unsigned planes = GetU16(bytes, offPlanes);
    const unsigned bitCount = GetU16(bytes, offBitCount);
    const std::uint32_t compression = GetU32(bytes, offCompression);
    const std::uint32_t clrUsed = GetU32(bytes, offClrUsed);
    const std::uint32_t offBits = GetU32(bytes, offOffBits);

    if (width <= 0 || rawHeight == 0 || rawHeight == std::numeric_limits<std::int32_t>::min())
        return {};
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
        return {};
    // Run-length coding exists for 8 and 4 bits, bottom-up only.
    const bool runLength = (compression == compressionRle8 && bitCount == 8) ||
                           (compression == compressionRle4 && bitCount == 4);
    if (planes != 1 || (compression != 0 && !runLength) || (runLength && rawHeight < 0))
        return {};
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;

    // The colour table: what the file names, at most what the depth can index.
    std::array<std::uint32_t, 256> palette{}; // indexes beyond the table draw black
    if (bitCount <= 8) {
        const std::uint32_t full = 1u << bitCount;
        const std::uint32_t entries = clrUsed == 0 || clrUsed > full ? full : clrUsed;
        if (colourTable + std::size_t{entries} * 4 > bytes.size())
            return {};
        for (std::uint32_t i = 0; i < entries; ++i) {
            const std::uint8_t* q = bytes.data() + colourTable + i * 4;
            palette[i] = (std::uint32_t{q[2]} << 16) | (std::uint32_t{q[1]} << 8) | q[0];
        }
    }

    // The bits: whole rows, padded to four bytes, after the headers and inside the file.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    if (offBits < colourTable || offBits > bytes.size())
        return {};
    const std::uint64_t pixelCount =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    const std::uint64_t dataBytes = bytes.size() - offBits;
    if (runLength ? pixelCount > dataBytes * maxPixelsPerCodedByte
                  : stride * static_cast<std::uint64_t>(height) > dataBytes)
        return {};
    if (pixelCount > 64u * 1024 * 1024)
        return {};

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<std::uint32_t> pixels(w * h);
    if (runLength) {
        std::vector<std::uint8_t> indexes(w * h, 0);
        if (!DecodeRunLength(bytes.subspan(offBits), bitCount, w, h, indexes))
            return {};
        for (std::size_t k = 0; k < indexes.size(); ++k)
            pixels[k] = palette[indexes[k]];
        return Bitmap::FromPixels(width, static_cast<int>(height), pixels);
    }
    for (std::size_t row = 0; row < h; ++row) {
        const std::size_t fileRow = topDown ? row : h - 1 - row;
        const std::uint8_t* src = bytes.data() + offBits + fileRow * stride;
        std::uint32_t* dst = pixels.data() + row * w;
        switch (bitCount) {
        case 1:
            for (std::size_t x = 0; x < w; ++x)
                dst[x] = palette[(src[x / 8] >> (7 - x % 8)) & 0x01];
            break;
        case 4:
            for (std::size_t x = 0; x < w; ++x)
                dst[x] = palette[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0f];
            break;
        case 8:
            for (std::size_t x = 0; x < w; ++x)
                dst[x] = palette[src[x]];
            break;
        default:
            for (std::size_t x = 0; x < w; ++x, src += 3)
                dst[x] = (std::uint32_t{src[2]} << 16) | (std::uint32_t{src[1]} << 8) | src[0];
            break;
        }
    }
    return Bitmap::FromPixels(width, static_cast<int>(height), pixels);
}

Bitmap Load(const std::filesystem::path& path)
{
    std::ifstream in(CaseInsensitivePath::Resolve(path), std::ios::binary);
    if (!in)
        return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<std::uintmax_t>(size) > maxFileSize)
        return {};
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return {};
    return Decode(bytes);
}

} // namespace vg::BitmapFile
