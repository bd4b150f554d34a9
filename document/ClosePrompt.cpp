// The close prompt for a changed label.
#include "document/ClosePrompt.h"

#include "platform/MessageBox.h"

namespace vg {

ClosePrompt::ClosePrompt(Window* owner, const std::string& currentFileName)
    : Dialog(owner, resourceName), fileName_(currentFileName)
{
    SetHelpContext(helpContext);
}

std::string ClosePrompt::Text(const std::string& currentFileName)
{
    return "Die Datei\r" + currentFileName + "\r" + "wurde verändert." + "\r" + "Datei speichern ?";
}

CloseAnswer ClosePrompt::Ask(Window* owner, const std::string& currentFileName)
{
    ClosePrompt prompt(owner, currentFileName);
    // Execute gives back the id passed to EndDialog in OnCommand. Any result other than Yes or No
    // counts as cancelled, so the label is neither saved nor replaced.
    switch (prompt.Execute()) {
    case IdYes:
        return {true, true};
    case IdNo:
        return {true, false};
    default:
        return {false, false};
    }
}

void ClosePrompt::SetupWindow()
{
    SetText(TextControl, MessageBoxText(Text(fileName_)));
}

void ClosePrompt::OnCommand(int ctl, Notification code)
{
    // Only the two answers are handled here; each button's id doubles as the dialog's result,
    // which Ask reads.
    if (code == Notification::Clicked && (ctl == IdYes || ctl == IdNo))
        EndDialog(ctl);
}

} // namespace vg
