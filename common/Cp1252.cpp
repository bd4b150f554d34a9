/*
 * Converts text between UTF-8 and code page 1252 and lowers its letters. Both directions pass
 * through single code points: Decode and AppendUtf8 lead to UTF-8, NextCodePoint and Encode lead
 * back. Only bytes 0x80 to 0x9F need the table, since the others equal their code points.
 */
#include "common/Cp1252.h"

#include <array>
#include <cstdint>

namespace vg::Cp1252 {

namespace {
// Code points of bytes 0x80..0x9F; the unassigned ones keep their own value.
constexpr std::array<char32_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Decode(std::uint8_t b)
{
    if (b >= 0x80 && b <= 0x9F)
        return high[b - 0x80];
    return b;
}

std::optional<std::uint8_t> Encode(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<std::uint8_t>(cp);
    // The table is searched backwards from value to index: the euro sign 0x20AC is entry 0 and so
    // becomes byte 0x80. A code point found nowhere has no byte.
    for (std::size_t i = 0; i < high.size(); ++i)
        if (high[i] == cp)
            return static_cast<std::uint8_t>(0x80 + i);
    return std::nullopt;
}

// Each following byte carries six bits. The euro sign 0x20AC takes three bytes: E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads one UTF-8 sequence at i; returns nullopt for a malformed one and advances i past it.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i)
{
    const auto b0 = static_cast<std::uint8_t>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int extra = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call reads it as a new start. In "\xC3A"
        // the letter A survives.
        if (i >= s.size() || (static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (static_cast<std::uint8_t>(s[i++]) & 0x3F);
    }
    return cp;
}
} // namespace

std::string ToUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 4);
    for (char c : cp1252)
        AppendUtf8(out, Decode(static_cast<std::uint8_t>(c)));
    return out;
}

// All or nothing: one malformed sequence or one character outside the code page gives nullopt,
// which CaseInsensitivePath uses to choose its folding.
std::optional<std::string> FromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = NextCodePoint(utf8, i);
        if (!cp)
            return std::nullopt;
        const auto b = Encode(*cp);
        if (!b)
            return std::nullopt;
        out += static_cast<char>(*b);
    }
    return out;
}

// Never fails: each malformed sequence or character without a byte becomes one question mark.
// NextCodePoint advances even on failure, so the loop ends.
std::string FromUtf8Lossy(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto cp = NextCodePoint(utf8, i);
        const auto b = cp ? Encode(*cp) : std::nullopt;
        out += b ? static_cast<char>(*b) : '?';
    }
    return out;
}

bool CanEncode(char32_t codePoint)
{
    return Encode(codePoint).has_value();
}

std::string ToLower(std::string_view cp1252)
{
    std::string out(cp1252);
    for (char& c : out) {
        const auto b = static_cast<std::uint8_t>(c);
        // Capitals lie 0x20 below their small letters, so 0xC4 becomes 0xE4. 0xD7 is the
        // multiplication sign and would turn into the division sign 0xF7, hence the exception.
        if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
            c = static_cast<char>(b + 0x20);
    }
    return out;
}

} // namespace vg::Cp1252
