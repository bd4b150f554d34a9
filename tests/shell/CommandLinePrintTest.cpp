/*
 * Runs the built program with --print in a process of its own and judges it by exit code, standard
 * error and the files in a temporary folder. The fixture writes labels and a data file there,
 * Start launches the program in that folder without a display, and Print also waits for its end.
 * One test prints the same job through the print dialog inside the test process and compares the
 * text of both PDFs. The last test needs no process, as it only calls the command line parser.
 */
#include "shell/CommandLinePrint.h"

#include "../render/PrintFixtures.h"
#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/LabelFile.h"
#include "platform/Printer.h"
#include "platform/SingleInstance.h"
#include "platform/TestHooks.h"
#include "render/PrintDialog.h"
#include "settings/SettingsFile.h"
#include "shell/CommandLine.h"
#include "shell/Startup.h"
#include "support/DbfWriter.h"
#include "support/FileFixtures.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

namespace {

using namespace vg;
using namespace vg::test;
namespace fs = std::filesystem;

// A code of -1 stands for a run that did not end by itself: not started, timed out or crashed.
struct Finished {
    int code = -1;
    std::string err;
};

class CommandLinePrintTest : public ::testing::Test {
protected:
    const QString program = QStringLiteral(VG_BINARY_DIR "/vignora");
    TempFolder folder;

    void SetUp() override
    {
        if (!fs::exists(program.toStdString()))
            GTEST_SKIP() << "vignora is not built";
    }

    // No window system at all: neither a display nor a platform named for Qt.
    QProcessEnvironment Headless() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed because a value set for the tests themselves would be inherited and hand the
        // program a display after all.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(name);
        return env;
    }

    void Start(QProcess& process, const QStringList& args) const
    {
        process.setProcessEnvironment(Headless());
        process.setWorkingDirectory(QString::fromStdString(folder.path().string()));
        process.start(program, QStringList{"--print"} + args);
    }

    Finished Print(const QStringList& args) const
    {
        QProcess process;
        Start(process, args);
        Finished run;
        // After two minutes the result keeps code -1 and no text; QProcess kills a program that is
        // still running when it is destroyed.
        if (!process.waitForFinished(120000))
            return run;
        // exitCode() only has a meaning after a normal exit, so its value must not be passed on
        // after a crash.
        run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.err = QString::fromUtf8(process.readAllStandardError()).toStdString();
        return run;
    }

    // A label of 3 columns of 7 x 4 cm with its number, a name from its data file and a
    // stored page layout.
    std::unique_ptr<LabelDocument> MergeLabel(bool storedLayout = true)
    {
        // Each call also writes kunden.dbf with four records into the folder, so the label's data
        // file exists unless a test changes the name afterwards.
        DbfWriter writer;
        writer.Field("NAME", 'C', 12);
        for (const char* name : {"Anna", "Bernd", "Clara", "Dieter"})
            writer.Record({name});
        EXPECT_TRUE(writer.WriteTo(folder / "kunden.dbf"));
        auto label = NumberedLabel(7, 4);
        label->lineCount = 2;
        label->line(2) = label->line(1);
        label->line(2).text.Assign("<<NAME>>");
        label->dataFileLinked = true;
        label->dataFileName.Assign("kunden.dbf");
        if (storedLayout) {
            label->printSetting.name.Assign("Eigene");
            // Here rows is the number of labels side by side, as the test with four in the first
            // row shows.
            label->printSetting.rows = 3;
            label->printSetting.rowSpacingCm = Real6::FromDouble(0.2);
            label->printSetting.topMarginCm = Real6::FromDouble(1.0);
            label->printSetting.leftMarginCm = Real6::FromDouble(0.5);
            label->printSetting.labelSpacingCm = Real6::FromDouble(0.3);
            label->printSetting.printColours = 1;
        }
        return label;
    }

    fs::path Save(LabelDocument& label, const std::string& name = "etikette.efw")
    {
        EXPECT_EQ(LabelFile::Write(folder / name, label), "");
        return folder / name;
    }
};

TEST_F(CommandLinePrintTest, PrintsTheSamePagesAsTheDialogWithoutTouchingLabelOrSettings)
{
    auto label = MergeLabel();
    const fs::path file = Save(*label);
    const auto labelBytes = ReadAll(file);
    // A running copy of the program does not keep the command line from printing.
    SingleInstance running(programKey);

    const Finished run =
        Print({"etikette.efw", "--count", "10", "--first", "2", "--output", "kommandozeile.pdf"});
    ASSERT_EQ(run.code, exitOk) << run.err;
    EXPECT_NE(run.err.find("Die 1. Etikette wird vorbereitet...\n"), std::string::npos);
    EXPECT_NE(run.err.find("Die Etiketten werden zum Drucker gesendet...\n"), std::string::npos);
    EXPECT_EQ(ReadAll(file), labelBytes);
    // SettingsFile::Load creates a missing vgnr.ini; printing from the command line has to manage
    // without leaving one behind.
    EXPECT_FALSE(fs::exists(folder / "vgnr.ini"));

    // The dialog with the same entries.
    {
        TestSession session;
        DbfTable table;
        ASSERT_EQ(table.Open(folder / "kunden.dbf"), DbfOpenResult::Success);
        RecordSelection selection;
        selection.ResetSelection(table.RecordCount());
        LabelState state;
        state.lineFieldRefs[1] = {1, 1, 0};
        Printer printer;
        printer.SelectPdfFile((folder / "dialog.pdf").string());
        SettingsFile settings;
        bool inkjet = false;
        PrintDialog dialog(nullptr,
                           {*label, state, settings, &table, &selection, nullptr, printer, inkjet});
        // The answer must be registered before the click that brings up the chooser. Control 101
        // exists in both dialogs: it takes 2 in the chooser and 10 in the print dialog.
        session.AnswerDialog([](Dialog& chooser) {
            test::Replace(chooser, 101, "2");
            test::Click(chooser, 1);
        });
        test::Open(dialog);
        test::Replace(dialog, 101, "10");
        test::Click(dialog, 27);
        test::Click(dialog, 1);
        ASSERT_EQ(dialog.Outcome().result, PrintResult::Printed);
    }
    const std::string fromDialog = PdfLayoutText(folder / "dialog.pdf");
    // Two empty PDFs would also be equal, so known texts are looked up first: a name from the data
    // file and the tenth number.
    EXPECT_NE(fromDialog.find("Anna"), std::string::npos);
    EXPECT_NE(fromDialog.find("N10"), std::string::npos);
    EXPECT_EQ(PdfLayoutText(folder / "kommandozeile.pdf"), fromDialog);
    // With three side by side, ten labels take four rows: 1.0 + 4 * 4 + 3 * 0.2 = 17.6 cm, which
    // fits on one page.
    EXPECT_EQ(ReadPdf(folder / "kommandozeile.pdf").pages, 1);
}

TEST_F(CommandLinePrintTest, LabelWithoutLayoutTakesTheSettingsDefaultSlotAndLeavesTheFile)
{
    SettingsFile settings;
    SettingsPrintSlot slot;
    slot.name.Assign("Vier nebeneinander");
    slot.rows = Real6::FromDouble(4);
    slot.printColours = Real6::FromDouble(1);
    settings.setPrintSlot(2, slot);
    settings.setDefaultPrintSetting(2);
    WriteAll(folder / "vgnr.ini", settings.ToRecord());
    const auto settingsBytes = ReadAll(folder / "vgnr.ini");

    auto label = NumberedLabel(5, 3);
    Save(*label);
    const Finished run = Print({"etikette.efw", "--count", "8", "--output", "aus.pdf"});
    ASSERT_EQ(run.code, exitOk) << run.err;
    const PdfContent pdf = ReadPdf(folder / "aus.pdf");
    ASSERT_NE(pdf.Find("N4"), nullptr);
    ASSERT_NE(pdf.Find("N5"), nullptr);
    EXPECT_NEAR(pdf.Find("N4")->yMin, pdf.Find("N1")->yMin, 1.0); // four in the first row
    // y grows down the page here, so the fifth label has to start a second row below the first
    // four.
    EXPECT_GT(pdf.Find("N5")->yMin, pdf.Find("N4")->yMax);
    EXPECT_EQ(ReadAll(folder / "vgnr.ini"), settingsBytes);
}

TEST_F(CommandLinePrintTest, UnusableInputsEndWithTheirOwnCodeAndNoOutput)
{
    auto good = MergeLabel();
    Save(*good);
    auto noData = MergeLabel();
    noData->dataFileName.Assign("fehlt.dbf");
    Save(*noData, "ohnedaten.efw");
    // A file that exists but holds plain text separates the wrong format from the missing file
    // above; both end with exitPrintDataFile, so the message tells them apart.
    WriteAll(folder / "kaputt.dbf", {'k', 'e', 'i', 'n', 'e', ' ', 'd', 'b', 'f'});
    auto badData = MergeLabel();
    badData->dataFileName.Assign("kaputt.dbf");
    Save(*badData, "falschedaten.efw");
    auto noPicture = NumberedLabel(7, 4);
    noPicture->bitmap.present = true;
    noPicture->bitmap.fileName.Assign("bild.bmp");
    Save(*noPicture, "ohnebild.efw");
    auto wrongLayout = MergeLabel();
    // A top margin of 20 cm is refused like a wrong entry, so a bad layout stored in the label
    // also gives exitPrintEntries.
    wrongLayout->printSetting.topMarginCm = Real6::FromDouble(20);
    Save(*wrongLayout, "falscherrand.efw");
    WriteAll(folder / "kurz.efw", std::vector<std::uint8_t>(100, 0));

    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    // The count must lie in 1 to 32000: 0 and 32001 fail here, while the interrupt test starts a
    // job with 32000.
    const Case cases[] = {
        {{"gibtsnicht.efw"}, exitPrintLabel, "kann nicht geöffnet werden"},
        {{"kurz.efw"}, exitPrintLabel, "hat ein falsches Format"},
        {{"ohnedaten.efw"}, exitPrintDataFile, "fehlt.dbf wurde nicht gefunden"},
        {{"falschedaten.efw"}, exitPrintDataFile, "hat nicht das dBase III+ Format"},
        {{"ohnebild.efw"}, exitPrintPicture, "Bitmap bild.bmp wurde nicht gefunden"},
        {{"etikette.efw", "--printer", "Gibt-es-nicht"}, exitPrintPrinter, "nicht installiert"},
        {{"etikette.efw", "--count", "32001"}, exitPrintEntries, "Falsche oder unvollständige"},
        {{"etikette.efw", "--count", "0"}, exitPrintEntries, "Falsche oder unvollständige"},
        {{"etikette.efw", "--first", "x"}, exitPrintEntries, "Falsche oder unvollständige"},
        {{"falscherrand.efw"}, exitPrintEntries, "Falsche oder unvollständige"},
        {{"etikette.efw", "--output", "a.pdf", "--printer", "b"}, exitUsage, "schließen sich aus"},
        {{"--count", "3"}, exitUsage, "--print braucht den Namen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QStringList args = c.args;
        // An output file is added so that an unexpected print would show up as aus.pdf, but not
        // beside --printer, as the two exclude each other.
        if (!args.contains("--output") && !args.contains("--printer"))
            args << "--output"
                 << "aus.pdf";
        const Finished run = Print(args);
        EXPECT_EQ(run.code, c.code) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "aus.pdf"));
    }
}

TEST_F(CommandLinePrintTest, InterruptStopsTheJobAndRemovesThePartialOutput)
{
    auto label = MergeLabel();
    Save(*label);
    QProcess process;
    Start(process, {"etikette.efw", "--count", "32000", "--output", "lang.pdf"});
    ASSERT_TRUE(process.waitForStarted(10000));
    // The first progress line comes once Ctrl+C is taken over and the job has its printer.
    std::string err;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The text is collected over several passes, since each read empties the buffer and the line
    // may arrive in pieces. The short wait lets the loop notice an ended program or the deadline.
    while (process.state() == QProcess::Running && std::chrono::steady_clock::now() < deadline &&
           err.find("Die 1. Etikette wird vorbereitet...") == std::string::npos) {
        process.waitForReadyRead(50);
        err += QString::fromUtf8(process.readAllStandardError()).toStdString();
    }
    // The program must still run here: for an ended process processId() is 0, and kill() with 0
    // would send the signal to the test's own process group.
    ASSERT_EQ(process.state(), QProcess::Running) << err;
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(30000));
    err += QString::fromUtf8(process.readAllStandardError()).toStdString();
    // A normal exit shows that the program handled the signal itself; the default action of SIGINT
    // would count as a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), exitPrintCancelled) << err;
    EXPECT_NE(err.find("abgebrochen"), std::string::npos) << err;
    // Nothing but the label and its data file is left in the folder.
    EXPECT_EQ(EntryCount(folder.path()), 2u);
}

TEST(CommandLinePrintOptions, ParsesValuesAndRefusesMixtures)
{
    const CommandLine c =
        ParseCommandLine({"--print", "a.efw", "--count", "12", "--first=3", "--output", "x.pdf"});
    EXPECT_TRUE(c.error.empty()) << c.error;
    EXPECT_EQ(c.fileName, "a.efw");
    // The values stay text, so a wrong one such as "x" is refused later as an entry, with
    // exitPrintEntries, and not as a usage error.
    EXPECT_EQ(c.printCount, "12");
    EXPECT_EQ(c.printFirst, "3");
    EXPECT_EQ(c.printOutput, "x.pdf");
    EXPECT_EQ(ParseCommandLine({"--print", "a.efw", "--printer", "Buero"}).printPrinter, "Buero");
    EXPECT_EQ(ParseCommandLine({"--print", "a.efw", "--count"}).error,
              "Die Option --count braucht einen Wert.");
    // --count is refused without --print, even when a file name is given.
    EXPECT_FALSE(ParseCommandLine({"a.efw", "--count", "2"}).error.empty());
    EXPECT_NE(CommandLineUsage().find("--output DATEI.pdf"), std::string::npos);
}

} // namespace
