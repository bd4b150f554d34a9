/*
 * Prints small labels through PrintLabels into PDF files and checks where the text landed by
 * reading the words back with pdftotext. Print() runs a job with a recording progress and returns
 * the outcome, the page content and the progress texts; ExpectPlaced() works out each label's
 * corner from margins, sizes and gaps and compares it. MergeTest adds a variable list and a data
 * file to follow counters and records over a page break. Other tests cover cancelling, a failing
 * printer or data file and the file size with a picture, and the last draws into a bitmap to check
 * clipping.
 */
#include "render/PrintJob.h"

#include "PrintFixtures.h"
#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/LineFieldBinding.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Printer.h"
#include "platform/TestHooks.h"
#include "render/LabelRenderer.h"
#include "support/DbfWriter.h"
#include "support/FileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

using namespace vg;
using namespace vg::test;

namespace {

// pdf stays empty, with 0 pages and no words, when the job left no file.
struct Printed {
    PrintOutcome outcome;
    PdfContent pdf;
    std::vector<std::string> progress;
};

// Where a label lies: its page, row on the page and column.
struct Expected {
    // All three count from 1.
    int page, row, column;
};

class PrintJobTest : public ::testing::Test {
protected:
    TestSession session;
    TempFolder folder;
    std::array<LineFieldRef, maxLines> refs{};
    PageOrientation orientation = PageOrientation::Portrait;

    // When sources is given it is used as it is and label is ignored, so it has to name the same
    // label itself. A non-empty stopAt asks for a cancel as soon as that progress text appears.
    Printed Print(const LabelDocument& label, const PrintJobParameters& job,
                  const PrintSources* sources = nullptr, const std::string& name = "out.pdf",
                  const std::string& stopAt = {})
    {
        Printer printer;
        printer.SelectPdfFile((folder / name).string());
        printer.SetOrientation(orientation);
        RecordingProgress progress;
        progress.stopAt = stopAt;
        const PrintSources plain{label, refs};
        Printed p;
        p.outcome = PrintLabels(printer, sources ? *sources : plain, job, progress);
        p.progress = progress.texts;
        // Both calls are expected for cancelled and failed jobs too, since those tests also print
        // through here.
        EXPECT_TRUE(progress.started);
        EXPECT_TRUE(progress.ended);
        if (std::filesystem::exists(folder / name))
            p.pdf = ReadPdf(folder / name);
        return p;
    }

    // Checks that label n ("N" + n) lies at its page, row and column: its text starts at the
    // label's corner from the margins, label sizes and gaps plus the 0.1 cm inset, each
    // truncated as the drawing calls take it.
    void ExpectPlaced(const Printed& p, const LabelDocument& label, const PrintJobParameters& job,
                      const std::vector<Expected>& expected)
    {
        // An ASSERT in this helper ends only the helper; the calling test goes on with its own
        // checks.
        ASSERT_EQ(p.outcome.result, PrintResult::Printed) << p.outcome.detail;
        const int pageW = static_cast<int>(std::lround(p.pdf.pageWidth));
        const int pageH = static_cast<int>(std::lround(p.pdf.pageHeight));
        const bool landscape = pageW > pageH;
        // The page counts as 21 by 30 cm, or 30 by 21 in landscape, and the two directions are
        // scaled separately.
        const double xs = pageW / (landscape ? 30.0 : 21.0);
        const double ys = pageH / (landscape ? 21.0 : 30.0);
        const bool bordered = label.borderStyle != 0;
        double x0 = job.layout.leftMarginCm.ToDouble() * xs;
        double y0 = job.layout.topMarginCm.ToDouble() * ys;
        // The 0.05 cm replaces a margin of exactly 0 on a bordered label; any other margin is used
        // as given.
        if (x0 == 0 && bordered)
            x0 = 0.05 * xs;
        if (y0 == 0 && bordered)
            y0 = 0.05 * ys;
        const double w = label.widthCm.ToDouble() * xs, h = label.lengthCm.ToDouble() * ys;
        const double colGap = job.layout.columnGapCm.ToDouble() * xs;
        const double rowGap = job.layout.rowGapCm.ToDouble() * ys;
        // The double borders keep the text two insets from the edge.
        const int insets = label.borderStyle == 2 || label.borderStyle == 4 ? 2 : 1;
        // One word per label is expected, so this suits labels whose only text is their number.
        ASSERT_EQ(p.pdf.words.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Expected& e = expected[i];
            const std::string text = "N" + std::to_string(i + 1);
            const PdfWord* word = p.pdf.Find(text);
            ASSERT_NE(word, nullptr) << text;
            const double left = x0 + (e.column - 1) * (w + colGap);
            const double top = y0 + (e.row - 1) * (h + rowGap);
            // Across, corner and inset are added and then truncated; down, each is truncated by
            // itself. That can differ by one unit: a top of 100.6 and an inset of 11.8 give 100 +
            // 11 = 111, while the truncated sum would be 112.
            const int textX = static_cast<int>(std::trunc(left + insets * 0.1 * xs));
            const int textY =
                static_cast<int>(std::trunc(top)) + static_cast<int>(std::trunc(insets * 0.1 * ys));
            EXPECT_EQ(word->page, e.page) << text;
            EXPECT_NEAR(word->xMin, textX, 1.0) << text;
            EXPECT_NEAR(word->yMin, textY, 1.0) << text;
        }
    }
};

// Lengths are in centimetres, and the column gap comes before the row gap. A job with the defaults
// starts at position 1 without margins or gaps.
PrintJobParameters Job(int count, int columns, int first = 1, double topCm = 0, double leftCm = 0,
                       double colGapCm = 0, double rowGapCm = 0)
{
    PrintJobParameters job;
    job.labelCount = count;
    job.layout.columns = columns;
    job.firstLabel = first;
    job.layout.topMarginCm = Real6::FromDouble(topCm);
    job.layout.leftMarginCm = Real6::FromDouble(leftCm);
    job.layout.columnGapCm = Real6::FromDouble(colGapCm);
    job.layout.rowGapCm = Real6::FromDouble(rowGapCm);
    return job;
}

TEST_F(PrintJobTest, SevenLabelsInThreeColumnsFillTwoRowsAndOneLabel)
{
    auto label = NumberedLabel(7, 4);
    // Column 3 starts at 0.5 + 2 * (7 + 0.2) = 14.9 cm and ends at 21.9 cm, beyond the 21 cm page.
    // Its text begins at 15.0 cm and can still be found.
    const PrintJobParameters job = Job(7, 3, 1, 1.0, 0.5, 0.2, 0.3);
    const Printed p = Print(*label, job);
    ExpectPlaced(p, *label, job,
                 {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}, {1, 2, 1}, {1, 2, 2}, {1, 2, 3}, {1, 3, 1}});
    EXPECT_EQ(p.pdf.pages, 1);
    EXPECT_EQ(p.outcome.pages, 1);
    // Eight texts come before the closing one although there are seven labels. Label 1 is at index
    // 0 but label 7 at index 7, so an index is not simply the label number less one.
    ASSERT_EQ(p.progress.size(), 9u);
    EXPECT_EQ(p.progress.front(), "Die 1. Etikette wird vorbereitet...");
    EXPECT_EQ(p.progress[7], "Die 7. Etikette wird vorbereitet...");
    EXPECT_EQ(p.progress.back(), "Die Etiketten werden zum Drucker gesendet...");
}

TEST_F(PrintJobTest, FirstPositionsOnAPartlyUsedSheet)
{
    auto label = NumberedLabel(7, 4); // 7 rows a page
    struct Case {
        int first, count;
        std::vector<Expected> expected;
        int pages;
    };
    // Position 20 in three columns: 19 / 3 = 6 remainder 1, so row 7, column 2. Two labels fill
    // that row and the third starts page 2.
    const Case cases[] = {
        {5, 7, {{1, 2, 2}, {1, 2, 3}, {1, 3, 1}, {1, 3, 2}, {1, 3, 3}, {1, 4, 1}, {1, 4, 2}}, 1},
        {6, 4, {{1, 2, 3}, {1, 3, 1}, {1, 3, 2}, {1, 3, 3}}, 1},
        // Row 8 lies beyond the page: the blank page is ejected and each label keeps its column.
        {23, 4, {{2, 1, 2}, {2, 1, 3}, {2, 2, 1}, {2, 2, 2}}, 2},
        // The last row of the page, then on over the page break.
        {20, 5, {{1, 7, 2}, {1, 7, 3}, {2, 1, 1}, {2, 1, 2}, {2, 1, 3}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first));
        const PrintJobParameters job = Job(c.count, 3, c.first);
        const Printed p = Print(*label, job);
        ExpectPlaced(p, *label, job, c.expected);
        EXPECT_EQ(p.pdf.pages, c.pages);
    }
}

TEST_F(PrintJobTest, TopMarginZeroKeepsBorderedLabelsOffTheEdge)
{
    for (int border : {0, 1, 2, 5}) {
        SCOPED_TRACE("border " + std::to_string(border));
        auto label = NumberedLabel(6, 3, border);
        // Neither margin is set, so the borders 1, 2 and 5 are moved in by 0.05 cm while border 0
        // starts at the very edge.
        const PrintJobParameters job = Job(4, 2);
        const Printed p = Print(*label, job);
        ExpectPlaced(p, *label, job, {{1, 1, 1}, {1, 1, 2}, {1, 2, 1}, {1, 2, 2}});
    }
}

TEST_F(PrintJobTest, LabelTallerThanThePageBeginsEveryRowOnAPageOfItsOwn)
{
    auto label = NumberedLabel(9, 25);
    const PrintJobParameters job = Job(5, 2, 1, 6.0); // 25 cm below 6 cm do not fit 30 cm
    const Printed p = Print(*label, job);
    // Five labels in two columns make three rows, which go to pages 2, 3 and 4.
    ExpectPlaced(p, *label, job, {{2, 1, 1}, {2, 1, 2}, {3, 1, 1}, {3, 1, 2}, {4, 1, 1}});
    EXPECT_EQ(p.pdf.pages, 4); // the empty first page stays
}

TEST_F(PrintJobTest, LandscapePageIsThirtyByTwentyOneCentimetres)
{
    orientation = PageOrientation::Landscape;
    auto label = NumberedLabel(7, 4); // 5 rows a page across 21 cm, 4 columns fit 30 cm
    // 17 labels need five rows, the last with one label, and so just stay on the first page.
    const PrintJobParameters job = Job(17, 4);
    const Printed p = Print(*label, job);
    ASSERT_GT(p.pdf.pageWidth, p.pdf.pageHeight);
    std::vector<Expected> expected;
    for (int i = 0; i < 17; ++i)
        expected.push_back({i < 20 ? 1 : 2, i / 4 + 1, i % 4 + 1});
    ExpectPlaced(p, *label, job, expected);

    // A page holds 5 * 4 = 20 labels, so N21 is the first one on page 2.
    const Printed more = Print(*label, Job(22, 4), nullptr, "more.pdf");
    EXPECT_EQ(more.pdf.pages, 2);
    ASSERT_NE(more.pdf.Find("N21"), nullptr);
    EXPECT_EQ(more.pdf.Find("N21")->page, 2);
}

// A label of three lines: the running number, a variable list of three entries and a name from
// the data file, whose selection is records 2..4 of five.
class MergeTest : public PrintJobTest {
protected:
    std::unique_ptr<LabelDocument> label = NumberedLabel(9, 9);
    DbfTable table;
    RecordSelection selection;

    // The order matters: the table can be opened once the file is written, the selection needs the
    // record count, and BindLineFields needs the finished line texts and the open table.
    void SetUp() override
    {
        DbfWriter writer;
        writer.Field("NAME", 'C', 12);
        for (const char* name : {"Anna", "Bernd", "Clara", "Dieter", "Emil"})
            writer.Record({name});
        ASSERT_TRUE(writer.WriteTo(folder / "adressen.dbf"));
        ASSERT_EQ(table.Open(folder / "adressen.dbf"), DbfOpenResult::Success);
        selection.ResetSelection(table.RecordCount());
        // Records count from 1, so this selects Bernd, Clara and Dieter.
        selection.SetRange(2, 4);

        label->lineCount = 3;
        for (int i = 2; i <= 3; ++i)
            label->line(i).style = label->line(1).style;
        label->line(2).text.Assign("V$");
        VariableList& list = label->variableLists[0];
        list.line = 2;
        list.entryCount = 3;
        list.entries[0].text.Assign("rot");
        list.entries[1].text.Assign("gelb");
        list.entries[2].text.Assign("blau");
        label->line(3).text.Assign("<<NAME>>");
        label->dataFileLinked = true;
        BindLineFields(*label, table, refs);
    }

    PrintSources Sources() const { return {*label, refs, &table, &selection}; }

    // The lines of every label, "page:first|second|third", in the order of the labels on the
    // pages (row by row), whatever order pdftotext reads the words in.
    std::vector<std::string> Labels(const Printed& p) const
    {
        // The pitch is the bare label size, so Labels() fits only jobs without margins and gaps.
        const double pitchX = p.pdf.pageWidth / 21.0 * label->widthCm.ToDouble();
        const double pitchY = p.pdf.pageHeight / 30.0 * label->lengthCm.ToDouble();
        // The key is page, row, column, so walking through the map gives the labels in print
        // order.
        std::map<std::tuple<int, int, int>, std::vector<std::pair<double, std::string>>> boxes;
        for (const PdfWord& w : p.pdf.words)
            boxes[{w.page, static_cast<int>(w.yMin / pitchY), static_cast<int>(w.xMin / pitchX)}]
                .push_back({w.yMin, w.text});
        std::vector<std::string> out;
        for (auto& [at, words] : boxes) {
            // Sorts by height on the page, which puts a label's lines in order from top to bottom.
            // Each line must be a single word, since pdftotext splits text at spaces.
            std::sort(words.begin(), words.end());
            std::string text = std::to_string(std::get<0>(at)) + ":";
            for (std::size_t i = 0; i < words.size(); ++i)
                text += (i ? "|" : "") + words[i].second;
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(MergeTest, CountersAndRecordsRunOnOverPageBreaksAndBeyondTheSelection)
{
    const PrintSources sources = Sources();
    const Printed p = Print(*label, Job(8, 2), &sources); // 3 rows a page
    ASSERT_EQ(p.outcome.result, PrintResult::Printed);
    EXPECT_EQ(p.pdf.pages, 2);
    const char* entries[] = {"Vrot", "Vgelb", "Vblau"};
    const char* names[] = {"Bernd", "Clara", "Dieter"};
    std::vector<std::string> expected;
    // Six labels fill page 1. The list and the selection both have three entries and start over
    // with the fourth label, so label 7 is 2:N7|Vrot|Bernd: the page break does not reset them.
    for (int i = 0; i < 8; ++i)
        expected.push_back(std::string(i < 6 ? "1:" : "2:") + "N" + std::to_string(i + 1) + "|" +
                           entries[i % 3] + "|" + names[i % 3]);
    const std::vector<std::string> got = Labels(p);
    EXPECT_EQ(got, expected);

    // A second job starts the counters afresh.
    const Printed again = Print(*label, Job(8, 2), &sources, "again.pdf");
    EXPECT_EQ(Labels(again), got);
}

TEST_F(MergeTest, UnreadableDataFileStopsTheJobWithNothingPrinted)
{
    // The file loses its records after it was opened.
    std::filesystem::resize_file(folder / "adressen.dbf", table.HeaderLength() + 13);
    const PrintSources sources = Sources();
    const Printed p = Print(*label, Job(8, 2), &sources);
    EXPECT_EQ(p.outcome.result, PrintResult::DataFileError);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
}

TEST_F(PrintJobTest, CancelStopsBetweenRowsAndLeavesNoFile)
{
    auto label = NumberedLabel(7, 4);
    // The request comes at the second of three labels in the first row, so a job that stopped at
    // once would report fewer than 3.
    const Printed p =
        Print(*label, Job(30, 3), nullptr, "out.pdf", "Die 2. Etikette wird vorbereitet...");
    EXPECT_EQ(p.outcome.result, PrintResult::Cancelled);
    EXPECT_EQ(p.outcome.labelsDrawn, 3); // the row being drawn is finished
    EXPECT_EQ(EntryCount(folder.path()), 0u);
}

TEST_F(PrintJobTest, PrinterThatCannotWriteIsAPrinterError)
{
    auto label = NumberedLabel(7, 4);
    Printer printer;
    // The folder fehlt does not exist, and the job must not create it, as the last check shows.
    printer.SelectPdfFile((folder / "fehlt" / "out.pdf").string());
    RecordingProgress progress;
    const PrintSources sources{*label, refs};
    const PrintOutcome outcome = PrintLabels(printer, sources, Job(3, 3), progress);
    EXPECT_EQ(outcome.result, PrintResult::PrinterError);
    EXPECT_FALSE(std::filesystem::exists(folder / "fehlt"));
}

TEST_F(PrintJobTest, PictureIsStoredOnceHoweverManyLabelsShowIt)
{
    auto label = NumberedLabel(5, 3);
    label->bitmap.present = true;
    label->bitmap.position = 1;
    label->bitmap.fitToSize = true;
    // Random pixels hardly compress, so the picture takes up most of the file and a second copy
    // could not hide in it. The fixed seed gives the same picture in every run.
    std::vector<std::uint32_t> noise(160 * 160);
    std::uint32_t seed = 12345;
    for (std::uint32_t& px : noise) {
        seed = seed * 1103515245u + 12345u;
        // The shift leaves 24 bits, so the top byte of a pixel is 0.
        px = seed >> 8;
    }
    const Bitmap picture = Bitmap::FromPixels(160, 160, noise);
    const PrintSources sources{*label, refs, nullptr, nullptr, &picture};
    // The picture must be stored once in either print mode.
    for (bool inkjet : {false, true}) {
        SCOPED_TRACE(inkjet ? "inkjet" : "copy");
        // A page takes 10 rows of 3 labels, so 40 labels reach page 2 and the picture has to be
        // shared between pages too.
        PrintJobParameters one = Job(1, 3), many = Job(40, 3);
        one.inkjet = many.inkjet = inkjet;
        ASSERT_EQ(Print(*label, one, &sources, "one.pdf").outcome.result, PrintResult::Printed);
        ASSERT_EQ(Print(*label, many, &sources, "many.pdf").outcome.result, PrintResult::Printed);
        const auto oneSize = std::filesystem::file_size(folder / "one.pdf");
        const auto manySize = std::filesystem::file_size(folder / "many.pdf");
        EXPECT_GT(oneSize, 20000u); // the picture is in it, a page of text alone is a few kB
        // Leaves room for the text of 40 labels and a second page, but is far below the size that
        // 40 copies of the picture would give.
        EXPECT_LT(manySize, 2 * oneSize);
    }
}

} // namespace

namespace {

// Lines that fit are drawn without a clip; one that does not is still cut at the inner edge.
TEST(PrintClipping, LongLineIsCutAtTheInnerRightEdge)
{
    auto label = NumberedLabel(4, 2);
    label->line(1).text.Assign("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    label->line(1).style.fontSize = 20;
    // At 100 units a centimetre the label covers 400 by 200 pixels, so the right half of the
    // bitmap is free to catch text that runs over.
    Bitmap page(800, 400);
    {
        // The context ends with this block, before the pixels are read.
        auto dc = DeviceContext::ForBitmap(page);
        const DeviceScale scale = ComputePrintScale(2100, 3000); // 100 units a centimetre
        std::array<LineFieldRef, maxLines> refs{};
        const ExpansionSources sources{*label, refs, nullptr};
        ExpansionState state;
        // Prepares the state that DrawLabel uses to expand the lines, so it has to come first.
        StartExpansion(state, ExpansionMode::Print, sources);
        DrawLabel(*dc, ExpansionMode::Print, PrintLabelBox(Real6(), Real6(), *label, scale), scale,
                  state, sources);
    }
    // Any pixel that is not white counts as ink. Some must be found inside as well, or a label
    // that drew nothing would pass.
    bool inkInside = false, inkOutside = false;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 800; ++x)
            if (page.Pixel(x, y) != whiteColour)
                (x < 390 ? inkInside : inkOutside) = true; // inner right edge: 400 - 10
    EXPECT_TRUE(inkInside);
    EXPECT_FALSE(inkOutside);
}

} // namespace
