/*
 * Runs a print job from creating the device context to ending the document. PrintLabels prepares
 * the picture, the data fields and the geometry, then lets a PlacementWalker name the cell of each
 * label while one expansion state runs on from label to label. Once the job has started, errors
 * and cancelling leave through one local function that aborts the document and ends the progress
 * display. CheckedFieldSource lets a read error deep in the text expansion reach that loop, as the
 * expansion itself only receives a string.
 */
#include "render/PrintJob.h"

#include "common/Cp1252.h"
#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Printer.h"
#include "render/DbfFieldSource.h"
#include "render/LabelRenderer.h"
#include "render/PlaceholderExpansion.h"
#include "render/PrintGeometry.h"

#include <memory>
#include <optional>

namespace vg {

namespace {

// The data file as the expansion reads it, noting a field that exists but cannot be read (a
// file cut short or a read error) so that the job can stop instead of printing gaps.
class CheckedFieldSource final : public FieldSource {
public:
    CheckedFieldSource(const DbfTable& table, const RecordSelection& selection)
        : table_(table), inner_(table, selection)
    {
    }

    std::int32_t FirstPosition() const override { return inner_.FirstPosition(); }
    std::optional<std::uint32_t> RecordForPosition(std::int32_t& position) const override
    {
        return inner_.RecordForPosition(position);
    }
    std::string LabelText(std::uint32_t record, int field) const override
    {
        std::optional<std::string> text = table_.LabelText(record, field);
        if (!text) {
            // A record or field outside the table is no error and simply gives an empty text. Only
            // a cell that should exist but gave nothing marks the source as failed.
            if (record >= 1 && record <= table_.RecordCount() && field >= 1 &&
                field <= table_.FieldCount())
                failed_ = true;
            return {};
        }
        return std::move(*text);
    }
    bool Failed() const { return failed_; }

private:
    const DbfTable& table_;
    DbfFieldSource inner_;
    // Mutable because LabelText is const in the interface. The mark is never reset, so one check
    // after a label covers all the reads made for it.
    mutable bool failed_ = false;
};

} // namespace

std::string PreparingText(int labelNumber)
{
    return "Die " + std::to_string(labelNumber) + ". Etikette wird vorbereitet...";
}

std::string DataFileErrorText(const std::string& dataFileName)
{
    return "Die dBase-Datei :\r" + dataFileName + "\r" + "kann nicht gelesen werden.";
}

PrintOutcome PrintLabels(Printer& printer, const PrintSources& sources,
                         const PrintJobParameters& job, PrintProgress& progress)
{
    PrintOutcome outcome;
    const LabelDocument& label = sources.label;

    std::unique_ptr<PrinterDC> printerDc = printer.CreateDC();
    // Nothing has been started yet, so this path returns directly, without AbortDoc and without
    // JobEnded, whose JobStarted has not been called.
    if (!printerDc) {
        outcome.result =
            printer.LastCreateCancelled() ? PrintResult::NotStarted : PrintResult::PrinterError;
        outcome.detail = printer.LastError();
        return outcome;
    }
    PrinterDC& pdc = *printerDc;
    progress.JobStarted();
    // The shared exit after JobStarted. The error text is fetched before AbortDoc, so that it
    // describes the original failure, and the abort procedure is cleared because it refers to the
    // caller's progress object. The page count goes back to 0, but labelsDrawn keeps the number
    // reached.
    auto fail = [&](PrintResult result) {
        outcome.result = result;
        if (result == PrintResult::PrinterError)
            outcome.detail = pdc.LastError();
        pdc.AbortDoc();
        pdc.SetAbortProc({});
        outcome.pages = 0;
        progress.JobEnded();
        return outcome;
    };

    // One image for the whole job: a copy of its own made here, or with the inkjet option the
    // loaded picture itself. Every label draws that same image, so a PDF holds it once.
    std::optional<Bitmap> jobPicture;
    const Bitmap* picture = nullptr;
    if (label.bitmap.present && sources.picture && !sources.picture->IsNull()) {
        if (job.inkjet) {
            picture = sources.picture;
        } else {
            jobPicture = sources.picture->Copy();
            // Points into jobPicture, which therefore lives at function level, beyond the drawing
            // loop.
            picture = &*jobPicture;
        }
    }

    std::optional<CheckedFieldSource> fields;
    if (label.dataFileLinked && sources.dataFile && sources.selection && sources.dataFile->IsOpen())
        fields.emplace(*sources.dataFile, *sources.selection);
    // Holds the address of the optional's content, so fields must stay in place until the last
    // label is drawn. Without an open linked file the pointer is null.
    const ExpansionSources expansionSources{label, sources.lineFieldRefs,
                                            fields ? &*fields : nullptr};
    ExpansionState state;
    // Called once for the job; in the loop each DrawLabel is then followed by FinishLabel on the
    // same state.
    StartExpansion(state, ExpansionMode::Print, expansionSources);
    int labelNumber = 0;

    progress.ShowProgress(PreparingText(1));
    // The procedure answers whether to go on, hence the negation of the cancel request.
    if (!pdc.SetAbortProc([&progress] { return !progress.CancelRequested(); }))
        return fail(PrintResult::PrinterError);

    Size page;
    // A page without a positive size counts as a printer error before the scale is computed from
    // it.
    if (!pdc.GetPhysPageSize(page) || page.width <= 0 || page.height <= 0)
        return fail(PrintResult::PrinterError);
    const DeviceScale scale = ComputePrintScale(page.width, page.height);
    const PrintGeometry geometry(scale, page.height, label.widthCm, label.lengthCm,
                                 HasPrintedBorder(label.borderStyle), job.layout);

    if (!pdc.StartDoc(printDocumentName))
        return fail(PrintResult::PrinterError);

    RenderOptions options;
    options.picture = picture;
    options.printColours = job.printColours;
    DeviceContext& dc = pdc.Dc();
    bool cancelled = false;
    PlacementWalker walker(geometry, job.firstLabel, job.labelCount);
    while (!walker.Done()) {
        // A cancel takes effect between rows; the row being drawn is finished.
        if (walker.AtRowStart() && cancelled)
            break;
        const LabelPlacement at = walker.Next();
        // Ends the previous page before anything of the new row is drawn. This can happen for the
        // very first label, when the start position lies below the last row, and the first page
        // then stays blank.
        if (at.newPage && !pdc.NewFrame())
            return fail(PrintResult::PrinterError);
        ++labelNumber;
        progress.ShowProgress(PreparingText(labelNumber));
        const LabelBox box = PrintLabelBox(geometry.ColumnLeft(at.column),
                                           geometry.RowTop(at.rowOnPage), label, scale);
        DrawLabel(dc, ExpansionMode::Print, box, scale, state, expansionSources, options);
        FinishLabel(state);
        outcome.labelsDrawn = labelNumber;
        // Asked after drawing because the fields are read while the label is expanded. The label
        // with the failed read is therefore included in labelsDrawn.
        if (fields && fields->Failed())
            return fail(PrintResult::DataFileError);
        // Only notes the request; the loop acts on it at the next row start.
        if (!pdc.QueryAbort())
            cancelled = true;
    }

    progress.ShowProgress(sendingText);
    // A cancel noted during the last row arrives here with every label drawn, and the document is
    // still discarded.
    if (cancelled)
        return fail(PrintResult::Cancelled);
    // The loop ends a page only when a later row needs a new one, so the last page is closed here,
    // before the document.
    if (!pdc.NewFrame() || !pdc.EndDoc())
        return fail(PrintResult::PrinterError);
    outcome.pages = pdc.PageCount();
    pdc.SetAbortProc({});
    progress.JobEnded();
    return outcome;
}

} // namespace vg
