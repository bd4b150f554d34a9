/*
 * Prints one label file without a window and turns the outcome into a message and an exit code.
 * RunCommandLinePrint checks the first position, reads the label, its data file, its picture and
 * the page layout, and only then sets up the Qt application and the printer. Each step returns at
 * its first failure, so PrintLabels starts only when all of them have succeeded. During the job a
 * signal handler sets a flag, which the progress object hands on as a cancel request while it also
 * writes the progress lines.
 */
#include "shell/CommandLinePrint.h"

#include "common/CaseInsensitivePath.h"
#include "common/Cp1252.h"
#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/LabelFile.h"
#include "document/LabelPaths.h"
#include "document/LinkedDataFile.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "render/BitmapFile.h"
#include "render/PrintEntries.h"
#include "render/PrintJob.h"
#include "settings/SettingsFile.h"
#include "shell/CommandLine.h"
#include "shell/Startup.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace vg {

namespace fs = std::filesystem;

namespace {

// Set by OnInterrupt and polled through LineProgress::CancelRequested; volatile sig_atomic_t is
// the type a signal handler may write.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int)
{
    // Nothing more is done here, since stdio and most other library calls are not allowed inside a
    // signal handler.
    interrupted = 1;
}

// Ctrl+C asks the job to stop before its next row; the handler is put back afterwards.
class InterruptGuard {
public:
    InterruptGuard()
    {
        // Cleared before the handlers are installed; the other way round, a signal arriving in
        // between would be wiped out.
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &old_);
        sigaction(SIGTERM, &action, &oldTerm_);
    }
    ~InterruptGuard()
    {
        sigaction(SIGINT, &old_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }

private:
    struct sigaction old_ {};
    struct sigaction oldTerm_ {};
};

// One line of progress on the error output: the first label, then at most a few a second,
// then the end.
class LineProgress final : public PrintProgress {
public:
    explicit LineProgress(std::FILE* err) : err_(err) {}

    void ShowProgress(const std::string& text) override
    {
        const auto now = std::chrono::steady_clock::now();
        const bool last = text == sendingText;
        // The time is measured from the last line written, not from the last call: after a line at
        // 0 ms, one at 200 ms is dropped and one at 260 ms appears. sendingText passes at any
        // time, so the closing step is not lost to the limit.
        if (!first_ && !last && now - shown_ < std::chrono::milliseconds(250))
            return;
        first_ = false;
        shown_ = now;
        std::fprintf(err_, "%s\n", text.c_str());
        // Makes the line appear at once even when err is a buffered file or pipe.
        std::fflush(err_);
    }
    bool CancelRequested() const override { return interrupted != 0; }

private:
    std::FILE* err_;
    bool first_ = true;
    std::chrono::steady_clock::time_point shown_;
};

// The settings as they are on disk, or the defaults; the file is neither created nor written.
SettingsFile ReadSettings(const std::string& folder)
{
    // SettingsFile::Load is not used because it writes a file with the defaults when it finds no
    // usable one.
    SettingsFile settings;
    std::ifstream in(SettingsFile::FilePathIn(folder), std::ios::binary);
    if (!in)
        return settings;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A shorter file leaves the defaults in place, as FromRecord needs a full record. Values it
    // repairs change in memory only.
    if (bytes.size() >= SettingsLayout::recordSize)
        settings.FromRecord(bytes);
    return settings;
}

// A whole number 1..limit.
bool ReadCount(const std::string& text, int limit, int& value)
{
    const std::optional<long> v = ParseWhole(text);
    // The range is tested while the number is still a long, so the cast to int cannot cut it, and
    // value stays untouched on failure. With limit 99, both "0" and "100" are refused.
    if (!v || *v < 1 || *v > limit)
        return false;
    value = static_cast<int>(*v);
    return true;
}

struct Run {
    std::FILE* err;
    // Hands back the code it was given, so that a caller can report and leave in one statement.
    int Fail(int code, const std::string& text)
    {
        std::fprintf(err, "vignora: %s\n", MessageBoxText(text).c_str());
        return code;
    }
};

} // namespace

int RunCommandLinePrint(const CommandLine& options, const std::string& settingsFolder,
                        std::FILE* err)
{
    Run run{err};

    // The entries first: nothing is opened for a job that would be refused anyway.
    int first = 1;
    if (!options.printFirst.empty() && !ReadCount(options.printFirst, 99, first))
        return run.Fail(exitPrintEntries,
                        std::string(printEntryErrorText) + " (--first " + options.printFirst + ")");

    // The label.
    const fs::path file = CaseInsensitivePath::Resolve(fs::path(options.fileName));
    auto label = std::make_unique<LabelDocument>();
    const LabelReadStatus status = LabelFile::Read(file, *label);
    if (status == LabelReadStatus::CannotOpen)
        return run.Fail(exitPrintLabel,
                        "Die Etikette " + options.fileName + " kann nicht geöffnet werden.");
    // The ending is judged by the name as typed, and only after the read, so a file that cannot be
    // opened is reported as that first.
    if (status == LabelReadStatus::WrongFormat || !LabelFile::IsLabelFileName(options.fileName))
        return run.Fail(exitPrintLabel, "Die Datei " + options.fileName +
                                            " hat ein falsches Format; sie ist keine Etikette.");
    std::error_code ec;
    // Made absolute so that a bare "a.efw" yields the current directory instead of an empty
    // parent; the data file and the picture are looked up from this folder.
    const fs::path folder = fs::absolute(file, ec).parent_path();

    // Its data file: without it the placeholders would print unfilled.
    DbfTable dataFile;
    RecordSelection selection;
    LabelState state;
    if (label->dataFileLinked) {
        const std::string name = Cp1252::ToUtf8(label->dataFileName.str());
        switch (OpenLinkedDataFile(*label, folder, dataFile, selection, state.lineFieldRefs)) {
        case LinkedDataFileStatus::Opened:
            break;
        case LinkedDataFileStatus::Missing:
            return run.Fail(exitPrintDataFile, "Die für die Etikette benötigte dBase-Datei " +
                                                   name + " wurde nicht gefunden.");
        case LinkedDataFileStatus::NotDbase:
            return run.Fail(exitPrintDataFile,
                            "Die dBase-Datei " + name + " hat nicht das dBase III+ Format.");
        }
    }

    // Its picture.
    Bitmap picture;
    if (label->bitmap.present) {
        const std::string stored = label->bitmap.fileName.str();
        const fs::path path = LabelPaths::ResolveStoredName(stored, folder);
        // An unreadable path leaves picture null, so the one test below covers both a missing file
        // and one that does not load.
        if (LabelPaths::IsReadableFile(path))
            picture = BitmapFile::Load(path);
        if (picture.IsNull())
            return run.Fail(exitPrintPicture, "Die für die Etikette benötigte Bitmap " +
                                                  Cp1252::ToUtf8(stored) +
                                                  " wurde nicht gefunden oder ist kein Bitmap.");
    }

    // The layout stored in the label (or the settings' default slot), checked as the print
    // dialog checks what it shows: the lengths as its fields hold them.
    const SettingsFile settings = ReadSettings(settingsFolder);
    const OpeningLayout layout = LayoutOfLabel(*label, settings);
    // The text is cut to the field length before the check, so the job is built from the shortened
    // number and not from the full Real6.
    auto field = [](Real6 cm) { return FormatPrintEntry(cm).substr(0, printEntryLength); };
    PrintEntryTexts texts;
    texts.labelCount = options.printCount.empty() ? "1" : options.printCount;
    texts.columnGap = field(layout.columnGapCm);
    texts.topMargin = field(layout.topMarginCm);
    texts.leftMargin = field(layout.leftMarginCm);
    texts.rowGap = field(layout.rowGapCm);
    texts.columns = layout.columns;
    texts.printColours = layout.printColours;
    // Only here is the value of --count examined; until now it was passed on as text. A refusal
    // gives no job, and the message lists the entries because no dialog shows them.
    std::optional<PrintJobParameters> job = CheckPrintEntries(texts, label->lengthCm);
    if (!job)
        return run.Fail(exitPrintEntries, std::string(printEntryErrorText) + " (Anzahl " +
                                              texts.labelCount + ", Reihen " +
                                              std::to_string(texts.columns) + ", Abstände " +
                                              texts.columnGap + " / " + texts.rowGap + ", Ränder " +
                                              texts.topMargin + " / " + texts.leftMargin + ")");
    // The first position is not among the checked texts; it was validated at the top and is added
    // by hand.
    job->firstLabel = first;

    // No window system is needed: the offscreen platform draws fonts and pages all the same.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt refers to argc and argv for as long as the application object lives, so they are locals
    // declared before app and outlive it.
    int argc = 1;
    char programName[] = "vignora";
    char* argv[] = {programName, nullptr};
    Application app(argc, argv);

    // Declared after app, so it is destroyed before the application is.
    Printer printer;
    if (!options.printPrinter.empty()) {
        if (!printer.SelectPrinter(options.printPrinter))
            return run.Fail(exitPrintPrinter,
                            "Der Drucker " + options.printPrinter + " ist nicht installiert.");
    } else if (!options.printOutput.empty()) {
        const fs::path output = fs::absolute(options.printOutput, ec);
        printer.SelectPdfFile(output.string());
    } else if (printer.IsPdfFile()) {
        // Reached only without --printer and --output: the preselected printer is then the PDF
        // one, and there is no file name for it.
        return run.Fail(exitPrintPrinter,
                        "Es ist kein Drucker installiert; mit --output DATEI.pdf in eine "
                        "PDF-Datei drucken.");
    }
    // Nobody can be asked for a file name here, so the answer is that there is none.
    printer.SetOutputFileAsker([](const std::string&) { return std::nullopt; });

    // A null pointer stands for a missing part: a label without a linked data file passes neither
    // table nor selection.
    const PrintSources sources{*label, state.lineFieldRefs, dataFile.IsOpen() ? &dataFile : nullptr,
                               dataFile.IsOpen() ? &selection : nullptr,
                               picture.IsNull() ? nullptr : &picture};
    LineProgress progress(err);
    PrintOutcome outcome;
    {
        // The block limits the guard to the job itself, so the previous signal handling is back
        // before the result is reported.
        InterruptGuard guard;
        outcome = PrintLabels(printer, sources, *job, progress);
    }
    switch (outcome.result) {
    case PrintResult::Printed:
        std::fprintf(err, "vignora: %d Etiketten auf %d Seiten gedruckt (%s).\n",
                     outcome.labelsDrawn, outcome.pages,
                     printer.IsPdfFile() ? printer.OutputFile().c_str()
                                         : printer.DeviceName().c_str());
        return exitOk;
    case PrintResult::Cancelled:
        return run.Fail(exitPrintCancelled, "Drucken abgebrochen; es wurde nichts gedruckt.");
    case PrintResult::DataFileError:
        // The table opened earlier, but reading it can still fail during the job; the exit code is
        // the same as for a missing data file.
        return run.Fail(exitPrintDataFile, "Die dBase-Datei " +
                                               Cp1252::ToUtf8(label->dataFileName.str()) +
                                               " kann nicht gelesen werden; nichts gedruckt.");
    case PrintResult::NotStarted:
    case PrintResult::PrinterError:
        break;
    }
    // Both remaining results end here; the detail follows after a colon only when there is one.
    return run.Fail(exitPrintPrinter, std::string(printerErrorText) +
                                          (outcome.detail.empty() ? "" : ": " + outcome.detail));
}

} // namespace vg
