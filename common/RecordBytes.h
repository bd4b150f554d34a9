// Bounds-checked little-endian access to the bytes of a fixed-size file record.
#pragma once

#include "common/Real6.h"
#include "common/ShortString.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vg::RecordBytes {

using In = std::span<const std::uint8_t>;
using Out = std::span<std::uint8_t>;

// Every access names its offset and width; one that would reach past the end of the record is a
// programming error and throws instead of touching memory behind the buffer.
inline void CheckBounds(std::size_t recordSize, std::size_t offset, std::size_t width)
{
    if (offset > recordSize || width > recordSize - offset)
        throw std::out_of_range("record access past its end");
}

inline std::uint8_t GetU8(In r, std::size_t offset)
{
    CheckBounds(r.size(), offset, 1);
    return r[offset];
}
inline void PutU8(Out r, std::size_t offset, std::uint8_t value)
{
    CheckBounds(r.size(), offset, 1);
    r[offset] = value;
}

inline std::uint16_t GetU16(In r, std::size_t offset)
{
    CheckBounds(r.size(), offset, 2);
    return static_cast<std::uint16_t>(r[offset] | (r[offset + 1] << 8));
}
inline void PutU16(Out r, std::size_t offset, std::uint16_t value)
{
    CheckBounds(r.size(), offset, 2);
    r[offset] = static_cast<std::uint8_t>(value & 0xFF);
    r[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline std::uint32_t GetU32(In r, std::size_t offset)
{
    CheckBounds(r.size(), offset, 4);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | r[offset + i];
    return v;
}
inline void PutU32(Out r, std::size_t offset, std::uint32_t value)
{
    CheckBounds(r.size(), offset, 4);
    for (int i = 0; i < 4; ++i)
        r[offset + i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
}

inline Real6 GetReal6(In r, std::size_t offset)
{
    CheckBounds(r.size(), offset, Real6::size);
    return Real6::FromBytes(r.data() + offset);
}
inline void PutReal6(Out r, std::size_t offset, const Real6& value)
{
    CheckBounds(r.size(), offset, Real6::size);
    value.WriteTo(r.data() + offset);
}

template <std::size_t N> ShortString<N> GetShortString(In r, std::size_t offset)
{
    CheckBounds(r.size(), offset, N + 1);
    return ShortString<N>::FromBytes(r.data() + offset);
}
template <std::size_t N> void PutShortString(Out r, std::size_t offset, const ShortString<N>& value)
{
    CheckBounds(r.size(), offset, N + 1);
    value.WriteTo(r.data() + offset);
}

// A zero-terminated text in a slot of slotSize bytes: at most slotSize - 1 characters. A slot
// without a zero gives its first slotSize - 1 bytes.
inline std::string GetZeroTerminated(In r, std::size_t offset, std::size_t slotSize)
{
    CheckBounds(r.size(), offset, slotSize);
    std::size_t len = 0;
    while (len + 1 < slotSize && r[offset + len] != 0)
        ++len;
    return std::string(reinterpret_cast<const char*>(r.data() + offset), len);
}
// Writes the text (cut at slotSize - 1 characters or at an embedded zero) and fills the rest of
// the slot with zeros.
inline void PutZeroTerminated(Out r, std::size_t offset, std::size_t slotSize,
                              std::string_view text)
{
    CheckBounds(r.size(), offset, slotSize);
    std::size_t i = 0;
    for (; i + 1 < slotSize && i < text.size() && text[i] != '\0'; ++i)
        r[offset + i] = static_cast<std::uint8_t>(text[i]);
    for (; i < slotSize; ++i)
        r[offset + i] = 0;
}

} // namespace vg::RecordBytes
