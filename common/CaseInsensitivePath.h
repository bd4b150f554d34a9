// Finding a file whose stored name differs from the one on disk only in letter case.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vg::CaseInsensitivePath {

// Whether two UTF-8 file names are equal when letter case is ignored (A-Z and the accented
// letters that code page 1252 holds).
bool NamesMatch(std::string_view a, std::string_view b);

// The existing path that the given one names: the path itself when it exists, otherwise the
// path found by matching each component that does not exist, in turn, against the entries of
// its folder regardless of case (the first match in name order wins). nullopt when a component
// has no match. A relative path is searched from the current folder and stays relative.
std::optional<std::filesystem::path> Find(const std::filesystem::path& path);

// Find's result, or the path unchanged when nothing matches (so that a message can name it).
std::filesystem::path Resolve(const std::filesystem::path& path);

} // namespace vg::CaseInsensitivePath
