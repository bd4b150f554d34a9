#include "document/OverwritePrompt.h"

namespace vg {

OverwritePrompt::OverwritePrompt(Window* owner) : Dialog(owner, "dialog_10") {}

bool OverwritePrompt::Ask(Window* owner)
{
    OverwritePrompt prompt(owner);
    return prompt.Execute() == IdYes;
}

void OverwritePrompt::SetupWindow()
{
    // Return answers No: writing over a file takes a deliberate Yes.
    SetDefaultButton(IdNo);
    FocusControl(IdNo);
}

void OverwritePrompt::OnCommand(int ctl, Notification code)
{
    if (code == Notification::Clicked && (ctl == IdYes || ctl == IdNo))
        EndDialog(ctl);
}

} // namespace vg
