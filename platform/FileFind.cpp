// Directory search with DOS-style masks, attributes and packed time stamps.
#include "platform/FileFind.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vg {

namespace {

// Lists the entries of one directory that fit a DOS-style mask and attribute set. Find splits the
// pattern, reads the whole directory in one go, filters each entry by type, hidden state and mask,
// and returns the sorted rest. MatchesMask settles the DOS special cases before handing over to
// the recursive Match. No state is kept between calls, and a directory that cannot be opened gives
// an empty result.
char Fold(char c)
{
    // tolower is undefined for negative values, which bytes above 127 would be where char is
    // signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool Match(const char* name, const char* mask)
{
    for (; *mask; ++mask) {
        if (*mask == '*') {
            while (mask[1] == '*')
                ++mask;
            if (!mask[1])
                return true;
            // Tries the rest of the mask at every remaining position: for "ab.txt" and "a*.txt"
            // the star first tries "b.txt", which fails, then ".txt", which fits.
            for (const char* n = name; *n; ++n)
                if (Match(n, mask + 1))
                    return true;
            return Match("", mask + 1);
        }
        if (!*name)
            return false;
        if (*mask != '?' && Fold(*mask) != Fold(*name))
            return false;
        ++name;
    }
    return *name == 0;
}

} // namespace

bool FileFind::MatchesMask(const std::string& name, const std::string& mask)
{
    // "*.*" takes names without an extension too, as DOS did; a trailing ".*" likewise.
    if (mask == "*.*" || mask == "*")
        return true;
    // "readme" fits "README.*" because the ".*" is cut off before comparing; a name that has a dot
    // is matched against the full mask.
    if (mask.size() > 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos)
        return Match(name.c_str(), mask.substr(0, mask.size() - 2).c_str());
    return Match(name.c_str(), mask.c_str());
}

std::uint32_t FileFind::PackStamp(int year, int month, int day, int hour, int minute, int second)
{
    // The year has seven bits, so 1980 + 127 is the last that fits. The other fields are not
    // clamped and must be in range, or they spill into their neighbours.
    year = std::clamp(year, 1980, 2107);
    // 15 March 2024 gives 44, 3 and 15, packed as 22639; 13:45:31 packs as 28079, the odd second
    // being lost.
    std::uint32_t date = static_cast<std::uint32_t>(((year - 1980) << 9) | (month << 5) | day);
    std::uint32_t time = static_cast<std::uint32_t>((hour << 11) | (minute << 5) | (second / 2));
    return (date << 16) | time;
}

std::vector<FoundFile> FileFind::Find(const std::string& pattern, std::uint8_t attributes)
{
    std::string dir = ".";
    std::string mask = pattern;
    size_t slash = pattern.find_last_of('/');
    if (slash != std::string::npos) {
        dir = slash == 0 ? "/" : pattern.substr(0, slash);
        mask = pattern.substr(slash + 1);
    }
    if (mask.empty())
        mask = "*.*";
    std::vector<FoundFile> found;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return found;
    bool wantDirs = attributes & FA_DIRECTORY;
    bool wantHidden = attributes & (FA_HIDDEN | FA_SYSTEM);
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        bool dotEntry = name == "." || name == "..";
        if (dotEntry && dir == "/")
            continue; // a root has no "." and ".." entries
        std::string path = (dir == "/" ? "" : dir) + "/" + name;
        struct stat st {};
        // stat follows symbolic links, so a link is listed as what it points to and a dangling one
        // is skipped.
        if (stat(path.c_str(), &st) != 0)
            continue;
        bool isDir = S_ISDIR(st.st_mode);
        // "." and ".." are not hidden, so FA_DIRECTORY alone is enough to get them.
        bool hidden = !dotEntry && name[0] == '.';
        if (isDir && !wantDirs)
            continue;
        if (hidden && !wantHidden)
            continue;
        if (!isDir && !S_ISREG(st.st_mode))
            continue;
        if (!dotEntry && !MatchesMask(name, mask))
            continue;
        if (dotEntry && !MatchesMask(name, mask) && mask != "*.*")
            continue;
        FoundFile file;
        file.name = name;
        file.attributes = isDir ? FA_DIRECTORY : FA_ARCHIVE;
        if (hidden)
            file.attributes |= FA_HIDDEN;
        if (access(path.c_str(), W_OK) != 0)
            file.attributes |= FA_READONLY;
        std::tm local{};
        localtime_r(&st.st_mtime, &local);
        file.stamp = PackStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec);
        // A file of 3221225472 bytes is reported as 2147483647 instead of turning negative.
        file.size =
            isDir ? 0 : static_cast<std::int32_t>(std::min<long long>(st.st_size, 0x7FFFFFFF));
        found.push_back(std::move(file));
    }
    closedir(d);
    // Compares bytes, so "B" comes before "a" although masks ignore case.
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

} // namespace vg
