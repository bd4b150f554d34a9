// The file commands, carried out by LabelFileCommands on the session with the frame's menu and
// windows.
#include "shell/FileCommands.h"

#include "document/ClosePrompt.h"
#include "platform/MessageBox.h"
#include "shell/CommandTable.h"
#include "shell/LabelWindow.h"
#include "shell/MainFrame.h"
#include "shell/Session.h"

namespace vg {

// Forwards the menu's file commands to commands_, which does the work on the session's label,
// state and data file. The traffic runs both ways: commands_ gets this object as its host and
// calls back through the private overrides to reach the frame's menu, the label window and the
// close prompt. One case is decided here, the label file waiting at start-up.
FileCommands::FileCommands(MainFrame& frame, Session& session)
    : frame_(frame), session_(session),
      commands_({session.label, session.state, session.dataFile, session.selection,
                 session.labelCommandsEnabled, session.closeProceed, session.closeSave},
                *this)
{
}

void FileCommands::Load()
{
    if (session_.openFileAtStart) {
        // Cleared before the load, so the waiting name serves once and the next Load takes the
        // branch without a name.
        session_.openFileAtStart = false;
        commands_.Load(session_.startFileName);
        return;
    }
    commands_.Load();
}

bool FileCommands::Save()
{
    return commands_.Save();
}

bool FileCommands::SaveAs()
{
    return commands_.SaveAs();
}

void FileCommands::LoadDataFile()
{
    commands_.LoadDataFile();
}

Window* FileCommands::DialogOwner()
{
    return &frame_;
}

void FileCommands::EnableLabelCommands()
{
    frame_.EnableLabelCommands();
}

void FileCommands::EnableDataFileCommands(bool on)
{
    frame_.EnableDataFileCommands(on);
}

void FileCommands::CheckCommand(int id, bool on)
{
    frame_.CheckCommand(id, on);
}

int FileCommands::ClosePrompt()
{
    const CloseAnswer answer = ClosePrompt::Ask(&frame_, session_.state.currentFileName);
    // Tested first: save is only looked at once the answer is to proceed, so a refusal gives
    // IDCANCEL whatever save holds.
    if (!answer.proceed)
        return IDCANCEL;
    return answer.save ? IDYES : IDNO;
}

bool FileCommands::LabelWindowEverCreated() const
{
    // Set by the first label window and never cleared.
    return session_.labelCommandsEnabled;
}

void FileCommands::ReleasePicture()
{
    session_.picture = Bitmap();
}

void FileCommands::OpenLabelWindow()
{
    frame_.OpenLabelWindow();
}

void FileCommands::SetFocusedWindowTitle(const std::string& title)
{
    // Without a label window the title is dropped.
    if (LabelWindow* window = frame_.labelWindow())
        window->SetTitle(title);
}

void FileCommands::ShowRecord()
{
    frame_.Command(Cmd::ShowRecord);
}

} // namespace vg
