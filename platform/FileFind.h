// Directory search in the manner of the DOS find-first / find-next services: a mask, an
// attribute set, and for every match its attributes, packed date and time and size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vg {

inline constexpr std::uint8_t FA_READONLY = 0x01;
inline constexpr std::uint8_t FA_HIDDEN = 0x02;
inline constexpr std::uint8_t FA_SYSTEM = 0x04;
inline constexpr std::uint8_t FA_DIRECTORY = 0x10;
inline constexpr std::uint8_t FA_ARCHIVE = 0x20;

struct FoundFile {
    std::string name;            // UTF-8, as on disk
    std::uint8_t attributes = 0; // FA_ bits
    std::uint32_t stamp = 0;     // DOS date in the high word, DOS time in the low word
    std::int32_t size = 0;       // bytes (clamped to the 32-bit range)
};

class FileFind {
public:
    // Searches pattern ("dir/mask"; a pattern without "/" searches the current directory).
    // The mask matches case-insensitively with "*" and "?", and "*.*" matches every name.
    // Ordinary files are always found; directories (with "." and "..") only when attributes
    // holds FA_DIRECTORY, hidden files (names starting with ".") only with FA_HIDDEN or
    // FA_SYSTEM. The order is that of the directory, sorted by name.
    static std::vector<FoundFile> Find(const std::string& pattern, std::uint8_t attributes);

    // Packs a local date and time as DOS does: date = (year-1980)<<9 | month<<5 | day,
    // time = hour<<11 | minute<<5 | second/2.
    static std::uint32_t PackStamp(int year, int month, int day, int hour, int minute, int second);
    // Case-insensitive DOS-style mask match of one name.
    static bool MatchesMask(const std::string& name, const std::string& mask);
};

} // namespace vg
