// Process-wide state of vignora.
#include "shell/Session.h"

namespace vg {

// Resets the session's start-up flags and, separately, builds the start folder's path with its
// closing slash.
void Session::ClearStartFlags()
{
    state.modified = false;
    state.labelOpen = false;
    clipboardHasText = false;
    printInkjet = false;
    label.dataFileLinked = false;
    label.bitmap.present = false;
}

std::string StartDirectoryFrom(const std::string& currentFolder)
{
    // Handled first, since back() must not be called on an empty string.
    if (currentFolder.empty())
        return "./";
    if (currentFolder.back() == '/')
        return currentFolder;
    return currentFolder + "/";
}

} // namespace vg
