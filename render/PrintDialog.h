// "Etiketten drucken": how many labels, how they lie on the sheet, the first position, the
// printer; on OK the entries are checked, stored in the label, and the job runs while the
// dialog is still open.
#pragma once

#include "platform/Dialog.h"
#include "render/PrintJob.h"

#include <functional>

namespace vg {

class Printer;
class SettingsFile;
class PrintProgressDialog;
struct LabelState;

// What the print command hands the dialog.
struct PrintContext {
    LabelDocument& label;
    LabelState& state; // modified, and the field references of the lines
    const SettingsFile& settings;
    const DbfTable* dataFile = nullptr; // the linked data file and its selection, if open
    const RecordSelection* selection = nullptr;
    const Bitmap* picture = nullptr; // the label's loaded picture, if it has one
    Printer& printer;
    // The inkjet option of the last print, kept while the program runs.
    bool& inkjet;
};

class PrintDialog : public Dialog {
public:
    static constexpr const char* resourceName = "dialog_8";
    static constexpr int helpContext = 33;
    enum Control {
        CountEdit = 101,
        ColumnsList = 102,
        ColumnGapEdit = 103,
        TopMarginEdit = 104,
        LeftMarginEdit = 105,
        RowGapEdit = 106,
        ColoursBox = 107,
        SettingsList = 108,
        InkjetBox = 127,
        DeviceText = 201,
        PortText = 202,
        FirstLabelButton = 27,
        PrinterSetupButton = 90,
    };

    PrintDialog(Window* owner, PrintContext context);
    ~PrintDialog() override;

    int FirstLabel() const { return firstLabel_; }
    // The parameters of the last job this dialog ran (the defaults before).
    const PrintJobParameters& JobParameters() const { return job_; }
    const PrintOutcome& Outcome() const { return outcome_; }
    // Called with the progress dialog once it is shown, before the first label (for tests).
    void SetOnProgressShown(std::function<void(PrintProgressDialog&)> onShown)
    {
        onProgressShown_ = std::move(onShown);
    }

protected:
    void SetupWindow() override;
    void OnCommand(int ctl, Notification code) override;
    bool CanClose() override;

private:
    void ShowLayout(const struct OpeningLayout& layout);
    void ShowPrinter();
    PrintEntryTexts Texts() const;
    void ChooseFirstLabel();
    void Refuse();

    PrintContext c_;
    int firstLabel_ = 1;
    PrintJobParameters job_;
    PrintOutcome outcome_;
    std::function<void(PrintProgressDialog&)> onProgressShown_;
};

// The dialog's job beside its window: runs the job with the progress dialog over owner and
// shows the one message a failed job gives.
PrintOutcome RunPrintJob(Window* owner, const PrintContext& context, const PrintJobParameters& job,
                         const std::function<void(PrintProgressDialog&)>& onProgressShown = {});

} // namespace vg
