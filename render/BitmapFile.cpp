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
    if (planes != 1 || compression != 0)
        return {};
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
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
    if (stride * static_cast<std::uint64_t>(height) > bytes.size() - offBits)
        return {};
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > 64u * 1024 * 1024)
        return {};

    const auto w = static_cast<std::size_t>(width);
    const auto h = static_cast<std::size_t>(height);
    std::vector<std::uint32_t> pixels(w * h);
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
