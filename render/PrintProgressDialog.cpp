/*
 * Shows the job's progress text in a modeless dialog and turns Cancel into a flag that the job
 * polls.
 */
#include "render/PrintProgressDialog.h"

namespace vg {

PrintProgressDialog::PrintProgressDialog(Window* owner) : Dialog(owner, resourceName) {}

PrintProgressDialog::~PrintProgressDialog()
{
    // Closes a dialog still open; after a normal end JobEnded finds it closed and does nothing.
    JobEnded();
}

void PrintProgressDialog::JobStarted()
{
    // Cleared so that a cancel from an earlier job does not stop this one.
    cancelRequested_ = false;
    OpenModeless();
    if (onShown_)
        onShown_(*this);
}

void PrintProgressDialog::ShowProgress(const std::string& text)
{
    SetText(ProgressText, text);
}

void PrintProgressDialog::OnCancel()
{
    cancelRequested_ = true;
}

void PrintProgressDialog::JobEnded()
{
    if (IsOpen())
        EndDialog(IdCancel);
}

} // namespace vg
