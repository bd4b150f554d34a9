// Conversion between code page 1252 (the 8-bit text of every record) and UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vg::Cp1252 {

// Every byte converts; the five bytes that code page 1252 leaves unassigned map to the C1
// control characters of the same value, so that a round trip keeps them.
std::string ToUtf8(std::string_view cp1252);

// Fails when the text holds a character that code page 1252 cannot hold or is not valid UTF-8.
std::optional<std::string> FromUtf8(std::string_view utf8);

// Like FromUtf8, but puts '?' in place of what cannot be held.
std::string FromUtf8Lossy(std::string_view utf8);

bool CanEncode(char32_t codePoint);

// Lower-cases A-Z and the accented capitals of code page 1252, as DOS file names were folded.
std::string ToLower(std::string_view cp1252);

} // namespace vg::Cp1252
