// Prints labels of the demo kind (ten lines with a number series, a variable list and two dBase
// fields from a 32000-record file; three columns, seven rows a page) into a PDF file through the
// print job, and, as the floor, draws the same strings at the same places with a bare QPainter
// into a PDF. Each run is a child process of its own, so its peak memory is its own.
//
//   PrintBench            runs both for 2100 and 32000 labels and prints the figures
//   PrintBench job N      (child) one job of N labels; prints its seconds
//   PrintBench floor N    (child) the bare drawing of N labels; prints its seconds
//   PrintBench prepare    writes the data file only, for running a child under a profiler
#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/LabelDocument.h"
#include "document/LineFieldBinding.h"
#include "platform/Printer.h"
#include "render/PrintJob.h"
#include "tests/support/DbfWriter.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves this declaration to the program. RunChild passes it on so that children inherit the
// environment, including the Qt platform set in main.
extern char** environ;

namespace {

using namespace vg;
namespace fs = std::filesystem;

constexpr int recordCount = 32000;
// Three columns of 6.5 cm take 19.5 cm, which fits the 21 cm width of an A4 page.
constexpr double widthCm = 6.5, lengthCm = 4.1, rowGapCm = 0.1;
constexpr int columns = 3;
const char* const colours[] = {"rot", "gelb", "grün", "blau", "weiß"};
constexpr int fontPoints = 8;

fs::path WorkFolder()
{
    return fs::temp_directory_path() / "vignora-printbench";
}

// The data file and the bare drawing both take their strings from Name and City, so a change here
// reaches both sides of the comparison.
std::string Name(int r)
{
    return "Name" + std::to_string(r);
}
// The remainder keeps the leading number at five digits, 10000 to 99998. Record 32000 gives "42000
// Ort96", well within the 24 bytes of the ORT field.
std::string City(int r)
{
    return std::to_string(10000 + r % 89999) + " Ort" + std::to_string(r % 997);
}

// Records are written in the order 1 to recordCount, the same order in which RunFloor fills its
// vectors.
void WriteDataFile(const fs::path& path)
{
    DbfWriter writer;
    writer.Field("NAME", 'C', 20).Field("ORT", 'C', 24);
    for (int r = 1; r <= recordCount; ++r)
        writer.Record({Name(r), City(r)});
    writer.WriteTo(path);
}

// The static lines 5..10.
std::string StaticLine(int i)
{
    return "Zeile " + std::to_string(i) + " Musterstraße " + std::to_string(i * 7);
}

// Whatever is set here has its counterpart in RunFloor: the size, the border, the bold second
// line, the font size and the ten texts. Change both together, or the ratio no longer compares
// like with like.
std::unique_ptr<LabelDocument> DemoLabel()
{
    auto label = std::make_unique<LabelDocument>();
    label->widthCm = Real6::FromDouble(widthCm);
    label->lengthCm = Real6::FromDouble(lengthCm);
    label->borderStyle = 1;
    label->borderColour = 2;
    label->lineCount = 10;
    for (int i = 1; i <= 10; ++i) {
        LabelLine& line = label->line(i);
        line.style.faceName = "Arial";
        line.style.pitchAndFamily = 34;
        line.style.fontSize = fontPoints;
        line.style.bold = i == 2;
    }
    label->line(1).text.Assign("Kunde Nr. \xA3");
    label->line(2).text.Assign("<<NAME>>");
    label->line(3).text.Assign("<<ORT>>");
    label->line(4).text.Assign("Farbe: $");
    for (int i = 5; i <= 10; ++i)
        label->line(i).text.Assign(StaticLine(i));
    // The series counts 1, 2, 3 and so on, and its end lies above the largest label count that
    // main asks for.
    NumberSeries& s = label->numberSeries[0];
    s.start = Real6::FromDouble(1);
    s.step = Real6::FromDouble(1);
    s.end = Real6::FromDouble(99999);
    s.line = 1;
    VariableList& v = label->variableLists[0];
    v.line = 4;
    v.entryCount = 5;
    for (int e = 0; e < 5; ++e)
        v.entries[e].text.Assign(colours[e]); // plain ASCII but for "grün" / "weiß" in UTF-8
    label->dataFileLinked = true;
    return label;
}

// Progress is dropped and a cancel is never requested, so the measured job is neither slowed by
// output nor cut short by this class.
class Quiet final : public PrintProgress {
public:
    void ShowProgress(const std::string&) override {}
    bool CancelRequested() const override { return false; }
};

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Opening the table, building the label and binding its fields happen before the clock starts;
// only PrintLabels is timed. A failure returns 1, which becomes the child's exit status and makes
// RunChild report a result that is not ok.
int RunJob(int count, const fs::path& out)
{
    DbfTable table;
    if (table.Open(WorkFolder() / "bench.dbf") != DbfOpenResult::Success)
        return 1;
    RecordSelection selection;
    selection.ResetSelection(table.RecordCount());
    auto label = DemoLabel();
    std::array<LineFieldRef, maxLines> refs{};
    // The binding needs the opened table, and the refs it is given are handed to PrintLabels
    // below.
    BindLineFields(*label, table, refs);
    Printer printer;
    printer.SelectPdfFile(out.string());
    PrintJobParameters job;
    job.labelCount = count;
    job.layout.columns = columns;
    job.layout.rowGapCm = Real6::FromDouble(rowGapCm);
    job.printColours = true;
    Quiet progress;
    const auto start = std::chrono::steady_clock::now();
    const PrintOutcome outcome =
        PrintLabels(printer, {*label, refs, &table, &selection, nullptr}, job, progress);
    const double seconds = Seconds(start);
    if (outcome.result != PrintResult::Printed) {
        std::fprintf(stderr, "job failed: %s\n", outcome.detail.c_str());
        return 1;
    }
    // RunChild reads this line back with fscanf, so it has to stay a decimal number followed by an
    // integer, with nothing printed before it.
    std::printf("%.6f %d\n", seconds, outcome.pages);
    return 0;
}

// The same strings at the same places, drawn with nothing in between.
int RunFloor(int count, const fs::path& out)
{
    // The strings are built before the clock starts, so the floor measures drawing and PDF writing
    // rather than the making of names.
    std::vector<std::string> names, cities;
    for (int r = 1; r <= recordCount; ++r) {
        names.push_back(Name(r));
        cities.push_back(City(r));
    }
    // Unlike in RunJob, creating the output file and its painter falls inside the timed span.
    const auto start = std::chrono::steady_clock::now();
    QPdfWriter writer(QString::fromStdString(out.string()));
    writer.setResolution(Printer::pdfDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    // This is an A4 page in pixels at 300 dpi. The factors xs and ys turn centimetres into pixels,
    // about 118.1 across and 116.9 down.
    const double pageW = 2480, pageH = 3508;
    const double xs = pageW / 21, ys = pageH / 30;
    // A label is about 767.6 by 479.4 pixels and the row pitch about 491.1, so (3508 - 5.8) /
    // 491.1 = 7.13 gives seven rows, or 21 labels a page.
    const double w = widthCm * xs, h = lengthCm * ys, pitch = h + rowGapCm * ys;
    const int rowsPerPage = static_cast<int>((pageH - 0.05 * ys) / pitch);
    QFont normal(QStringLiteral("Arial"));
    // With 8 points this comes to 26.9, cut to 26 pixels.
    normal.setPixelSize(static_cast<int>(fontPoints * ys / 30.25 * 0.87));
    QFont bold = normal;
    bold.setBold(true);
    const QFontMetrics metrics(normal);
    const QString statics[] = {
        QString::fromStdString(StaticLine(5)), QString::fromStdString(StaticLine(6)),
        QString::fromStdString(StaticLine(7)), QString::fromStdString(StaticLine(8)),
        QString::fromStdString(StaticLine(9)), QString::fromStdString(StaticLine(10))};
    painter.setPen(QPen(Qt::blue, 4));
    int row = 0;
    for (int n = 0; n < count; ++n) {
        const int column = n % columns;
        // The row advances only when a new strip of three begins, and the test n > 0 keeps the
        // first label in row 0. Label index 21 is in column 0 and raises row to 7, which starts a
        // new page and sets row back to 0. The increment sits last in the condition so that it is
        // skipped for the other columns.
        if (column == 0 && n > 0 && ++row == rowsPerPage) {
            writer.newPage();
            row = 0;
        }
        const double left = 0.05 * xs + column * w, top = 0.05 * ys + row * pitch;
        painter.setPen(QPen(Qt::blue, 4));
        painter.drawRect(QRectF(left, top, w, h));
        painter.setPen(Qt::black);
        // Index n stands for record n + 1: the first label shows number 1, Name1 and "rot". The
        // remainders start the names and colours over when the count exceeds them.
        const QString texts[] = {QStringLiteral("Kunde Nr. ") + QString::number(n + 1),
                                 QString::fromStdString(names[n % recordCount]),
                                 QString::fromStdString(cities[n % recordCount]),
                                 QStringLiteral("Farbe: ") + QString::fromUtf8(colours[n % 5])};
        // drawText takes the baseline, not the top of the text, hence the added ascent.
        double y = top + 0.1 * ys + metrics.ascent();
        // The first four texts change with each label, the other six come from statics. All ten
        // lines advance by the height of the normal font, the bold one included.
        for (int i = 0; i < 10; ++i) {
            painter.setFont(i == 1 ? bold : normal);
            painter.drawText(QPointF(left + 0.1 * xs, y), i < 4 ? texts[i] : statics[i - 4]);
            y += metrics.height();
        }
    }
    // Ending the painter completes the PDF, so it has to come before the clock is read.
    painter.end();
    std::printf("%.6f %d\n", Seconds(start), row);
    return 0;
}

// The result stays not ok until both figures of the child have been read, so each early return in
// RunChild counts as a failure.
struct ChildResult {
    double seconds = 0;
    long peakKb = 0;
    std::uintmax_t fileBytes = 0;
    bool ok = false;
};

// Starts this program again through the shell, waits for it, and gathers the printed time, the
// peak memory and the size of the PDF. The call blocks, so children run one after another and can
// share one figures file.
ChildResult RunChild(const char* self, const char* what, int count)
{
    ChildResult result;
    const fs::path out = WorkFolder() / (std::string(what) + std::to_string(count) + ".pdf");
    const fs::path figures = WorkFolder() / "figures.txt";
    // The shell is needed for redirecting the output into the figures file. The quotes keep a path
    // with spaces in one piece. The child sees three arguments after its name, which is how main
    // recognises it.
    const std::string command = std::string("'") + self + "' " + what + " " +
                                std::to_string(count) + " '" + out.string() + "' > '" +
                                figures.string() + "'";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return result;
    int status = 0;
    // wait4 gives the usage of this one child. Asking for the usage of all children instead would
    // keep returning the largest peak so far.
    struct rusage usage {};
    wait4(pid, &status, 0, &usage); // the shell execs nothing else: the peak is the child's
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return result;
    if (FILE* f = std::fopen(figures.c_str(), "r")) {
        // The second number is read only to check that the line is complete; it is not passed on.
        int pages = 0;
        result.ok = std::fscanf(f, "%lf %d", &result.seconds, &pages) == 2;
        std::fclose(f);
    }
    // Linux gives this value in kilobytes, and main divides by 1024 for the table.
    result.peakKb = usage.ru_maxrss;
    std::error_code ec;
    result.fileBytes = fs::file_size(out, ec);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // This overrides any platform already set, and it comes before the application object in a
    // child and before the spawning in the parent.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Three arguments mark a child. It relies on the parent, or an earlier prepare run, for the
    // work folder and the data file.
    if (argc == 4) {
        QGuiApplication app(argc, argv);
        const int count = std::atoi(argv[2]);
        const std::string what = argv[1];
        return what == "job" ? RunJob(count, argv[3]) : RunFloor(count, argv[3]);
    }
    fs::create_directories(WorkFolder());
    WriteDataFile(WorkFolder() / "bench.dbf");
    // Returning here skips the removal at the end, so the data file stays for a child started by
    // hand.
    if (argc == 2 && std::string(argv[1]) == "prepare")
        return 0;
    std::printf("%-6s %7s %9s %12s %10s %9s %11s\n", "what", "labels", "seconds", "labels/s",
                "peak MB", "file MB", "job/floor");
    // At 21 labels a page, 2100 labels fill exactly 100 pages, and 32000 use each record once.
    for (int count : {2100, 32000}) {
        // The best of three, so that a busy moment of the machine does not count.
        ChildResult job, floor;
        // Job and floor take turns, so a slow stretch of the machine tends to touch both rather
        // than one side only.
        for (int round = 0; round < 3; ++round) {
            const ChildResult j = RunChild(argv[0], "job", count);
            const ChildResult f = RunChild(argv[0], "floor", count);
            if (!j.ok || !f.ok) {
                std::fprintf(stderr, "a child run failed\n");
                return 1;
            }
            // Round 0 is taken unconditionally, since the initial 0 seconds could not be beaten.
            // The whole result is copied, so memory and file size belong to the fastest run.
            if (round == 0 || j.seconds < job.seconds)
                job = j;
            if (round == 0 || f.seconds < floor.seconds)
                floor = f;
        }
        // Only the job row shows the ratio, cut to four characters: 2.345678 prints as 2.34. The
        // temporary string behind c_str lives until printf has returned.
        for (const auto& [what, r] : {std::pair{"job", job}, std::pair{"floor", floor}})
            std::printf("%-6s %7d %9.3f %12.0f %10.1f %9.2f %11s\n", what, count, r.seconds,
                        count / r.seconds, r.peakKb / 1024.0, r.fileBytes / 1048576.0,
                        std::string(what) == "job"
                            ? std::to_string(job.seconds / floor.seconds).substr(0, 4).c_str()
                            : "");
    }
    fs::remove_all(WorkFolder());
    return 0;
}
