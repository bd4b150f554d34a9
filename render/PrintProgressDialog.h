// "Drucken": the progress of a running print job, with the button that cancels it.
#pragma once

#include "platform/Dialog.h"
#include "render/PrintJob.h"

#include <functional>

namespace vg {

class PrintProgressDialog : public Dialog, public PrintProgress {
public:
    static constexpr const char* resourceName = "dialog_9";
    enum Control { ProgressText = 101 };

    // Shown when the job starts, modal over the owner (the print dialog) without disabling it;
    // closed when the job ends.
    explicit PrintProgressDialog(Window* owner);
    ~PrintProgressDialog() override;

    void JobStarted() override;
    void JobEnded() override;
    void ShowProgress(const std::string& text) override;
    bool CancelRequested() const override { return cancelRequested_; }
    // Runs once the dialog is shown, before the first label (tests press its buttons there).
    void SetOnShown(std::function<void(PrintProgressDialog&)> onShown)
    {
        onShown_ = std::move(onShown);
    }

protected:
    // Cancel and the close box only ask the job to stop; the job closes the dialog.
    void OnCancel() override;

private:
    bool cancelRequested_ = false;
    std::function<void(PrintProgressDialog&)> onShown_;
};

} // namespace vg
