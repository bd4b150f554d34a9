// The printer object: pages and empty pages of the PDF file printer, its resolution and paper,
// cancelled jobs that leave nothing behind, the abort procedure, pictures stored once, the
// set-up dialog, and a job through a CUPS server of the test's own to a PDF queue.
#include "platform/Printer.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/PrinterSetupDialog.h"
#include "platform/TestHooks.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <set>
#include <string>
#include <vector>

namespace vg {
namespace {

// Prints through Printer and PrinterDC and reads the finished PDF back with outside tools, so that
// pages, positions and pictures are judged by the file itself. A job goes from CreateDC() to
// StartDoc(), then drawing and NewFrame(), and ends with EndDoc() or AbortDoc(). The file tests
// use a temporary folder made anew for each test. The last test starts a CUPS server of its own
// and waits for what its queue writes; it is skipped without cupsd or root.
struct ToolResult {
    // Stays -1 if the program did not start, ran out of time or crashed, so a comparison with 0
    // covers those cases too.
    int exitCode = -1;
    QString out;
};

// The tools answer in English whatever the desktop's language, so their output can be read.
QProcessEnvironment ToolEnvironment()
{
    // Starts from the process's own environment, so that PATH and the rest still apply. LC_ALL
    // takes precedence over LANG and the other locale variables, so this one entry is enough.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    return env;
}

ToolResult RunTool(const QString& program, const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessEnvironment(ToolEnvironment());
    p.start(program, args);
    ToolResult r;
    if (!p.waitForFinished(timeoutMs)) {
        // kill() only sends the signal; the second wait lets the process end before p is
        // destroyed.
        p.kill();
        p.waitForFinished();
        return r;
    }
    // After a crash exitCode() has no meaning, so such an end is reported as -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

// The words of each page of a PDF, as pdftotext -bbox finds them, with their left and top
// edges in points.
struct Word {
    QString text;
    double x = 0, y = 0;
};
struct PdfPage {
    double width = 0, height = 0; // points
    std::vector<Word> words;
};

// Reads the output line by line: a page line opens a page, and a word line adds to the page opened
// last. A tool that fails gives an empty list, not an error, so callers check the number of pages
// before they index.
std::vector<PdfPage> ReadPdf(const QString& path)
{
    std::vector<PdfPage> pages;
    const ToolResult r = RunTool("pdftotext", {"-bbox", path, "-"});
    if (r.exitCode != 0)
        return pages;
    static const QRegularExpression pageRe(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression wordRe(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    for (const QString& line : r.out.split('\n')) {
        // A word found before any page line is dropped, since there would be no page to hold it.
        if (auto m = pageRe.match(line); m.hasMatch())
            pages.push_back(PdfPage{m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        else if (auto w = wordRe.match(line); w.hasMatch() && !pages.empty())
            pages.back().words.push_back(
                Word{w.captured(3), w.captured(1).toDouble(), w.captured(2).toDouble()});
    }
    return pages;
}

// What each page says, words joined by blanks ("" for an empty page).
std::vector<std::string> PageTexts(const std::vector<PdfPage>& pages)
{
    std::vector<std::string> texts;
    for (const PdfPage& p : pages) {
        QStringList words;
        for (const Word& w : p.words)
            words << w.text;
        texts.push_back(words.join(' ').toStdString());
    }
    return texts;
}

// Hidden files are listed too, so a working file that a job left behind under a dotted name would
// be noticed.
QStringList FilesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

class PdfPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so the tests can rely on
        // the folder.
        ASSERT_TRUE(dir.isValid());
        target = dir.filePath("etiketten.pdf");
        printer.SelectPdfFile(target.toStdString());
    }

    // Gives the caller a job that is ready for drawing, or null if either step failed. The caller
    // owns it; destroying it without EndDoc() discards the job.
    std::unique_ptr<PrinterDC> StartJob()
    {
        std::unique_ptr<PrinterDC> job = printer.CreateDC();
        if (job == nullptr || !job->StartDoc("Vignora 1.5"))
            return nullptr;
        return job;
    }

    // Declared before the printer and therefore destroyed after it; the folder goes with
    // everything still in it.
    QTemporaryDir dir;
    QString target;
    Printer printer;
};

TEST_F(PdfPrinterTest, FramesGivePagesButNeverATrailingEmptyOne)
{
    // d: draw a word naming the step, N: NEWFRAME.
    struct Case {
        const char* steps;
        std::vector<std::string> pages;
    };
    // The number in a word is the position of its step: in "dNd" the break is step 1, so the
    // second page says w2. Only a single empty page at the end is dropped: "dN" gives one page,
    // but "dNN" still keeps one empty page after w0. A job without any step gives one empty page.
    const Case cases[] = {
        {"dNd", {"w0", "w2"}},
        {"dN", {"w0"}},
        {"dNNd", {"w0", "", "w3"}},
        {"dNN", {"w0", ""}},
        {"NdN", {"", "w1"}}, // a row taller than the page starts with a page break
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The cases share one target file, so each EndDoc() must replace what the case before it
        // wrote.
        auto job = StartJob();
        ASSERT_NE(job, nullptr);
        const std::string steps = c.steps;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] == 'N')
                ASSERT_TRUE(job->NewFrame());
            else
                job->Dc().TextOut(300, 300, "w" + std::to_string(i));
        }
        ASSERT_TRUE(job->EndDoc()) << job->LastError();
        // The job's own count must agree with the file, so the dropped last page may not be
        // counted.
        EXPECT_EQ(job->PageCount(), static_cast<int>(c.pages.size()));
        EXPECT_EQ(PageTexts(ReadPdf(target)), c.pages);
    }
}

TEST_F(PdfPrinterTest, WorksAt300UnitsPerInchOnA4UnlessTheSetUpSaysOtherwise)
{
    EXPECT_EQ(printer.DeviceName(), "PDF-Datei");
    EXPECT_EQ(printer.Port(), "FILE:");
    EXPECT_TRUE(printer.IsPdfFile());

    struct Case {
        double widthMm, heightMm;
        PageOrientation orientation;
        Size units;      // 300 units an inch
        double wPt, hPt; // the PDF's page in points
    };
    // A4: 210 mm / 25.4 * 300 = 2480 units, and * 72 = 595.3 points. For the other paper 100 mm
    // are 283.5 points, kept as 283, and 283 / 72 * 300 = 1179 units, where the exact width would
    // give 1181.
    const Case cases[] = {
        {210, 297, PageOrientation::Portrait, {2480, 3508}, 595.3, 841.9},
        {210, 297, PageOrientation::Landscape, {3508, 2480}, 841.9, 595.3},
        // Other paper is kept in whole points (283 x 425), and the device follows the page.
        {100, 150, PageOrientation::Portrait, {1179, 1771}, 283, 425},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widthMm);
        printer.SetPaperSizeMm(c.widthMm, c.heightMm);
        // The paper stays 210 x 297 in both A4 cases; the orientation alone swaps the sides of the
        // page.
        printer.SetOrientation(c.orientation);
        auto job = StartJob();
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->Dc().DpiX(), 300);
        EXPECT_EQ(job->Dc().DpiY(), 300);
        Size page;
        ASSERT_TRUE(job->GetPhysPageSize(page));
        EXPECT_NEAR(page.width, c.units.width, 1);
        EXPECT_NEAR(page.height, c.units.height, 1);
        // One inch in and two down is 72 and 144 points.
        job->Dc().TextOut(300, 600, "Zoll");
        ASSERT_TRUE(job->EndDoc());
        const std::vector<PdfPage> pdf = ReadPdf(target);
        ASSERT_EQ(pdf.size(), 1u);
        EXPECT_NEAR(pdf[0].width, c.wPt, 1);
        EXPECT_NEAR(pdf[0].height, c.hPt, 1);
        ASSERT_EQ(pdf[0].words.size(), 1u);
        EXPECT_NEAR(pdf[0].words[0].x, 72, 1);
        EXPECT_NEAR(pdf[0].words[0].y, 144, 1);
    }
    // Choosing the printer again returns to its own paper.
    printer.SetPaperSizeMm(100, 150);
    // The name is the one already selected, and still the paper is reset. The set-up dialog,
    // tested further down, keeps the paper in that case.
    ASSERT_TRUE(printer.SelectPrinter("PDF-Datei"));
    EXPECT_EQ(printer.PaperWidthMm(), 210);
    EXPECT_EQ(printer.PaperHeightMm(), 297);
    EXPECT_EQ(printer.Orientation(), PageOrientation::Portrait);
}

TEST_F(PdfPrinterTest, ACancelledJobLeavesNoFileAndKeepsAnOlderOne)
{
    // Aborted, destroyed without ENDDOC, and never started: the folder stays empty.
    {
        auto job = StartJob();
        ASSERT_NE(job, nullptr);
        job->Dc().TextOut(10, 10, "halb");
        ASSERT_TRUE(job->NewFrame());
        job->Dc().TextOut(10, 10, "fertig");
        // Only the final name is asked for here, so a job may keep a working file while it runs.
        // Once the job is over, the folder must be empty.
        EXPECT_FALSE(FilesIn(dir.path()).contains("etiketten.pdf"));
        ASSERT_TRUE(job->AbortDoc());
        // AbortDoc() ends the job for good: later calls fail and do not start a new document.
        EXPECT_FALSE(job->EndDoc());
        EXPECT_FALSE(job->NewFrame());
    }
    EXPECT_EQ(FilesIn(dir.path()), QStringList());
    {
        auto job = StartJob();
        ASSERT_NE(job, nullptr);
        // The block ends without EndDoc(), which leaves it to the destructor to discard the job.
        job->Dc().TextOut(10, 10, "halb");
    }
    EXPECT_EQ(FilesIn(dir.path()), QStringList());

    // A file of that name from before stays as it was.
    {
        // The block closes the file, so that "alt" is on the disk before the job starts.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    {
        auto job = StartJob();
        ASSERT_NE(job, nullptr);
        job->Dc().TextOut(10, 10, "neu");
        ASSERT_TRUE(job->AbortDoc());
    }
    // Both the list and the contents are compared: no second file may appear, and the old one may
    // not be emptied.
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"etiketten.pdf"});
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "alt");
}

TEST_F(PdfPrinterTest, EscapesOutOfOrderOrOnAnUnusableFileFail)
{
    // Uses CreateDC() and not StartJob(), because the first three calls must meet a job whose
    // document has not been started.
    auto job = printer.CreateDC();
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(job->NewFrame());
    EXPECT_FALSE(job->EndDoc());
    EXPECT_FALSE(job->AbortDoc());
    ASSERT_TRUE(job->StartDoc("Vignora 1.5"));
    // The second start is refused but does not harm the document in progress, which EndDoc() still
    // completes below.
    EXPECT_FALSE(job->StartDoc("Vignora 1.5"));
    EXPECT_FALSE(job->LastError().empty());
    ASSERT_TRUE(job->EndDoc());

    // A folder that is not there, and a folder that cannot be written.
    printer.SetOutputFile(dir.filePath("fehlt/etiketten.pdf").toStdString());
    // A missing folder is noticed by CreateDC() already, an unwritable one only by StartDoc().
    // LastCreateCancelled() tells such an error from a user who declined to name a file.
    EXPECT_EQ(printer.CreateDC(), nullptr);
    EXPECT_FALSE(printer.LastCreateCancelled());
    EXPECT_FALSE(printer.LastError().empty());
    if (geteuid() != 0) { // root writes everywhere
        ASSERT_TRUE(QDir(dir.path()).mkdir("zu"));
        QFile::setPermissions(dir.filePath("zu"), QFile::ReadOwner | QFile::ExeOwner);
        printer.SetOutputFile(dir.filePath("zu/etiketten.pdf").toStdString());
        auto locked = printer.CreateDC();
        ASSERT_NE(locked, nullptr);
        EXPECT_FALSE(locked->StartDoc("Vignora 1.5"));
        EXPECT_FALSE(locked->LastError().empty());
    }
}

TEST_F(PdfPrinterTest, TheFileIsAskedForWhenTheJobStarts)
{
    // Without a file name CreateDC() has to ask for one through the function set below.
    printer.SetOutputFile("");
    std::vector<std::string> suggestions;
    // The asker reads this variable at each call. While it is empty the answer means cancelled;
    // the assignment further down changes the next answer without setting a new asker.
    std::optional<std::string> answer;
    printer.SetOutputFileAsker([&](const std::string& suggestion) {
        suggestions.push_back(suggestion);
        return answer;
    });
    EXPECT_EQ(printer.CreateDC(), nullptr);
    EXPECT_TRUE(printer.LastCreateCancelled());
    ASSERT_EQ(suggestions.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(suggestions[0]).endsWith(".pdf"));

    answer = dir.filePath("gefragt.pdf").toStdString();
    auto job = printer.CreateDC();
    ASSERT_NE(job, nullptr);
    EXPECT_FALSE(printer.LastCreateCancelled());
    ASSERT_TRUE(job->StartDoc("Vignora 1.5"));
    job->Dc().TextOut(10, 10, "gefragt");
    ASSERT_TRUE(job->EndDoc());
    EXPECT_EQ(PageTexts(ReadPdf(dir.filePath("gefragt.pdf"))), std::vector<std::string>{"gefragt"});
    // Two calls of CreateDC(), two questions: starting and ending the document ask nothing more.
    EXPECT_EQ(suggestions.size(), 2u);
}

TEST_F(PdfPrinterTest, QueryAbortProcessesEventsAndAsksTheAbortProcedure)
{
    auto job = StartJob();
    ASSERT_NE(job, nullptr);
    EXPECT_TRUE(job->QueryAbort()); // no procedure: go on

    bool cancelled = false;
    // The procedure answers true to go on and false to stop, so the flag is negated.
    ASSERT_TRUE(job->SetAbortProc([&] { return !cancelled; }));
    // A click on the progress dialog's cancel button arrives as an event; the job sees it at
    // its next question.
    QTimer::singleShot(0, [&] { cancelled = true; });
    const QDeadlineTimer deadline(10000);
    bool goOn = true;
    // Nothing else in this loop processes events, so the timer can fire only inside QueryAbort().
    // The deadline turns a QueryAbort() that leaves events alone into a failed test, not an
    // endless loop.
    while (goOn && !deadline.hasExpired())
        goOn = job->QueryAbort();
    EXPECT_FALSE(goOn);
    EXPECT_TRUE(cancelled);
    ASSERT_TRUE(job->AbortDoc());
}

TEST_F(PdfPrinterTest, APictureDrawnOnEveryLabelIsStoredOnce)
{
    // The picture is 48 high but 64 wide, so the diagonal drawn below starts again at the top from
    // x = 48 on.
    Bitmap picture(64, 48);
    for (int x = 0; x < 64; ++x)
        picture.SetPixel(x, x % 48, RgbColour(200, 0, 0));
    const Bitmap prepared = picture.Copy();
    auto job = StartJob();
    ASSERT_NE(job, nullptr);
    for (int page = 0; page < 3; ++page) {
        // Each round draws the whole picture once and an enlarged part of it once, so a page has
        // 40 uses and the three pages 120. The part must refer to the same stored picture as the
        // whole.
        for (int i = 0; i < 20; ++i) {
            job->Dc().BitBlt(100 + (i % 4) * 300, 100 + (i / 4) * 300, 64, 48, prepared, 0, 0);
            job->Dc().StretchBlt(100, 2000 + i * 60, 128, 48, prepared, 0, 0, 64, 24);
        }
        ASSERT_TRUE(job->NewFrame());
    }
    ASSERT_TRUE(job->EndDoc());
    const ToolResult list = RunTool("pdfimages", {"-list", target});
    ASSERT_EQ(list.exitCode, 0);
    // Columns: page num type width height color comp bpc enc interp object ID ...
    std::set<QString> objects;
    int uses = 0;
    // The first two lines of the list are the headings and the rule below them.
    for (const QString& line : list.out.split('\n').mid(2)) {
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        // The object number is field 10 and the ID field 11, so a complete line has at least 12
        // fields. Asking for "image" leaves out other entries, such as masks.
        if (f.size() > 11 && f[2] == "image") {
            ++uses;
            objects.insert(f[10]);
        }
    }
    // The number of uses gives the next check its meaning: a single object would also result if
    // most of the drawings were missing.
    EXPECT_EQ(uses, 3 * 40);
    EXPECT_EQ(objects.size(), 1u);
}

TEST(PrinterSelectionTest, UnknownNamesAreRefusedAndThePdfPrinterIsAlwaysListed)
{
    Printer printer;
    printer.SelectPdfFile("/tmp/x.pdf");
    // A refused name leaves the selection as it was, which the next line checks.
    EXPECT_FALSE(printer.SelectPrinter("Kein Drucker dieses Namens"));
    EXPECT_EQ(printer.DeviceName(), "PDF-Datei");
    const std::vector<PrinterEntry> all = Printer::InstalledPrinters();
    ASSERT_FALSE(all.empty());
    // The PDF printer is the last entry; the dialog test relies on this when it chooses item
    // ItemCount() - 1.
    EXPECT_EQ(all.back().deviceName, "PDF-Datei");
    EXPECT_EQ(all.back().port, "FILE:");
    EXPECT_TRUE(all.back().isPdfFile);
}

TEST(PrinterSetupDialogTest, ListsThePrintersAndOkMakesTheChosenOneCurrent)
{
    TestSession session;
    Printer printer;
    printer.SetPaperSizeMm(100, 150);
    const std::vector<PrinterEntry> all = Printer::InstalledPrinters();
    {
        PrinterSetupDialog dialog(nullptr, printer);
        ASSERT_TRUE(dialog.IsLoaded());
        EXPECT_EQ(dialog.Title(), "Drucker wählen");
        // 1 is OK and 2 is Cancel, as the clicks below use them; 100 is the list of printers and
        // 101 the set-up button.
        EXPECT_EQ(dialog.ControlIds(), (std::vector<int>{1, 2, 100, 101}));
        EXPECT_EQ(dialog.GetText(101), "&Setup");
        test::Open(dialog);
        ASSERT_EQ(dialog.ItemCount(100), static_cast<int>(all.size()));
        EXPECT_EQ(dialog.ItemText(100, dialog.ItemCount(100) - 1), "PDF-Datei an FILE:");
        // The entry selected on opening must be the current printer, written by the same
        // EntryText() that formats the list.
        EXPECT_EQ(
            dialog.ItemText(100, dialog.SelectedIndex(100)),
            PrinterSetupDialog::EntryText(PrinterEntry{printer.DeviceName(), printer.Port()}));
        test::ChooseItem(dialog, 100, dialog.ItemCount(100) - 1);
        test::Click(dialog, 2);
        EXPECT_EQ(dialog.Result(), 2);
    }
    EXPECT_EQ(printer.PaperWidthMm(), 100); // Cancel changed nothing

    // Makes the PDF printer current first, so that the choice below names the same printer
    // whatever default the machine has.
    printer.SelectPdfFile("");
    printer.SetPaperSizeMm(100, 150);
    // Setup() returns only when its dialog has closed, so the clicks have to be queued before the
    // call.
    session.AnswerDialog([](Dialog& d) {
        test::ChooseItem(d, 100, d.ItemCount(100) - 1);
        test::Click(d, 1);
    });
    EXPECT_TRUE(printer.Setup(nullptr));
    EXPECT_EQ(printer.DeviceName(), "PDF-Datei");
    EXPECT_EQ(printer.PaperWidthMm(), 100); // the same printer keeps its page set-up
    EXPECT_EQ(session.DialogsExecuted(), std::vector<std::string>{"PrinterSetupB"});
    EXPECT_TRUE(session.Failures().empty());
}

// --- a CUPS server of the test's own with a cups-pdf queue ---

int FreeLocalPort()
{
    // Binding to port 0 lets the system pick a free port, and getsockname() tells which one it
    // was. The result is 0 if a step fails; a failed socket() ends there too, because bind() then
    // fails.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// Truncates, so a file left under the same name is replaced as a whole. False means that the file
// could not be opened or the write was refused.
bool WriteText(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// The condition is tested before the clock, so it runs at least once. Time is checked only between
// two calls, so a slow condition can exceed the limit by its own duration.
template <typename Condition> bool WaitFor(Condition condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50); // polling interval of the wait, not a fixed delay
    }
    return true;
}

// Owns the server process, its folder and one configuration file outside it. SetCupsdPath() comes
// first, then Start(), which returns an empty text or the reason for failing. The destructor
// undoes whatever Start() got done, so Start() can return early at any point without cleaning up.
class CupsServer {
public:
    // cups-pdf reads a configuration named after the device address's instance from the
    // system's CUPS folder; that file is the only thing written outside the temporary folder.
    CupsServer()
        : instance_(QStringLiteral("vgtest%1").arg(QCoreApplication::applicationPid())),
          pdfConf_(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(instance_))
    {
    }
    ~CupsServer()
    {
        // The server is stopped while its folder still exists, since dir_ is removed only after
        // this body. It gets ten seconds to end by itself before it is killed.
        if (cupsd_.state() != QProcess::NotRunning) {
            cupsd_.terminate();
            if (!cupsd_.waitForFinished(10000)) {
                cupsd_.kill();
                cupsd_.waitForFinished();
            }
        }
        // If Start() never wrote the file, remove() just returns false.
        QFile::remove(pdfConf_);
        // Takes back both settings made at the end of Start(); otherwise later printing in this
        // process would look for a server that is gone.
        cupsSetServer(nullptr);
        unsetenv("CUPS_SERVER");
    }

    // Removes the configurations of earlier runs whose process is gone (one that crashed or was
    // killed could not remove its own).
    static void RemoveStaleConfigurations()
    {
        // The pattern covers the whole name, so configurations that do not come from this test are
        // left alone. The digits are the process number.
        static const QRegularExpression own(QStringLiteral("^cups-pdf-vgtest(\\d+)\\.conf$"));
        for (const QString& name : QDir(QStringLiteral("/etc/cups")).entryList(QDir::Files)) {
            const QRegularExpressionMatch m = own.match(name);
            // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone
            // means that it is gone; a process of another user answers EPERM and keeps its file.
            if (m.hasMatch() && ::kill(m.captured(1).toInt(), 0) != 0 && errno == ESRCH)
                QFile::remove(QStringLiteral("/etc/cups/") + name);
        }
    }

    std::string Start()
    {
        RemoveStaleConfigurations();
        if (!dir_.isValid())
            return "no temporary folder";
        // Filters run as the lp user and must reach the spool inside.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup |
                                               QFile::ReadOther | QFile::ExeOther);
        const QString t = dir_.path();
        // mkpath() creates the parents as well, so "conf/ppd" also makes conf, into which the
        // configuration files are written next.
        for (const char* sub : {"conf/ppd", "spool/tmp", "cache", "state", "log", "out", "cpspool"})
            QDir(t).mkpath(sub);
        socket_ = t + "/cups.sock";
        const int port = FreeLocalPort();
        if (port == 0)
            return "no free port on 127.0.0.1";
        // A single arg() fills in each %1. State, logs and spool go to the temporary folder; the
        // programs and data come from the system's folders.
        bool ok = WriteText(t + "/conf/cups-files.conf",
                            QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\n"
                                           "TempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                           "StateDir %1/state\nErrorLog %1/log/error_log\n"
                                           "AccessLog %1/log/access_log\n"
                                           "PageLog %1/log/page_log\nPrintcap %1/printcap\n"
                                           "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                           "User lp\nGroup lp\nSystemGroup root\n"
                                           "Sandboxing Relaxed\n")
                                .arg(t));
        // The first arg() puts in the socket, the second the port. Browsing is off so that no
        // printers from the network join the list, which the test expects to hold two entries.
        ok = ok && WriteText(t + "/conf/cupsd.conf",
                             QStringLiteral("Listen %1\nListen 127.0.0.1:%2\nLogLevel debug\n"
                                            "Browsing No\nBrowseLocalProtocols none\n"
                                            "WebInterface No\nDefaultAuthType None\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n"
                                            "</Location>\n<Policy default>\n  <Limit All>\n"
                                            "    Order deny,allow\n  </Limit>\n</Policy>\n")
                                 .arg(socket_)
                                 .arg(port));
        // Named users and anonymous jobs both write to out, so the PDF lands where OutDir()
        // points, whoever the job belongs to.
        ok = ok && WriteText(pdfConf_, QStringLiteral("Out %1/out\nSpool %1/cpspool\n"
                                                      "AnonDirName %1/out\nLog %1/log\n"
                                                      "Grp root\nUserUMask 0022\n")
                                           .arg(t));
        if (!ok)
            return "cannot write the server's configuration (" + pdfConf_.toStdString() + ")";

        // Error output is merged in, so that readAll() below can give the server's own reason.
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.setProcessEnvironment(ToolEnvironment());
        // The server ends with the test process, even when that one crashes.
        cupsd_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // With -f cupsd stays in the foreground. It thus remains the process that cupsd_ watches
        // and the destructor ends.
        cupsd_.start(cupsdPath_,
                     {"-f", "-c", t + "/conf/cupsd.conf", "-s", t + "/conf/cups-files.conf"});
        if (!cupsd_.waitForStarted(10000))
            return "cupsd does not start";
        // A started process does not answer requests yet, so lpstat asks until it does. The search
        // needs the English text from ToolEnvironment(), and "is not running" does not match it.
        const bool running = WaitFor(
            [&] {
                return cupsd_.state() == QProcess::Running &&
                       RunTool("lpstat", {"-h", socket_, "-r"}, 5000).out.contains("is running");
            },
            30000);
        if (!running)
            return "cupsd does not answer: " + QString::fromUtf8(cupsd_.readAll()).toStdString();

        // The -E after -p enables the queue and makes it accept jobs. The last part of the device
        // address must equal the instance in the name of pdfConf_, or cups-pdf would not use that
        // configuration.
        const ToolResult add =
            RunTool("lpadmin", {"-h", socket_, "-p", queue, "-E", "-v", "cups-pdf:/" + instance_,
                                "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd",
                                // Cairo's PostScript keeps the text readable for pdftotext.
                                "-o", "pdftops-renderer-default=pdftocairo",
                                // Not the defaults, so that taking them from the queue shows.
                                "-o", "Resolution=600dpi", "-o", "PageSize=A5"});
        if (add.exitCode != 0)
            return "lpadmin cannot add the queue";
        // This process talks to the test's server only.
        setenv("CUPS_SERVER", socket_.toUtf8().constData(), 1);
        // The variable reaches the tools started from now on; this call sets the CUPS library in
        // the running process, which may have settled on a server already.
        cupsSetServer(socket_.toUtf8().constData());
        return {};
    }

    QString OutDir() const { return dir_.path() + "/out"; }
    const QString& Socket() const { return socket_; }
    void SetCupsdPath(const QString& path) { cupsdPath_ = path; }

    static constexpr const char* queue = "VignoraTest";

private:
    QTemporaryDir dir_;
    QString instance_;
    QString pdfConf_;
    QString socket_;
    // Empty until SetCupsdPath() is called, and Start() runs whatever it holds.
    QString cupsdPath_;
    QProcess cupsd_;
};

TEST(CupsPrinterTest, AJobReachesAPdfQueueOnlyWhenItEndsAndARefusalIsSeen)
{
    // Given a list of folders, findExecutable() searches those and not PATH, where the sbin
    // folders are often missing.
    const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/usr/local/sbin"});
    if (cupsd.isEmpty())
        GTEST_SKIP() << "cupsd is not installed (scripts/bootstrap installs it)";
    // cups-pdf takes its settings from the system's CUPS folder only, which root alone may write.
    if (geteuid() != 0)
        GTEST_SKIP() << "the CUPS queue test needs root (it runs in CI)";
    // Declared before the printer and the jobs, so the server is still running when they are
    // destroyed.
    CupsServer server;
    server.SetCupsdPath(cupsd);
    const std::string problem = server.Start();
    ASSERT_EQ(problem, "");

    Printer printer;
    ASSERT_TRUE(printer.SelectPrinter(CupsServer::queue));
    EXPECT_EQ(printer.DeviceName(), CupsServer::queue);
    EXPECT_EQ(printer.Port(),
              "cups-pdf:/" +
                  QString("vgtest%1").arg(QCoreApplication::applicationPid()).toStdString());
    EXPECT_FALSE(printer.IsPdfFile());
    const std::vector<PrinterEntry> all = Printer::InstalledPrinters();
    // The test's queue and the PDF printer that ends the list: queues of the machine itself must
    // not appear.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].deviceName, CupsServer::queue);
    // The queue's own resolution and paper.
    EXPECT_EQ(printer.Resolution(), 600);
    // A5 is 148 x 210 mm. Like the 600 dpi it differs from the PDF printer's A4 and 300, so a
    // value that was not read from the queue fails here.
    EXPECT_NEAR(printer.PaperWidthMm(), 148, 0.5);
    EXPECT_NEAR(printer.PaperHeightMm(), 210, 0.5);

    // Counts the lines of lpstat, one for a job. With "-W all" finished jobs are included, so the
    // printed one still counts at the end of the test.
    auto jobsOnServer = [&] {
        return RunTool("lpstat", {"-h", server.Socket(), "-W", "all", "-o", CupsServer::queue})
            .out.split('\n', Qt::SkipEmptyParts)
            .size();
    };

    // A cancelled job never reaches the queue.
    {
        auto job = printer.CreateDC();
        ASSERT_NE(job, nullptr);
        ASSERT_TRUE(job->StartDoc("Vignora 1.5"));
        job->Dc().TextOut(100, 100, "Abgebrochen");
        ASSERT_TRUE(job->AbortDoc());
    }
    EXPECT_EQ(jobsOnServer(), 0);

    auto job = printer.CreateDC();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Dc().DpiX(), printer.Resolution());
    Size page;
    ASSERT_TRUE(job->GetPhysPageSize(page));
    ASSERT_TRUE(job->StartDoc("Vignora 1.5"));
    // The resolution is the number of units in an inch, so the word stands one inch in and one
    // inch down at any resolution.
    job->Dc().TextOut(printer.Resolution(), printer.Resolution(), "Erste");
    ASSERT_TRUE(job->NewFrame());
    job->Dc().TextOut(printer.Resolution(), printer.Resolution(), "Zweite");
    // The break after the last label opens an empty page that must not be printed: the PDF is
    // expected to have two pages.
    ASSERT_TRUE(job->NewFrame());
    ASSERT_TRUE(job->EndDoc()) << job->LastError();
    // The server gives the number when it accepts the job; the refused job below keeps 0.
    EXPECT_GT(job->JobId(), 0);

    QString written;
    const bool done = WaitFor(
        [&] {
            // cups-pdf chooses the file's name, so the first PDF is taken. The cancelled job never
            // reached the queue, so the folder holds no other.
            const QStringList pdfs = QDir(server.OutDir()).entryList({"*.pdf"}, QDir::Files);
            if (pdfs.isEmpty())
                return false;
            written = server.OutDir() + "/" + pdfs.front();
            // cups-pdf creates the file before it writes it: wait until the job is completed.
            return RunTool("lpstat", {"-h", server.Socket(), "-W", "completed", "-o"})
                       .out.contains(CupsServer::queue) &&
                   QFileInfo(written).size() > 0;
        },
        120000);
    ASSERT_TRUE(done) << "no PDF from the queue in time";
    const std::vector<PdfPage> pages = ReadPdf(written);
    EXPECT_EQ(PageTexts(pages), (std::vector<std::string>{"Erste", "Zweite"}));
    ASSERT_FALSE(pages.empty());
    // 148 mm / 25.4 * 72 = 419.5 points, and 210 mm give 595.3.
    EXPECT_NEAR(pages[0].width, 420, 1); // A5
    EXPECT_NEAR(pages[0].height, 595, 1);
    EXPECT_EQ(jobsOnServer(), 1);

    // A queue that refuses jobs makes ENDDOC fail with the server's reason.
    ASSERT_EQ(RunTool("cupsreject", {"-h", server.Socket(), CupsServer::queue}).exitCode, 0);
    // The refusal does not show in CreateDC() or StartDoc(), because the job goes to the server
    // only when it ends. A caller that ignores the result of EndDoc() would miss it.
    auto refused = printer.CreateDC();
    ASSERT_NE(refused, nullptr);
    ASSERT_TRUE(refused->StartDoc("Vignora 1.5"));
    refused->Dc().TextOut(100, 100, "Abgelehnt");
    EXPECT_FALSE(refused->EndDoc());
    EXPECT_EQ(refused->JobId(), 0);
    EXPECT_NE(refused->LastError().find(CupsServer::queue), std::string::npos)
        << refused->LastError();
}

} // namespace
} // namespace vg
