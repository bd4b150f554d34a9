// The printer object: the current printer (a CUPS queue or the PDF file printer), its page set-up,
// its set-up dialog, and the device context of a print job with the escapes the job sends.
#pragma once

#include "platform/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vg {

class DeviceContext;
class Window;

enum class PageOrientation { Portrait, Landscape };

// One printer of the set-up list.
struct PrinterEntry {
    std::string deviceName; // the CUPS queue name, or "PDF-Datei"
    std::string port;       // the queue's device address, or "FILE:"
    bool isPdfFile = false;
};

// The device context of one print job, with the escapes of the job. Nothing reaches the
// printer or the output file unless EndDoc succeeds: a job destroyed before that, or ended
// with AbortDoc, leaves no queued job and no file behind.
class PrinterDC {
public:
    ~PrinterDC(); // aborts a document that was not ended
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    // Where the job draws, in device units (DpiX / DpiY per inch; 0,0 the page's top left).
    DeviceContext& Dc();

    // SETABORTPROC: the procedure QueryAbort asks whether to go on (true) or to cancel the
    // job (false). An empty function removes it.
    bool SetAbortProc(std::function<bool()> abortProc);
    // Asked by the job after each label. Processes pending events (at most every 50 ms, so the
    // progress dialog stays usable), then asks the abort procedure; true without one.
    bool QueryAbort();

    // GETPHYSPAGESIZE: the paper size in device units, as the page set-up turns it.
    bool GetPhysPageSize(Size& size) const;

    // STARTDOC: begins the document (the first page is open from here on).
    bool StartDoc(const std::string& documentName);
    // NEWFRAME: ends the page. The next page is begun when something is drawn on it, so a
    // job never ends on an empty page; a second NEWFRAME in a row does give an empty page.
    bool NewFrame();
    // ENDDOC: finishes the document and hands it over: the queue gets the job (a refused
    // submission is a failure), the PDF file printer renames its file into place.
    bool EndDoc();
    // ABORTDOC: drops the document; nothing is printed or written.
    bool AbortDoc();

    // Pages begun so far (an empty page counts once a later page was begun after it).
    int PageCount() const;
    // The CUPS job number after a successful EndDoc on a queue; 0 otherwise.
    int JobId() const;
    // Why the last escape failed, in German, for a message or the command line; empty if none.
    const std::string& LastError() const;

    struct Impl;
    explicit PrinterDC(std::unique_ptr<Impl> impl); // made by Printer::CreateDC

private:
    std::unique_ptr<Impl> impl_;
};

class Printer {
public:
    static constexpr const char* pdfDeviceName = "PDF-Datei";
    static constexpr const char* pdfPort = "FILE:";
    // The PDF file printer works at this resolution.
    static constexpr int pdfDpi = 300;

    // Asks for the PDF file to write, suggesting a name; no value when the user cancels.
    using AskOutputFile = std::function<std::optional<std::string>(const std::string& suggestion)>;

    // The current printer is the default CUPS queue, the first queue without a default, or the
    // PDF file printer when no queue is installed.
    Printer();
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // The program's one printer object, made on first use.
    static Printer& Shared();

    // The installed CUPS queues, the default first, then the PDF file printer.
    static std::vector<PrinterEntry> InstalledPrinters();

    const std::string& DeviceName() const;
    const std::string& Port() const;
    bool IsPdfFile() const;

    // Makes the named printer current (a queue name or "PDF-Datei"); false, and nothing
    // changes, when no such printer is installed. The page set-up returns to the printer's
    // own default.
    bool SelectPrinter(const std::string& deviceName);
    // Makes the PDF file printer current, writing to this file without asking.
    void SelectPdfFile(const std::string& path);
    // For the PDF file printer: the file to write without asking (empty: ask again).
    void SetOutputFile(const std::string& path);
    const std::string& OutputFile() const;
    // How the PDF file printer asks for its file when no file is set. Without one a save file
    // dialog asks (outside test sessions; in a test session nothing is asked and the job
    // cannot start).
    void SetOutputFileAsker(AskOutputFile ask);

    // Page set-up of the current printer: paper size in millimetres (portrait) and orientation.
    // The PDF file printer starts on A4, a queue on its own default paper.
    void SetPaperSizeMm(double widthMm, double heightMm);
    double PaperWidthMm() const;
    double PaperHeightMm() const;
    void SetOrientation(PageOrientation orientation);
    PageOrientation Orientation() const;
    // The resolution a job on the current printer will have, in dots per inch.
    int Resolution() const;

    // The set-up dialog "PrinterSetupB": choose the printer, "&Setup" opens the page set-up
    // for it. On OK the chosen printer (and its page set-up) becomes current; returns true then.
    bool Setup(Window* owner);

    // The device context of a new job on the current printer; null when the printer cannot be
    // used (LastError says why) or when the user cancelled the PDF file question
    // (LastCreateCancelled). The PDF file printer asks for its file here.
    std::unique_ptr<PrinterDC> CreateDC();
    bool LastCreateCancelled() const;
    const std::string& LastError() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace vg
