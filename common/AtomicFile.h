// Reading a file's leading bytes and replacing a file only once its new content is on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vg::AtomicFile {

// Reads at most maxBytes from the start of the file; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadPrefix(const std::filesystem::path& path,
                                                    std::size_t maxBytes);

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target. On any failure the temporary file is removed, the target keeps its old
// content, and a description of the failure is returned; success returns an empty text.
// A symbolic link at the target is followed, so the file it points to is the one replaced.
std::string Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace vg::AtomicFile
