/*
 * Collects the entries for a print run, checks them and runs the job. SetupWindow fills the lists
 * and shows the label's layout; OnCommand replaces that layout when a saved setting is picked, and
 * opens the printer setup or the first label choice. The controls hold the entries until Texts
 * gathers them, for ChooseFirstLabel to read the layout and for CanClose to check the whole job.
 * CanClose then writes through the references in the context and calls RunPrintJob, which shows
 * the progress and reports a failure.
 */
#include "render/PrintDialog.h"

#include "common/Cp1252.h"
#include "dbase/DbfTable.h"
#include "document/LabelDocument.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "render/FirstLabelChooser.h"
#include "render/PrintProgressDialog.h"
#include "settings/SettingsFile.h"

#include <cmath>
#include <cstdio>

namespace vg {

namespace {

constexpr int lengthEdits[] = {PrintDialog::ColumnGapEdit, PrintDialog::TopMarginEdit,
                               PrintDialog::LeftMarginEdit, PrintDialog::RowGapEdit};

// The page of the current printer in millimetres as the job will see it, for the sketch.
Size PrinterPage(const Printer& printer)
{
    // The size is in tenths of a millimetre: a width of 210 mm gives 2100. A printer that reports
    // no usable size is taken as 210 x 297 mm.
    int w = static_cast<int>(std::lround(printer.PaperWidthMm() * 10));
    int h = static_cast<int>(std::lround(printer.PaperHeightMm() * 10));
    if (w <= 0 || h <= 0) {
        w = 2100;
        h = 2970;
    }
    // The reported size may not follow the orientation, so the sides are swapped when they
    // disagree: 2100 x 2970 in landscape becomes 2970 x 2100.
    if ((printer.Orientation() == PageOrientation::Landscape) != (w > h))
        std::swap(w, h);
    return {w, h};
}

} // namespace

// The context is kept by value, but its label, state, printer and inkjet members are references,
// so they must outlive the dialog.
PrintDialog::PrintDialog(Window* owner, PrintContext context)
    : Dialog(owner, resourceName), c_(context)
{
    SetHelpContext(helpContext);
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::SetupWindow()
{
    ClearItems(ColumnsList);
    // Items go in from 1 upwards without gaps, so list index + 1 is the number of columns;
    // ShowLayout and Texts rely on that.
    for (int n = 1; n <= maxPrintColumns; ++n) {
        char item[8];
        std::snprintf(item, sizeof item, "%2d", n);
        AddItem(ColumnsList, item, n);
    }
    SetMaxLength(CountEdit, printEntryLength);
    for (int ctl : lengthEdits)
        SetMaxLength(ctl, printEntryLength);
    SetText(CountEdit, "1");

    ClearItems(SettingsList);
    // Free slots are left out, so a list index does not tell the slot number; the number travels
    // as item data instead.
    for (int k = 1; k <= SettingsLayout::slotCount; ++k) {
        const SettingsPrintSlot& slot = c_.settings.printSlot(k);
        if (!slot.IsFree())
            AddItem(SettingsList, Cp1252::ToUtf8(slot.name.view()), k);
    }
    // Must follow the filling of both lists, because it selects items in them.
    ShowLayout(LayoutOfLabel(c_.label, c_.settings));

    SetCheck(InkjetBox, c_.inkjet);
    ShowPrinter();
    firstLabel_ = 1;
}

void PrintDialog::ShowLayout(const OpeningLayout& layout)
{
    // Finds the list item by its slot number. A layout that belongs to no slot, or to one not
    // listed, leaves the list without a selection.
    int index = -1;
    for (int i = 0; i < ItemCount(SettingsList); ++i)
        if (ItemData(SettingsList, i) == layout.slot)
            index = i;
    SetSelectedIndex(SettingsList, layout.slot > 0 ? index : -1);
    SetSelectedIndex(ColumnsList, layout.columns - 1);
    SetText(ColumnGapEdit, FormatPrintEntry(layout.columnGapCm));
    SetText(TopMarginEdit, FormatPrintEntry(layout.topMarginCm));
    SetText(LeftMarginEdit, FormatPrintEntry(layout.leftMarginCm));
    SetText(RowGapEdit, FormatPrintEntry(layout.rowGapCm));
    SetCheck(ColoursBox, layout.printColours);
}

void PrintDialog::ShowPrinter()
{
    SetText(DeviceText, c_.printer.DeviceName());
    SetText(PortText, c_.printer.Port());
}

PrintEntryTexts PrintDialog::Texts() const
{
    PrintEntryTexts t;
    t.labelCount = GetText(CountEdit);
    t.columnGap = GetText(ColumnGapEdit);
    t.topMargin = GetText(TopMarginEdit);
    t.leftMargin = GetText(LeftMarginEdit);
    t.rowGap = GetText(RowGapEdit);
    // With nothing selected (-1) this gives 0 columns.
    t.columns = SelectedIndex(ColumnsList) + 1;
    t.printColours = IsChecked(ColoursBox);
    t.inkjet = IsChecked(InkjetBox);
    return t;
}

void PrintDialog::Refuse()
{
    MessageBox(this, printEntryErrorText, printEntryErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

void PrintDialog::OnCommand(int ctl, Notification code)
{
    if (ctl == SettingsList && code == Notification::SelChange) {
        const int index = SelectedIndex(SettingsList);
        if (index >= 0)
            ShowLayout(LayoutOfSlot(c_.settings, static_cast<int>(ItemData(SettingsList, index))));
    } else if (ctl == PrinterSetupButton && code == Notification::Clicked) {
        c_.printer.Setup(this);
        ShowPrinter();
    } else if (ctl == FirstLabelButton && code == Notification::Clicked) {
        ChooseFirstLabel();
    }
}

void PrintDialog::ChooseFirstLabel()
{
    // The chooser needs a valid layout to work with, so bad entries are refused here already and
    // the dialog stays open.
    const std::optional<PrintLayout> layout = ReadLayoutEntries(Texts());
    if (!layout) {
        Refuse();
        return;
    }
    job_.layout = *layout;
    FirstLabelChooser chooser(this, c_.label, *layout, PrinterPage(c_.printer), firstLabel_);
    chooser.Execute();
}

bool PrintDialog::CanClose()
{
    // Everything is checked before anything is stored, so a refused OK leaves the label as it
    // was.
    std::optional<PrintJobParameters> job = CheckPrintEntries(Texts(), c_.label.lengthCm);
    if (!job) {
        Refuse();
        return false;
    }
    job->firstLabel = firstLabel_;
    const int index = SelectedIndex(SettingsList);
    // The list holds UTF-8, so the name is converted back to the code page of the slot names.
    // Without a selection a null pointer is passed on instead of an empty name.
    const std::string slotName =
        index >= 0 ? Cp1252::FromUtf8Lossy(ItemText(SettingsList, index)) : std::string();
    // The flag is only ever set here; a call that returns false must not clear a change made
    // earlier.
    if (StorePrintSetting(c_.label.printSetting, *job, index >= 0 ? &slotName : nullptr))
        c_.state.modified = true;
    c_.inkjet = job->inkjet;
    job_ = *job;

    // The job runs before the dialog closes. It closes even when printing fails; the caller learns
    // the result from Outcome().
    outcome_ = RunPrintJob(this, c_, job_, onProgressShown_);
    return true;
}

PrintOutcome RunPrintJob(Window* owner, const PrintContext& context, const PrintJobParameters& job,
                         const std::function<void(PrintProgressDialog&)>& onProgressShown)
{
    const PrintSources sources{context.label, context.state.lineFieldRefs, context.dataFile,
                               context.selection, context.picture};
    // The inner block destroys the progress dialog before a message box opens, so the message
    // appears over the owner alone.
    PrintOutcome outcome;
    {
        PrintProgressDialog progress(owner);
        progress.SetOnShown(onProgressShown);
        outcome = PrintLabels(context.printer, sources, job, progress);
    }
    // Only these two results bring a message; any other goes back to the caller silently.
    if (outcome.result == PrintResult::PrinterError)
        MessageBox(owner, printerErrorText, printerErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    else if (outcome.result == PrintResult::DataFileError)
        MessageBox(owner,
                   DataFileErrorText(context.dataFile ? context.dataFile->DisplayName() : ""),
                   dataFileErrorCaption, MB_OK | MB_ICONEXCLAMATION);
    return outcome;
}

} // namespace vg
