// The file names a label keeps in its two 40-character slots (data file and picture): what to
// store for a chosen file, and which file a stored name stands for.
#pragma once

#include "document/LabelDocument.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vg::LabelPaths {

inline constexpr std::size_t nameCapacity = 40;

// Whether a stored name is a DOS path: it starts with a drive letter and a colon, or holds a
// backslash.
bool IsDosPath(std::string_view stored);

// Whether path names a plain file that can be opened for reading (not a folder or a pipe).
bool IsReadableFile(const std::filesystem::path& path);

// The code page 1252 text to store for a file (a UTF-8 path): the absolute path when it fits 40
// characters, otherwise the path relative to the label file's folder when that fits. nullopt when
// neither fits, or when the path holds a character that code page 1252 cannot hold; the caller
// must then tell the user rather than cut the name. An empty labelFolder (a label never saved)
// allows only the absolute path.
std::optional<std::string> StoredNameFor(const std::filesystem::path& file,
                                         const std::filesystem::path& labelFolder);

// The file that a stored name stands for. A relative name is taken from the label file's folder;
// a DOS path is looked for by its last component in that folder (and, when it has no drive
// letter, first as the relative path with "/" for "\"). Every candidate is matched regardless of
// letter case where the exact name does not exist; the first that exists is returned, or the
// first candidate when none does. An empty name gives an empty path.
std::filesystem::path ResolveStoredName(std::string_view stored,
                                        const std::filesystem::path& labelFolder);

// A stored name rewritten for a label that moves from one folder to another (Save as): relative
// names are made relative to the new folder, or absolute where that fits better. nullopt when
// the name no longer fits. Absolute and DOS names, and empty ones, come back unchanged.
std::optional<std::string> RebaseStoredName(std::string_view stored,
                                            const std::filesystem::path& fromFolder,
                                            const std::filesystem::path& toFolder);

// Before a label is saved into toFolder (it was last in fromFolder, or never saved when that is
// empty): rebases the linked data file's name and the picture's name. Returns the names (UTF-8)
// that do not fit; the label is changed only when both fit, i.e. when the result is empty.
std::vector<std::string> PrepareNamesForSave(LabelDocument& label,
                                             const std::filesystem::path& fromFolder,
                                             const std::filesystem::path& toFolder);

} // namespace vg::LabelPaths
