/*
 * Translates between real file paths and the short code page 1252 names a label stores.
 * StoredNameFor goes from path to name, and ResolveStoredName goes back by trying candidate files
 * in the label's folder. When a label changes folders, PrepareNamesForSave sends its names through
 * RebaseStoredName, which relies on StoredNameFor again. Nothing here cuts a name: one that does
 * not fit comes back as no value, or in the list of names to report.
 */
#include "document/LabelPaths.h"

#include "common/CaseInsensitivePath.h"
#include "common/Cp1252.h"

#include <algorithm>
#include <fstream>

namespace vg::LabelPaths {

namespace fs = std::filesystem;

namespace {
bool HasDriveLetter(std::string_view s)
{
    return s.size() >= 2 && s[1] == ':' &&
           ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}

fs::path Absolute(const fs::path& p)
{
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

// The length is measured after the conversion, where each character is one byte: an "ü" takes one
// of the 40 places, not the two it has in UTF-8.
std::optional<std::string> Fitting(const fs::path& p)
{
    auto text = Cp1252::FromUtf8(p.string());
    if (!text || text->empty() || text->size() > nameCapacity)
        return std::nullopt;
    return text;
}
} // namespace

bool IsDosPath(std::string_view stored)
{
    return HasDriveLetter(stored) || stored.find('\\') != std::string_view::npos;
}

bool IsReadableFile(const fs::path& path)
{
    // The file type is checked before opening, because opening a pipe for reading can block.
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

std::optional<std::string> StoredNameFor(const fs::path& file, const fs::path& labelFolder)
{
    const fs::path absolute = Absolute(file);
    if (auto name = Fitting(absolute))
        return name;
    if (labelFolder.empty())
        return std::nullopt;
    // Works on the path text without touching the disk: for a file in folder a and a label in its
    // sibling folder b it gives "../a/file.dbf". The result is empty when no relative path exists,
    // as between different roots.
    const fs::path relative = absolute.lexically_relative(Absolute(labelFolder));
    if (relative.empty())
        return std::nullopt;
    return Fitting(relative);
}

fs::path ResolveStoredName(std::string_view stored, const fs::path& labelFolder)
{
    if (stored.empty())
        return {};
    const std::string utf8 = Cp1252::ToUtf8(stored);
    std::vector<fs::path> candidates;
    // "data\x.dbf" gives two candidates, data/x.dbf and then x.dbf in the label's folder;
    // "C:\data\x.dbf" gives just the second.
    if (IsDosPath(utf8)) {
        std::string rest = HasDriveLetter(utf8) ? utf8.substr(2) : utf8;
        if (!HasDriveLetter(utf8) && !rest.empty() && rest.front() != '\\') {
            std::replace(rest.begin(), rest.end(), '\\', '/');
            candidates.push_back(labelFolder / rest);
        }
        const std::size_t cut = utf8.find_last_of("\\/:");
        const std::string last = cut == std::string::npos ? utf8 : utf8.substr(cut + 1);
        if (!last.empty())
            candidates.push_back(labelFolder / last);
    } else {
        const fs::path p(utf8);
        candidates.push_back(p.is_absolute() ? p : labelFolder / p);
    }
    // Reached by names without a last component, such as "C:\".
    if (candidates.empty())
        return fs::path(utf8);
    for (const fs::path& c : candidates)
        if (auto found = CaseInsensitivePath::Find(c))
            return *found;
    return candidates.front();
}

std::optional<std::string> RebaseStoredName(std::string_view stored, const fs::path& fromFolder,
                                            const fs::path& toFolder)
{
    if (stored.empty() || IsDosPath(stored))
        return std::string(stored);
    const fs::path p(Cp1252::ToUtf8(stored));
    if (p.is_absolute())
        return std::string(stored);
    // StoredNameFor tries the absolute path first, so a relative name may come back absolute.
    return StoredNameFor(Absolute(fromFolder.empty() ? p : fromFolder / p), toFolder);
}

std::vector<std::string> PrepareNamesForSave(LabelDocument& label, const fs::path& fromFolder,
                                             const fs::path& toFolder)
{
    std::vector<std::string> tooLong;
    auto rebase = [&](bool used, const ShortString<40>& name) -> std::optional<std::string> {
        // A name not in use passes unchanged and cannot block the save.
        if (!used)
            return name.str();
        auto rebased = RebaseStoredName(name.view(), fromFolder, toFolder);
        if (!rebased)
            tooLong.push_back(Cp1252::ToUtf8(name.view()));
        return rebased;
    };
    const auto dataName = rebase(label.dataFileLinked, label.dataFileName);
    const auto pictureName = rebase(label.bitmap.present, label.bitmap.fileName);
    // An empty list means both names have a value, so both can be dereferenced here.
    if (tooLong.empty()) {
        label.dataFileName.Assign(*dataName);
        label.bitmap.fileName.Assign(*pictureName);
    }
    return tooLong;
}

} // namespace vg::LabelPaths
