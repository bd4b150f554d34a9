// The print job: the labels of one print command expanded and drawn in rows and columns on the
// pages of the current printer, from a first position on the sheet, with cancelling between rows.
// The print dialog and printing from the command line run the same job.
#pragma once

#include "document/LabelDocument.h"
#include "render/PrintEntries.h"

#include <array>
#include <string>

namespace vg {

class Bitmap;
class DbfTable;
class Printer;
class RecordSelection;

inline constexpr const char* printDocumentName = "Vignora 1.5";

// Where the job reports its progress and learns that it is to stop: the progress dialog, or a
// line on the error output of the command line.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // The job has its printer and starts; it has ended (whatever the result).
    virtual void JobStarted() {}
    virtual void JobEnded() {}
    virtual void ShowProgress(const std::string& text) = 0;
    // Asked after each label (once the printer has handled the events waiting); true stops
    // the job before its next row.
    virtual bool CancelRequested() const = 0;
};

// The progress texts.
std::string PreparingText(int labelNumber); // "Die 3. Etikette wird vorbereitet..."
inline constexpr const char* sendingText = "Die Etiketten werden zum Drucker gesendet...";

// What the labels are filled and drawn from.
struct PrintSources {
    const LabelDocument& label;
    const std::array<LineFieldRef, maxLines>& lineFieldRefs;
    // The linked data file and its selection; null when the label has none open.
    const DbfTable* dataFile = nullptr;
    const RecordSelection* selection = nullptr;
    // The label's loaded picture; null when it has none.
    const Bitmap* picture = nullptr;
};

enum class PrintResult {
    Printed,       // the document went to the printer or into its file
    Cancelled,     // stopped by the user between rows; nothing printed, no file
    NotStarted,    // the user cancelled the question for the output file
    PrinterError,  // no device context, or an escape failed: "Drucker-Fehler"
    DataFileError, // the data file could not be read in the middle of the job
};

struct PrintOutcome {
    PrintResult result = PrintResult::Printed;
    std::string detail; // why the printer failed, as the printer says it
    int labelsDrawn = 0;
    int pages = 0;
};

inline constexpr const char* printerErrorText = "Drucker-Fehler";
inline constexpr const char* printerErrorCaption = "Fehler";
inline constexpr const char* dataFileErrorCaption = "dBase Datei Fehler";
// The message of a data file that failed while the labels were filled from it.
std::string DataFileErrorText(const std::string& dataFileName);

// Runs the job on the printer's current printer.
PrintOutcome PrintLabels(Printer& printer, const PrintSources& sources,
                         const PrintJobParameters& job, PrintProgress& progress);

} // namespace vg
