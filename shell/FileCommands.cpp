// The file commands. Not written yet: each one does nothing so far, and the shell already
// calls them in the places where they belong.
#include "shell/FileCommands.h"

#include "shell/MainFrame.h"
#include "shell/Session.h"

namespace vg {

FileCommands::FileCommands(MainFrame& frame, Session& session) : frame_(frame), session_(session) {}

void FileCommands::Load() {}

void FileCommands::Save() {}

void FileCommands::SaveAs() {}

void FileCommands::LoadDataFile() {}

} // namespace vg
