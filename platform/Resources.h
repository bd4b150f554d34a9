// The program's compiled-in resources: ":/dialogs/NAME.ui", ":/menus/NAME.txt",
// ":/strings/...", ":/bitmaps/NAME.bmp" or ".png", ":/help/...".
#pragma once

#include "platform/Bitmap.h"

#include <optional>
#include <string>

namespace vg {

// The bytes of a resource by its path below the root ("menus/Menu_1.txt"); nothing if missing.
std::optional<std::string> ReadResource(const std::string& path);
// The bitmap resource NAME (bitmaps/NAME.bmp or bitmaps/NAME.png); the null picture if missing.
Bitmap LoadBitmapResource(const std::string& name);

} // namespace vg
