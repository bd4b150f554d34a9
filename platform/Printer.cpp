// The printer object on CUPS and Qt's PDF output. Every job is drawn into a PDF file first: the
// PDF file printer renames it into place at the end, a queue gets it submitted through libcups,
// so that a refused submission is seen and a cancelled job never reaches the queue.
#include "platform/Printer.h"
#include "platform/PainterDeviceContext.h"
#include "platform/PrinterSetupDialog.h"
#include "platform/TestHooks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cups/cups.h>
#include <cups/pwg.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vg {

namespace {

// Keeps the choice of printer, paper and output file and turns it into print jobs.
// Printer::CreateDC copies the current settings into a PrinterDC::Impl, so later changes to the
// Printer do not touch a job already made. The job then runs through StartDoc, drawing and
// NewFrame, and ends with EndDoc or AbortDoc; its State guards that order and lets one object
// print one document. NewFrame only notes that a page is due, and JobDeviceContext begins it
// before the next drawing call. A refused step leaves its reason in LastError.
constexpr double a4WidthMm = 210.0;
constexpr double a4HeightMm = 297.0;
constexpr int queueFallbackDpi = 300;
constexpr qint64 pumpIntervalMs = 50;

// Reads the text of the last CUPS call, so it has to be asked before another CUPS request replaces
// it.
std::string CupsError()
{
    const char* text = cupsLastErrorString();
    return text != nullptr ? std::string(text) : std::string();
}

// The queues the CUPS server knows, the default first. Instances ("queue/instance") are left
// out: they are option sets of the same queue.
std::vector<PrinterEntry> CupsQueues()
{
    std::vector<PrinterEntry> queues;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    int defaultIndex = -1;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& d = dests[i];
        if (d.instance != nullptr || d.name == nullptr)
            continue;
        PrinterEntry e;
        e.deviceName = d.name;
        const char* uri = cupsGetOption("device-uri", d.num_options, d.options);
        e.port = uri != nullptr ? uri : "";
        // The index counts in queues, not in dests, because skipped instances make the two differ.
        if (d.is_default && defaultIndex < 0)
            defaultIndex = static_cast<int>(queues.size());
        queues.push_back(std::move(e));
    }
    cupsFreeDests(count, dests);
    // Moves the default to the front and keeps the others in order: with the default at index 2, A
    // B C D becomes C A B D. Index 0 is in place already.
    if (defaultIndex > 0)
        std::rotate(queues.begin(), queues.begin() + defaultIndex,
                    queues.begin() + defaultIndex + 1);
    return queues;
}

// The values that stand when the server or the PPD gives no answer.
struct QueueDefaults {
    int dpi = queueFallbackDpi;
    double widthMm = a4WidthMm;
    double heightMm = a4HeightMm;
};

// The queue's own resolution and paper, as the server reports them.
QueueDefaults DefaultsOfQueue(const std::string& name)
{
    QueueDefaults result;
    // The default paper of the queue's PPD, as Qt's page set-up shows it.
    const QPageSize ppdPaper =
        QPrinterInfo::printerInfo(QString::fromStdString(name)).defaultPageSize();
    const bool paperFromPpd = ppdPaper.isValid();
    if (paperFromPpd) {
        const QSizeF mm = ppdPaper.size(QPageSize::Millimeter);
        result.widthMm = mm.width();
        result.heightMm = mm.height();
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    // dest points into dests, so the list is freed only at the very end.
    cups_dest_t* dest = cupsGetDest(name.c_str(), nullptr, count, dests);
    if (dest != nullptr) {
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            if (ipp_attribute_t* res =
                    cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
                ipp_res_t units = IPP_RES_PER_INCH;
                int yres = 0;
                int xres = ippGetResolution(res, 0, &yres, &units);
                // CUPS may report dots per centimetre: 118 becomes 118 * 2.54 = 299.72, rounded to
                // 300 dpi.
                if (units == IPP_RES_PER_CM)
                    xres = static_cast<int>(std::lround(xres * 2.54));
                // A resolution outside 72 to 2400 is ignored and the fallback stays.
                if (xres >= 72 && xres <= 2400)
                    result.dpi = xres;
            }
            // The queue's "media-default" names its paper when the PPD says nothing (asking
            // cupsGetDestMediaDefault would give the paper of the server's locale).
            if (!paperFromPpd) {
                const pwg_media_t* media = nullptr;
                if (ipp_attribute_t* m =
                        cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media")) {
                    if (const char* keyword = ippGetString(m, 0, nullptr)) {
                        // The keyword may be a PWG name such as "iso_a4_210x297mm" or an older one
                        // such as "A4", so both tables are tried. It belongs to info and must be
                        // used before info is freed.
                        media = pwgMediaForPWG(keyword);
                        if (media == nullptr)
                            media = pwgMediaForLegacy(keyword);
                    }
                }
                if (media != nullptr && media->width > 0 && media->length > 0) {
                    // PWG sizes are in hundredths of a millimetre: 21000 gives 210.0.
                    result.widthMm = media->width / 100.0;
                    result.heightMm = media->length / 100.0;
                }
            }
            cupsFreeDestInfo(info);
        }
    }
    cupsFreeDests(count, dests);
    return result;
}

// Takes the paper's upright measures; Landscape turns them, so A4 becomes 297 by 210. The margins
// are zero so that the painter's origin is the corner of the sheet.
QPageLayout LayoutOf(double widthMm, double heightMm, PageOrientation orientation)
{
    const QPageSize size(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(size,
                       orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                 : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The permissions a newly created file gets from the user's umask (a temporary file is
// created private to its owner).
QFile::Permissions NewFilePermissions()
{
    // The umask can only be read by setting it, hence the second call that puts it back. A mask of
    // 022 gives 0666 & ~022 = 0644: the owner reads and writes, the others read.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFile::Permissions p;
    if (mode & S_IRUSR)
        p |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & S_IWUSR)
        p |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & S_IRGRP)
        p |= QFile::ReadGroup;
    if (mode & S_IWGRP)
        p |= QFile::WriteGroup;
    if (mode & S_IROTH)
        p |= QFile::ReadOther;
    if (mode & S_IWOTH)
        p |= QFile::WriteOther;
    return p;
}

std::optional<std::string> AskWithFileDialog(const std::string& suggestion)
{
    // No dialog can be shown without a QApplication, and none is wanted while a TestSession is
    // current. CreateDC treats the missing answer like a cancelled dialog.
    if (TestSession::Current() != nullptr || qobject_cast<QApplication*>(qApp) == nullptr)
        return std::nullopt;
    const QString name = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QStringLiteral("Drucken in PDF-Datei"),
        QString::fromStdString(suggestion), QStringLiteral("PDF-Dateien (*.pdf)"));
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

// The job's drawing surface: a painter on the job's PDF, whose next page is begun only when
// something is drawn on it.
class JobDeviceContext : public PainterDeviceContext {
public:
    // The painter is not active yet when the job is made, so the base constructor neither saves
    // its state nor switches anti-aliasing off; StartDoc does the latter.
    JobDeviceContext(QPainter* painter, int dpi, std::function<void()> beforePaint)
        : PainterDeviceContext(painter), dpi_(dpi), beforePaint_(std::move(beforePaint))
    {
    }
    // The base class would ask the painter's device, which does not exist before StartDoc, and
    // answer 96. The job's own value lets a caller measure and lay out beforehand.
    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }

protected:
    void PaintRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight, const PenInfo& pen,
                        const BrushInfo& brush) override
    {
        // Has to come before the base call, or the figure would land on the previous page. The
        // same holds for the other Paint methods, and for one added later.
        beforePaint_();
        PainterDeviceContext::PaintRectangle(rect, ellipseWidth, ellipseHeight, pen, brush);
    }
    void PaintFill(const Rect& rect, Colour colour) override
    {
        beforePaint_();
        PainterDeviceContext::PaintFill(rect, colour);
    }
    void PaintLine(Point from, Point to, const PenInfo& pen) override
    {
        beforePaint_();
        PainterDeviceContext::PaintLine(from, to, pen);
    }
    void PaintText(Point topLeft, std::string_view text, const FontFace& face,
                   const Rect* clip) override
    {
        beforePaint_();
        PainterDeviceContext::PaintText(topLeft, text, face, clip);
    }
    void PaintBitmap(const Rect& dest, const Bitmap& source, const Rect& src, RasterOp op) override
    {
        beforePaint_();
        PainterDeviceContext::PaintBitmap(dest, source, src, op);
    }

private:
    int dpi_;
    std::function<void()> beforePaint_;
};

} // namespace

// ---------------------------------------------------------------------------------------------

struct PrinterDC::Impl {
    // Ready leads to Started, and Started to Ended or Aborted. There is no way back to Ready.
    enum class State { Ready, Started, Ended, Aborted };

    bool pdfFile = false;
    std::string queue;  // the CUPS queue; empty for the PDF file printer
    std::string target; // the PDF file printer's file
    std::string title;  // the document name
    int dpi = Printer::pdfDpi;
    QPageLayout layout;

    std::unique_ptr<QTemporaryFile> file; // the PDF being drawn, removed unless handed over
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::unique_ptr<JobDeviceContext> dc; // after the painter: it goes first

    std::function<bool()> abortProc;
    QElapsedTimer sincePump;
    State state = State::Ready;
    // Set by NewFrame and cleared when the page is begun; such a page is not yet counted in pages.
    bool pagePending = false;
    int pages = 0;
    // Stays 0 for the PDF file printer and for a job the queue refused.
    int jobId = 0;
    std::string error;

    ~Impl()
    {
        // A job left running is discarded, not printed. Drop also ends the painter, so the context
        // destroyed next finds it inactive and does not try to restore its state.
        if (state == State::Started)
            Drop();
        dc.reset();
    }

    // Made once the resolution is known, before the job is handed out.
    void MakeDc()
    {
        // The lambda may keep this, since the Impl stays at one heap address while only the
        // unique_ptr to it is moved.
        dc = std::make_unique<JobDeviceContext>(&painter, dpi, [this] { BeginPendingPage(); });
    }

    void BeginPendingPage()
    {
        // Outside a started job there is no writer to ask for a page.
        if (state != State::Started || !pagePending)
            return;
        pagePending = false;
        if (writer->newPage())
            ++pages;
    }

    // Ends the painter and throws the half-drawn file away.
    void Drop()
    {
        // The painter has to end while the writer it draws on still exists, and the writer has to
        // let go of the file before that is removed. The state is left to the caller.
        if (painter.isActive())
            painter.end();
        writer.reset();
        if (file) {
            file->setAutoRemove(true);
            file.reset();
        }
        pagePending = false;
    }
};

PrinterDC::PrinterDC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as the unique_ptr needs to delete it.
PrinterDC::~PrinterDC() = default;

DeviceContext& PrinterDC::Dc()
{
    // CreateDC makes the context before it hands out the object, so it is there even before
    // StartDoc.
    return *impl_->dc;
}

bool PrinterDC::SetAbortProc(std::function<bool()> abortProc)
{
    impl_->abortProc = std::move(abortProc);
    return true;
}

bool PrinterDC::QueryAbort()
{
    Impl& d = *impl_;
    // The first call handles events at once, later ones only after 50 ms, so that a caller may ask
    // in a tight loop. Event handlers run inside this call, which is how a click on a cancel
    // button can reach the abort function.
    if (!d.sincePump.isValid() || d.sincePump.elapsed() >= pumpIntervalMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        d.sincePump.restart();
    }
    // The abort function is asked on every call, whether events were handled or not. True means go
    // on, also when none is set.
    return d.abortProc ? d.abortProc() : true;
}

bool PrinterDC::GetPhysPageSize(Size& size) const
{
    // The whole sheet in device units with the orientation applied: A4 upright at 300 dpi is about
    // 2480 by 3508. An empty layout leaves size untouched.
    const QRect full = impl_->layout.fullRectPixels(impl_->dpi);
    if (full.isEmpty())
        return false;
    size = Size{full.width(), full.height()};
    return true;
}

bool PrinterDC::StartDoc(const std::string& documentName)
{
    Impl& d = *impl_;
    d.error.clear();
    // A start that fails further down leaves the state at Ready, so it can be tried again; a job
    // that has started cannot be started a second time.
    if (d.state != Impl::State::Ready) {
        d.error = "Der Druckauftrag wurde schon begonnen.";
        return false;
    }
    // The PDF file printer draws into a temporary file beside its target, so that the rename at
    // the end stays on one file system; a queue's job goes to the temporary folder.
    QString pattern;
    if (d.pdfFile) {
        const QFileInfo target(QString::fromStdString(d.target));
        // A target "labels.pdf" gives the hidden ".labels.pdf.XXXXXX" in the same folder, where
        // QTemporaryFile replaces the X's with a unique ending.
        pattern = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                  QStringLiteral(".XXXXXX");
    } else {
        pattern = QDir::tempPath() + QStringLiteral("/vignora-job-XXXXXX.pdf");
    }
    d.file = std::make_unique<QTemporaryFile>(pattern);
    if (!d.file->open()) {
        d.error = d.pdfFile ? "Die Datei \"" + d.target + "\" kann nicht geschrieben werden."
                            : "Die Druckdatei kann nicht angelegt werden.";
        d.file.reset();
        return false;
    }
    d.file->close(); // the writer opens it by name
    d.writer = std::make_unique<QPdfWriter>(d.file->fileName());
    // Makes one painter unit one dot at the resolution that DpiX and DpiY report. Resolution and
    // layout are set before the painter begins, because that opens the first page.
    d.writer->setResolution(d.dpi);
    d.writer->setPageLayout(d.layout);
    d.writer->setTitle(QString::fromStdString(documentName));
    d.writer->setCreator(QStringLiteral("Vignora 1.5"));
    if (!d.painter.begin(d.writer.get())) {
        d.error = "Der Druck kann nicht beginnen.";
        d.Drop();
        return false;
    }
    d.painter.setRenderHint(QPainter::Antialiasing, false);
    d.state = Impl::State::Started;
    // Beginning the painter has opened page one, so the first page needs no NewFrame.
    d.pages = 1;
    d.pagePending = false;
    d.jobId = 0;
    d.title = documentName;
    return true;
}

bool PrinterDC::NewFrame()
{
    Impl& d = *impl_;
    d.error.clear();
    if (d.state != Impl::State::Started) {
        d.error = "Es läuft kein Druckauftrag.";
        return false;
    }
    // A page already waiting stays empty: it is begun now and the next one waits.
    if (d.pagePending) {
        // On failure the waiting page goes on waiting and the count is unchanged.
        if (!d.writer->newPage()) {
            d.error = "Die neue Seite kann nicht begonnen werden.";
            return false;
        }
        ++d.pages;
    }
    d.pagePending = true;
    return true;
}

bool PrinterDC::EndDoc()
{
    Impl& d = *impl_;
    d.error.clear();
    if (d.state != Impl::State::Started) {
        d.error = "Es läuft kein Druckauftrag.";
        return false;
    }
    // A page that was asked for but never drawn on is dropped: StartDoc, drawing, NewFrame, EndDoc
    // gives one page.
    d.pagePending = false;
    const bool drawn = d.painter.end();
    // Painter and writer must both be finished before the file is measured, renamed or submitted,
    // since only then is the PDF complete.
    d.writer.reset();
    // Set before the steps that can fail, so a failed end is final and cannot be repeated.
    d.state = Impl::State::Ended;
    const QString path = d.file->fileName();
    if (!drawn || QFileInfo(path).size() == 0) {
        d.error = "Die Druckdatei konnte nicht geschrieben werden.";
        d.Drop();
        return false;
    }
    if (d.pdfFile) {
        // Done before the rename, so that the file appears under its final name with its final
        // permissions.
        QFile::setPermissions(path, NewFilePermissions());
        // rename(2) replaces an older file of that name in one step.
        if (std::rename(QFile::encodeName(path).constData(), d.target.c_str()) != 0) {
            d.error = "Die Datei \"" + d.target + "\" kann nicht geschrieben werden.";
            d.Drop();
            return false;
        }
        // The temporary name no longer exists after the rename, so there is nothing left to
        // remove.
        d.file->setAutoRemove(false);
        d.file.reset();
        return true;
    }
    d.jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, d.queue.c_str(),
                             QFile::encodeName(path).constData(), d.title.c_str(), 0, nullptr);
    d.Drop(); // the server has its own copy now
    // cupsPrintFile2 answers 0 when the job is refused. Drop makes no CUPS call, so CupsError
    // still reads the reason of that refusal.
    if (d.jobId <= 0) {
        d.jobId = 0;
        d.error =
            "Der Drucker \"" + d.queue + "\" hat den Auftrag nicht angenommen: " + CupsError();
        return false;
    }
    return true;
}

bool PrinterDC::AbortDoc()
{
    Impl& d = *impl_;
    d.error.clear();
    if (d.state != Impl::State::Started) {
        d.error = "Es läuft kein Druckauftrag.";
        return false;
    }
    // An older file at the target stays as it was, because the drawing only ever went to the
    // temporary file.
    d.Drop();
    d.state = Impl::State::Aborted;
    return true;
}

int PrinterDC::PageCount() const
{
    // Counts the pages begun and keeps its value after the job has ended or been aborted.
    return impl_->pages;
}

int PrinterDC::JobId() const
{
    return impl_->jobId;
}

const std::string& PrinterDC::LastError() const
{
    return impl_->error;
}

// ---------------------------------------------------------------------------------------------

struct Printer::Impl {
    PrinterEntry current;
    double paperWidthMm = a4WidthMm;
    double paperHeightMm = a4HeightMm;
    PageOrientation orientation = PageOrientation::Portrait;
    int dpi = Printer::pdfDpi;
    std::string outputFile;
    AskOutputFile ask;
    std::string error;
    bool cancelled = false;

    // Paper, resolution and orientation start afresh with each selection, even of the same
    // printer. The output file and the asker are kept.
    void MakeCurrent(const PrinterEntry& entry)
    {
        current = entry;
        orientation = PageOrientation::Portrait;
        if (entry.isPdfFile) {
            dpi = Printer::pdfDpi;
            paperWidthMm = a4WidthMm;
            paperHeightMm = a4HeightMm;
        } else {
            const QueueDefaults q = DefaultsOfQueue(entry.deviceName);
            dpi = q.dpi;
            paperWidthMm = q.widthMm;
            paperHeightMm = q.heightMm;
        }
    }
};

namespace {
// This printer is made up here and is not known to CUPS; the flag is what CreateDC goes by.
PrinterEntry PdfEntry()
{
    return PrinterEntry{Printer::pdfDeviceName, Printer::pdfPort, true};
}
} // namespace

Printer::Printer() : impl_(std::make_unique<Impl>())
{
    const std::vector<PrinterEntry> queues = CupsQueues();
    // CupsQueues puts the default first, so front() is the default queue, or the first one listed
    // if none is marked.
    impl_->MakeCurrent(queues.empty() ? PdfEntry() : queues.front());
}

Printer::~Printer() = default;

Printer& Printer::Shared()
{
    // Only the pointer is static, so no destructor runs at exit, when the Qt application may
    // already be gone.
    static Printer* printer = new Printer; // lives until the process ends
    return *printer;
}

std::vector<PrinterEntry> Printer::InstalledPrinters()
{
    std::vector<PrinterEntry> all = CupsQueues();
    // Added last, so the list is never empty and real queues are found first.
    all.push_back(PdfEntry());
    return all;
}

const std::string& Printer::DeviceName() const
{
    return impl_->current.deviceName;
}

const std::string& Printer::Port() const
{
    return impl_->current.port;
}

bool Printer::IsPdfFile() const
{
    return impl_->current.isPdfFile;
}

bool Printer::SelectPrinter(const std::string& deviceName)
{
    // Asks the server afresh, so a queue added since the start is found. An unknown name changes
    // nothing.
    for (const PrinterEntry& e : InstalledPrinters()) {
        if (e.deviceName == deviceName) {
            impl_->MakeCurrent(e);
            return true;
        }
    }
    return false;
}

void Printer::SelectPdfFile(const std::string& path)
{
    impl_->MakeCurrent(PdfEntry());
    // An empty path is allowed and makes CreateDC ask for the file.
    impl_->outputFile = path;
}

void Printer::SetOutputFile(const std::string& path)
{
    impl_->outputFile = path;
}

const std::string& Printer::OutputFile() const
{
    return impl_->outputFile;
}

void Printer::SetOutputFileAsker(AskOutputFile ask)
{
    impl_->ask = std::move(ask);
}

void Printer::SetPaperSizeMm(double widthMm, double heightMm)
{
    // Both measures must be positive, otherwise neither is taken. They describe the upright sheet
    // and last until another printer is selected.
    if (widthMm > 0 && heightMm > 0) {
        impl_->paperWidthMm = widthMm;
        impl_->paperHeightMm = heightMm;
    }
}

double Printer::PaperWidthMm() const
{
    return impl_->paperWidthMm;
}

double Printer::PaperHeightMm() const
{
    return impl_->paperHeightMm;
}

void Printer::SetOrientation(PageOrientation orientation)
{
    impl_->orientation = orientation;
}

PageOrientation Printer::Orientation() const
{
    return impl_->orientation;
}

int Printer::Resolution() const
{
    return impl_->dpi;
}

bool Printer::Setup(Window* owner)
{
    PrinterSetupDialog dialog(owner, *this);
    return dialog.Execute() == 1;
}

// Returns null when no target is chosen or it cannot be used; LastCreateCancelled tells the first
// case from the second. No file is created before StartDoc.
std::unique_ptr<PrinterDC> Printer::CreateDC()
{
    Impl& p = *impl_;
    p.error.clear();
    p.cancelled = false;
    auto d = std::make_unique<PrinterDC::Impl>();
    d->pdfFile = p.current.isPdfFile;
    d->dpi = p.dpi;
    d->layout = LayoutOf(p.paperWidthMm, p.paperHeightMm, p.orientation);
    if (d->pdfFile) {
        std::string target = p.outputFile;
        if (target.empty()) {
            const std::string suggestion =
                (QDir::currentPath() + QStringLiteral("/etiketten.pdf")).toStdString();
            // An asker that has been set takes the place of the dialog. The answer serves this job
            // only and is not stored, so the next job asks again.
            std::optional<std::string> asked =
                p.ask ? p.ask(suggestion) : AskWithFileDialog(suggestion);
            if (!asked || asked->empty()) {
                p.cancelled = true;
                p.error = "Keine PDF-Datei gewählt.";
                return nullptr;
            }
            target = *asked;
        }
        const QFileInfo info(QString::fromStdString(target));
        // Catches a folder given as the file and a missing parent folder early; whether the folder
        // can be written to shows in StartDoc.
        if (info.isDir() || !info.absoluteDir().exists()) {
            p.error = "Die Datei \"" + target + "\" kann nicht geschrieben werden.";
            return nullptr;
        }
        // Made absolute now, so that a later change of the working directory does not move the
        // target.
        d->target = info.absoluteFilePath().toStdString();
    } else {
        d->queue = p.current.deviceName;
    }
    d->MakeDc();
    return std::make_unique<PrinterDC>(std::move(d));
}

bool Printer::LastCreateCancelled() const
{
    // Speaks of the latest CreateDC only, which resets it together with the error text.
    return impl_->cancelled;
}

const std::string& Printer::LastError() const
{
    return impl_->error;
}

} // namespace vg
