/*
 * Finds an existing path for a name whose letter case may be wrong. Find first tries the path as
 * given and then walks it part by part, listing a folder only where a part does not exist as
 * spelled. Names are compared in a folded form, and Resolve falls back to the input.
 */
#include "common/CaseInsensitivePath.h"

#include "common/Cp1252.h"

#include <string>
#include <vector>

namespace vg::CaseInsensitivePath {

namespace fs = std::filesystem;

namespace {
// Names that code page 1252 can hold are folded as such; others fold only A-Z, byte by byte.
std::string Fold(std::string_view utf8)
{
    // The leading digit keeps the two kinds of folding apart, so a name of one kind cannot equal
    // one of the other.
    if (const auto cp = Cp1252::FromUtf8(utf8))
        return "1" + Cp1252::ToLower(*cp);
    std::string out = "0";
    for (char c : utf8)
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
    return out;
}

bool Exists(const fs::path& p)
{
    std::error_code ec;
    // The link itself is checked, not its target, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(p, ec));
}
} // namespace

bool NamesMatch(std::string_view a, std::string_view b)
{
    return Fold(a) == Fold(b);
}

std::optional<fs::path> Find(const fs::path& path)
{
    if (path.empty())
        return std::nullopt;
    if (Exists(path))
        return path;

    fs::path current = path.root_path();
    for (const fs::path& part : path.relative_path()) {
        const std::string name = part.string();
        fs::path next = current / part;
        if (name == "." || name == ".." || Exists(next)) {
            current = std::move(next);
            continue;
        }
        // An empty path cannot be listed, so "." stands in for it. current itself stays empty,
        // which keeps the result relative.
        const fs::path folder = current.empty() ? fs::path(".") : current;
        std::error_code ec;
        std::vector<std::string> matches;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string candidate = it->path().filename().string();
            if (NamesMatch(candidate, name))
                matches.push_back(candidate);
        }
        if (matches.empty())
            return std::nullopt;
        // Directory order is unspecified; taking the smallest name gives the same answer each
        // time.
        std::string best = matches.front();
        for (const auto& m : matches)
            if (m < best)
                best = m;
        current /= best;
    }
    return current;
}

fs::path Resolve(const fs::path& path)
{
    return Find(path).value_or(path);
}

} // namespace vg::CaseInsensitivePath
