/*
 * Runs the load, save and data-file commands against real files in a temporary folder and checks
 * the label, the shared state, the frame and the bytes on disk. The fixture owns the objects the
 * commands work on, so a test can set them up directly and read the outcome from them afterwards.
 * Dialogs and message boxes open inside a command call, so their answers have to be queued before
 * it. An answer left over at the end fails the test, which catches a dialog that should have
 * appeared but did not.
 */
#include "document/LabelFileCommands.h"

#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/FileDialog.h"
#include "document/LabelFile.h"
#include "document/OverwritePrompt.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/TestHooks.h"
#include "support/DbfWriter.h"
#include "support/FileFixtures.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace vg;
namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

// Stands in for the frame and notes what the commands asked of it.
struct FakeFrame : FileCommandHost {
    bool dataCommandsEnabled = false;
    int labelCommandEnablings = 0;
    std::map<int, bool> checks;
    int closeAnswer = IDNO;
    bool windowEverCreated = false;
    int windowsOpened = 0;
    int picturesReleased = 0;
    int recordsShown = 0;
    std::string focusedTitle;

    Window* DialogOwner() override { return nullptr; }
    void EnableLabelCommands() override { ++labelCommandEnablings; }
    void EnableDataFileCommands(bool on) override { dataCommandsEnabled = on; }
    void CheckCommand(int id, bool on) override { checks[id] = on; }
    int ClosePrompt() override { return closeAnswer; }
    bool LabelWindowEverCreated() const override { return windowEverCreated; }
    void ReleasePicture() override { ++picturesReleased; }
    void OpenLabelWindow() override
    {
        ++windowsOpened;
        windowEverCreated = true;
    }
    void SetFocusedWindowTitle(const std::string& title) override { focusedTitle = title; }
    void ShowRecord() override { ++recordsShown; }
};

LabelDocument SampleLabel()
{
    LabelDocument d;
    d.lineCount = 3;
    d.widthCm = Real6::FromDouble(8.9);
    d.lengthCm = Real6::FromDouble(3.6);
    d.line(1).text.Assign("<<ANREDE>>");
    d.line(2).text.Assign("<<VORNAME>><<NAME>>");
    d.line(3).text.Assign("Kunde");
    d.variableLists[0].entryCount = 2;
    d.numberSeries[1].line = 3;
    return d;
}

void WriteAddresses(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    // Tests rely on the column order (1 ANREDE, 2 NAME, 3 VORNAME) and on there being two records.
    // \x81 is ü in the DOS code pages 437 and 850; the escape ends there because l is no hex
    // digit.
    DbfWriter()
        .Field("ANREDE", 'C', 5)
        .Field("NAME", 'C', 20)
        .Field("VORNAME", 'C', 15)
        .Record({"Herr", "M\x81ller", "Hans"})
        .Record({"Frau", "Weber", "Anna"})
        .WriteTo(path);
}

class FileCommandsTest : public ::testing::Test {
protected:
    TestSession session;
    test::TempFolder tmp;
    LabelDocument label;
    LabelState state;
    DbfTable dataFile;
    RecordSelection selection;
    bool labelCommandsEnabled = false, closeProceed = false, closeSave = false;
    FakeFrame frame;
    // Has to stay below the members it is built from, because members are constructed in the order
    // of their declaration.
    LabelFileCommands commands{
        {label, state, dataFile, selection, labelCommandsEnabled, closeProceed, closeSave}, frame};

    void SetUp() override { FileDialog::SetStartFolder(tmp.path()); }
    void TearDown() override
    {
        // The start folder is static and would outlive the test, leaving later dialogs pointed at
        // this test's folder.
        FileDialog::SetStartFolder({});
        for (const std::string& f : session.Failures())
            ADD_FAILURE() << f;
        EXPECT_TRUE(session.AllAnswersUsed());
    }

    // The next file dialog is answered with this name typed and OK.
    void Choose(const std::string& name)
    {
        // The name is captured by value because the handler runs when the dialog opens, after
        // Choose has returned.
        session.AnswerDialog([name](Dialog& d) {
            test::Replace(d, FileDialog::IdName, name);
            test::Click(d, Dialog::IdOk);
        });
    }
    void CancelDialog()
    {
        session.AnswerDialog([](Dialog& d) { test::Click(d, Dialog::IdCancel); });
    }
    // Has to return void, as ASSERT_EQ leaves a function with a plain return. That ends this
    // helper but not the calling test. Write reports success as an empty string.
    void WriteLabel(const fs::path& path, LabelDocument d)
    {
        fs::create_directories(path.parent_path());
        ASSERT_EQ(LabelFile::Write(path, d), "");
    }
    // Covers the boxes since the test began, in order of appearance, so counts add up over several
    // commands and back() is the latest.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& m : session.MessageBoxes())
            texts.push_back(m.caption + ": " + m.text);
        return texts;
    }
    void OpenLabel()
    {
        state.labelOpen = true;
        state.modified = true;
        label = SampleLabel();
    }
};

// A record of the previous format: the current one without the series formats and the page
// layout.
std::vector<std::uint8_t> PreviousFormat(const LabelDocument& d)
{
    // The current record has 33345 bytes. Left out are the 6 bytes from 33173 to 33178 and the 47
    // bytes from 33298 to the end, which leaves 33173 + 119 = 33292. The offsets are tied to the
    // layout BuildRecord writes and have to move with it.
    std::vector<std::uint8_t> current = LabelFile::BuildRecord(d);
    std::vector<std::uint8_t> old;
    old.reserve(33292);
    old.insert(old.end(), current.begin(), current.begin() + 33173);
    old.insert(old.end(), current.begin() + 33179, current.begin() + 33298);
    return old;
}

TEST_F(FileCommandsTest, LoadTakesTheWholeLabelAndCancelChangesNothing)
{
    LabelDocument d = SampleLabel();
    WriteLabel(tmp / "Etiketten" / "Kunden.EFW", d);

    CancelDialog();
    commands.Load();
    EXPECT_FALSE(state.labelOpen);
    EXPECT_EQ(frame.windowsOpened, 0);

    Choose("Etiketten/Kunden.EFW");
    commands.Load();
    EXPECT_EQ(LabelFile::BuildRecord(label), LabelFile::BuildRecord(d));
    EXPECT_TRUE(state.labelOpen);
    EXPECT_FALSE(state.modified);
    // currentFileName is put in lower case, while filePath keeps the spelling on disk, which
    // saving needs where file names are case-sensitive.
    EXPECT_EQ(state.currentFileName, (tmp / "etiketten" / "kunden.efw").string());
    EXPECT_EQ(state.filePath, (tmp / "Etiketten" / "Kunden.EFW").string());
    EXPECT_EQ(frame.labelCommandEnablings, 1);
    EXPECT_EQ(frame.windowsOpened, 1);
    EXPECT_EQ(
        frame.checks,
        (std::map<int, bool>{
            {302, true}, {303, false}, {305, false}, {306, false}, {307, true}, {308, false}}));
    EXPECT_TRUE(Texts().empty());
}

// Takes one changed label through three loads: the prompt is cancelled, then the save fails, then
// it works and the other file is loaded. A lineCount of 1 marks the changed label, as a.efw holds
// 3.
TEST_F(FileCommandsTest, ChangedLabelIsSavedFirstOrKeptOnCancel)
{
    WriteLabel(tmp / "a.efw", SampleLabel());
    OpenLabel();
    label.lineCount = 1;
    state.filePath = (tmp / "mine.efw").string();
    state.currentFileName = state.filePath;

    frame.closeAnswer = IDCANCEL;
    commands.Load();
    EXPECT_EQ(label.lineCount, 1);
    EXPECT_FALSE(fs::exists(tmp / "mine.efw"));

    // Yes, but the save fails: the changed label stays and nothing is asked for.
    frame.closeAnswer = IDYES;
    session.AnswerMessageBox(IDOK);
    {
        test::WritesBlocked blocked(tmp.path());
        commands.Load();
    }
    EXPECT_EQ(label.lineCount, 1);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(session.MessageBoxes().size(), 1u);

    // closeAnswer is still IDYES, so the label with one line goes to mine.efw before a.efw
    // replaces it in memory. In the other order mine.efw would receive the label with three lines.
    Choose("a.efw");
    commands.Load();
    EXPECT_TRUE(closeSave);
    EXPECT_EQ(LabelFile::BuildRecord(label), ReadAll(tmp / "a.efw"));
    LabelDocument saved;
    ASSERT_EQ(LabelFile::Read(tmp / "mine.efw", saved), LabelReadStatus::Ok);
    EXPECT_EQ(saved.lineCount, 1);
}

TEST_F(FileCommandsTest, StartFileIsLoadedWithoutAskingAndLongerFilesFromTheirFirstRecord)
{
    std::vector<std::uint8_t> bytes = LabelFile::BuildRecord(SampleLabel());
    // A record takes 33345 bytes, so 6655 bytes of 0xAA follow it. They must be ignored and not
    // make the format count as wrong.
    bytes.resize(40000, 0xAA);
    WriteAll(tmp / "Gross.efw", bytes);
    commands.Load((tmp / "gross.efw").string()); // the case differs from the file's
    EXPECT_EQ(LabelFile::BuildRecord(label), LabelFile::BuildRecord(SampleLabel()));
    EXPECT_TRUE(labelCommandsEnabled);
    EXPECT_EQ(frame.labelCommandEnablings, 0); // start-up left them enabled
    EXPECT_EQ(state.filePath, (tmp / "Gross.efw").string());
    EXPECT_EQ(session.DialogsExecuted().size(), 0u);
}

TEST_F(FileCommandsTest, PreviousFormatIsConvertedOnRequestButNotLoaded)
{
    LabelDocument d = SampleLabel();
    // The earlier layout has no room for this value, so the 3 must not survive the conversion; 100
    // is expected in its place.
    d.numberSeries[0].digits = 3;
    WriteAll(tmp / "x.efw", PreviousFormat(d));

    // Yes to the offer to convert, then OK to the result. Both can be queued before the dialog's
    // answer, although the dialog comes first.
    session.AnswerMessageBox(IDYES);
    session.AnswerMessageBox(IDOK);
    Choose("x.efw");
    commands.Load();
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0], "Datei-Fehler: " + (tmp / "x.efw").string() +
                              "\rhat ein falsches Format.\rWollen Sie probieren, die Datei zu "
                              "konvertieren.");
    EXPECT_EQ(Texts()[1], "Info: Die Datei wurde erfolgreich konvertiert. Zum bearbeiten müssen "
                          "Sie die Datei nochmals laden.");
    EXPECT_FALSE(state.labelOpen);
    // 53 bytes more than PreviousFormat produced, which shows that the file itself was rewritten.
    // The label stays closed until the second load.
    EXPECT_EQ(fs::file_size(tmp / "x.efw"), 33345u);

    Choose("x.efw");
    commands.Load();
    EXPECT_TRUE(state.labelOpen);
    for (const NumberSeries& n : label.numberSeries)
        EXPECT_EQ(n.digits, 100);
    EXPECT_EQ(label.printSetting, PrintSetting{});
    EXPECT_EQ(label.lineCount, 3);
}

TEST_F(FileCommandsTest, WrongFormatAnswersForOtherNamesAndFilesThatCannotBeConverted)
{
    // These bytes are a complete earlier record, so x.dat is refused for its extension alone;
    // kurz.efw has the right extension but just 100 bytes.
    const std::vector<std::uint8_t> old = PreviousFormat(SampleLabel());
    WriteAll(tmp / "x.dat", old);
    WriteAll(tmp / "kurz.efw", std::vector<std::uint8_t>(100, 1));

    session.AnswerMessageBox(IDYES);
    session.AnswerMessageBox(IDOK);
    Choose("x.dat");
    commands.Load();
    EXPECT_EQ(Texts().back(), "Info: Die gewählte Datei ist keine Vignora 1.2 Datei.");
    EXPECT_EQ(ReadAll(tmp / "x.dat"), old);

    session.AnswerMessageBox(IDYES);
    session.AnswerMessageBox(IDOK);
    Choose("kurz.efw");
    commands.Load();
    EXPECT_EQ(Texts().back(), "Info: Die Datei kann nicht konvertiert werden. Die Datei ist "
                              "keine Vignora 1.2 Datei.");
    EXPECT_EQ(fs::file_size(tmp / "kurz.efw"), 100u);

    session.AnswerMessageBox(IDNO);
    Choose("kurz.efw");
    commands.Load();
    // Two boxes for each of the first two loads and one for the last, where No ends the matter
    // after the question.
    EXPECT_EQ(Texts().size(), 5u);
    EXPECT_FALSE(state.labelOpen);
}

TEST_F(FileCommandsTest, LoadReopensTheDataFileFromTheLabelsFolderAndBindsTheFields)
{
    // The file lies next to the label and is spelled differently from the stored ADRESSEN.DBF, so
    // the lookup has to ignore case.
    WriteAddresses(tmp / "Etiketten" / "Adressen.DBF");
    LabelDocument d = SampleLabel();
    d.dataFileLinked = true;
    d.dataFileName.Assign("C:\\VIGNORA\\ADRESSEN.DBF"); // found by its last part
    WriteLabel(tmp / "Etiketten" / "k.efw", d);

    Choose("Etiketten/k.efw");
    commands.Load();
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(label.dataFileLinked);
    EXPECT_TRUE(dataFile.IsOpen());
    EXPECT_TRUE(frame.dataCommandsEnabled);
    EXPECT_EQ(selection.StartRecord(), 1u);
    EXPECT_EQ(selection.EndRecord(), 2u);
    EXPECT_EQ(state.lineFieldRefs[0], (LineFieldRef{1, 1, 0}));
    EXPECT_EQ(state.lineFieldRefs[1], (LineFieldRef{2, 3, 2}));
    EXPECT_EQ(state.lineFieldRefs[2].kind, 0);
}

TEST_F(FileCommandsTest, MissingDataFileAndPictureAreReportedAndTheRestLoads)
{
    LabelDocument d = SampleLabel();
    d.dataFileLinked = true;
    d.dataFileName.Assign("weg.dbf");
    d.bitmap.present = true;
    d.bitmap.fileName.Assign("logo.bmp");
    WriteLabel(tmp / "k.efw", d);

    session.AnswerMessageBox(IDOK);
    session.AnswerMessageBox(IDOK);
    Choose("k.efw");
    commands.Load();
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "dBase Datei Fehler: Die für die Etikette benötigte dBase-Datei "
                           ":\rweg.dbf\rwurde nicht gefunden.",
                           "Bitmap Fehler: Die für die Etikette benötigte Bitmap "
                           ":\rlogo.bmp\rwurde nicht gefunden."}));
    EXPECT_TRUE(state.labelOpen);
    EXPECT_EQ(label.lineCount, 3);
    EXPECT_FALSE(label.dataFileLinked);
    EXPECT_FALSE(label.bitmap.present);
    EXPECT_FALSE(frame.dataCommandsEnabled);
}

TEST_F(FileCommandsTest, LinkedFileThatIsNoDbaseFileIsDroppedWithItsMessage)
{
    // Starting with an open table and enabled commands gives the last checks their meaning: the
    // failed load has to close the old table and switch the commands off.
    WriteAddresses(tmp / "alt.dbf");
    ASSERT_EQ(dataFile.Open(tmp / "alt.dbf"), DbfOpenResult::Success);
    frame.dataCommandsEnabled = true;
    WriteAll(tmp / "text.dbf", std::vector<std::uint8_t>(200, 'x'));
    LabelDocument d = SampleLabel();
    d.dataFileLinked = true;
    d.dataFileName.Assign("text.dbf");
    WriteLabel(tmp / "k.efw", d);

    session.AnswerMessageBox(IDOK);
    Choose("k.efw");
    commands.Load();
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "Fehler: Die gewählte Datei hat nicht das dBase III+ Format"}));
    EXPECT_FALSE(label.dataFileLinked);
    EXPECT_FALSE(dataFile.IsOpen());
    EXPECT_FALSE(frame.dataCommandsEnabled);
}

TEST_F(FileCommandsTest, SaveWritesBackToTheFileThatWasRead)
{
    WriteLabel(tmp / "Etiketten" / "Kunden.EFW", SampleLabel());
    Choose("Etiketten/Kunden.EFW");
    commands.Load();
    label.line(3).text.Assign("geändert");
    state.modified = true;

    EXPECT_TRUE(commands.Save());
    EXPECT_FALSE(state.modified);
    // Writing to the lower-case currentFileName would add a second file on a case-sensitive file
    // system. The entry count below catches that, and also ensures that the first directory entry
    // is the one meant.
    EXPECT_EQ(fs::directory_iterator(tmp / "Etiketten")->path().filename(), "Kunden.EFW");
    EXPECT_EQ(test::EntryCount(tmp / "Etiketten"), 1u);
    LabelDocument saved;
    ASSERT_EQ(LabelFile::Read(tmp / "Etiketten" / "Kunden.EFW", saved), LabelReadStatus::Ok);
    EXPECT_EQ(saved.line(3).text.str(), "geändert");
}

TEST_F(FileCommandsTest, SaveAsAddsTheExtensionOnlyToNamesWithoutOne)
{
    // The last case checks that a dot in a folder name is not taken for an extension:
    // ordner.alt/etikett still gets .efw.
    struct Case {
        const char* typed;
        const char* written;
    } cases[] = {{"etikett", "etikett.efw"},
                 {"etikett.txt", "etikett.txt"},
                 {"Neu.EFW", "Neu.EFW"},
                 {"ordner.alt/etikett", "ordner.alt/etikett.efw"}};
    fs::create_directories(tmp / "ordner.alt");
    for (const Case& c : cases) {
        OpenLabel();
        // From the second round on the label already has a file name, yet SaveAs has to ask again,
        // or this answer would stay unused.
        Choose((tmp / c.typed).string());
        EXPECT_TRUE(commands.SaveAs()) << c.typed;
        EXPECT_TRUE(fs::exists(tmp / c.written)) << c.typed;
        EXPECT_EQ(state.currentFileName, (tmp / c.written).string());
        // The title is put in lower case, but currentFileName keeps the typed spelling: Neu.EFW
        // stays as it is, unlike after Load.
        EXPECT_EQ(frame.focusedTitle, LabelFileCommands::LowerCaseName((tmp / c.written).string()));
        EXPECT_FALSE(state.modified);
    }
    EXPECT_FALSE(fs::exists(tmp / "etikett.txt.efw"));
}

TEST_F(FileCommandsTest, SaveOfANewLabelAsksForANameAndOverwritingNeedsYes)
{
    const std::vector<std::uint8_t> old(500, 7);
    WriteAll(tmp / "da.efw", old);
    OpenLabel();

    for (int answer : {OverwritePrompt::IdNo, Dialog::IdCancel}) {
        // Typing da leads to the prompt for da.efw, so the extension is added before the check for
        // an existing file.
        session.AnswerDialog([](Dialog& d) {
            test::Replace(d, FileDialog::IdName, "da");
            test::Click(d, Dialog::IdOk);
        });
        session.AnswerDialog([answer](Dialog& d) {
            EXPECT_EQ(d.Title(), "Etikette überschreiben");
            EXPECT_EQ(d.DefaultButton(), 7);
            test::Click(d, answer);
        });
        EXPECT_FALSE(commands.Save());
        EXPECT_EQ(ReadAll(tmp / "da.efw"), old);
        EXPECT_TRUE(state.modified);
        EXPECT_EQ(state.currentFileName, "*.efw");
    }

    Choose("da");
    session.AnswerDialog([](Dialog& d) { test::Click(d, 6); });
    EXPECT_TRUE(commands.Save());
    EXPECT_EQ(ReadAll(tmp / "da.efw"), LabelFile::BuildRecord(label));
}

TEST_F(FileCommandsTest, FailedSaveSaysSoAndKeepsTheLabelChangedAndTheOldFile)
{
    WriteLabel(tmp / "ro" / "k.efw", SampleLabel());
    Choose("ro/k.efw");
    commands.Load();
    const std::vector<std::uint8_t> before = ReadAll(tmp / "ro" / "k.efw");
    label.lineCount = 1;
    state.modified = true;

    session.AnswerMessageBox(IDOK);
    {
        test::WritesBlocked blocked(tmp / "ro");
        EXPECT_FALSE(commands.Save());
    }
    ASSERT_EQ(session.MessageBoxes().size(), 1u);
    EXPECT_EQ(session.MessageBoxes()[0].caption, "Datei-Fehler");
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(ReadAll(tmp / "ro" / "k.efw"), before);
}

TEST_F(FileCommandsTest, DataFileNameThatFitsNoSlotIsReportedBeforeSaving)
{
    // Relative to the temporary folder the path has 30 + 1 + 20 + 1 + 12 = 64 characters: short
    // enough for the dialog's name field, too long for the 40 the label can store.
    const fs::path deep = tmp / std::string(30, 'd') / std::string(20, 'e') / "adressen.dbf";
    fs::create_directories(deep.parent_path());
    WriteAddresses(deep);
    OpenLabel();
    Choose(deep.lexically_relative(tmp.path()).string()); // the name field takes 80 characters
    commands.LoadDataFile();
    ASSERT_TRUE(label.dataFileLinked);

    // Seen from this folder the relative name gains a leading ../ and has 67 characters. The
    // absolute one is over 40 as well, so no form fits and the save has to fail.
    fs::create_directories(tmp / std::string(30, 'f'));
    session.AnswerMessageBox(IDOK);
    Choose((tmp / std::string(30, 'f') / "k.efw").string());
    EXPECT_FALSE(commands.SaveAs());
    ASSERT_EQ(session.MessageBoxes().size(), 1u);
    EXPECT_EQ(session.MessageBoxes()[0].caption, "Datei-Fehler");
    EXPECT_NE(session.MessageBoxes()[0].text.find(deep.string()), std::string::npos);
    EXPECT_TRUE(state.modified);

    // Saved beside the data file's folder, the name fits as a relative one.
    Choose((tmp / std::string(30, 'd') / "k.efw").string());
    EXPECT_TRUE(commands.SaveAs());
    LabelDocument saved;
    // From the folder of the label the name now has 20 + 1 + 12 = 33 characters, within the 40.
    ASSERT_EQ(LabelFile::Read(tmp / std::string(30, 'd') / "k.efw", saved), LabelReadStatus::Ok);
    EXPECT_EQ(saved.dataFileName.str(), std::string(20, 'e') + "/adressen.dbf");
}

TEST_F(FileCommandsTest, DataFileLoadLinksAValidFileAndRefusesOthers)
{
    WriteAddresses(tmp / "Adressen.dbf");
    WriteAll(tmp / "Brief.DBF", std::vector<std::uint8_t>(64, 0x30));
    OpenLabel();
    state.filePath = (tmp / "k.efw").string();
    state.currentFileName = state.filePath;
    frame.windowEverCreated = true;
    state.modified = false;
    selection.Criterion().buildState = BuildState::Complete; // left from an earlier file
    selection.SetMode(SelectionMode::FoundRecords);

    Choose("Adressen.dbf");
    commands.LoadDataFile();
    EXPECT_TRUE(label.dataFileLinked);
    EXPECT_EQ(selection.Criterion().buildState, BuildState::Empty);
    EXPECT_EQ(selection.Mode(), SelectionMode::AllRecords);
    // The full path is stored if it fits into 40 characters, otherwise the name relative to the
    // label's folder. Which case applies depends on how long the temporary folder's path is.
    EXPECT_EQ(label.dataFileName.str(), (tmp / "Adressen.dbf").string().size() <= 40
                                            ? (tmp / "Adressen.dbf").string()
                                            : std::string("Adressen.dbf"));
    EXPECT_TRUE(frame.dataCommandsEnabled);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(selection.EndRecord(), 2u);
    EXPECT_EQ(frame.recordsShown, 1);
    EXPECT_EQ(state.lineFieldRefs[1], (LineFieldRef{2, 3, 2}));

    session.AnswerMessageBox(IDOK);
    session.AnswerDialog([](Dialog& d) {
        EXPECT_EQ(d.Title(), "dBase Datei laden");
        EXPECT_EQ(d.ItemText(FileDialog::IdTypes, 1), "Alle Dateien (*.*)");
        test::Replace(d, FileDialog::IdName, "Brief.DBF");
        test::Click(d, Dialog::IdOk);
    });
    // A refused file also ends the link made by the first one: label, table and commands are back
    // to having no data file. No record is shown, so recordsShown stays at 1.
    commands.LoadDataFile();
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Fehler: Die Datei\r" + (tmp / "brief.dbf").string() +
                                        "\rhat nicht das dBase III+ Format."}));
    EXPECT_FALSE(label.dataFileLinked);
    EXPECT_FALSE(dataFile.IsOpen());
    EXPECT_FALSE(frame.dataCommandsEnabled);
    EXPECT_EQ(frame.recordsShown, 1);
}

TEST_F(FileCommandsTest, DataFileWhoseHeaderPromisesMoreRecordsThanItHoldsIsRefused)
{
    // The header announces 50 records and the file holds one, so reading the header alone would
    // not reveal the fault.
    DbfWriter()
        .Field("NAME", 'C', 10)
        .Record({"Meier"})
        .RecordCountInHeader(50)
        .WriteTo(tmp / "kaputt.dbf");
    OpenLabel();
    session.AnswerMessageBox(IDOK);
    Choose("kaputt.dbf");
    commands.LoadDataFile();
    ASSERT_EQ(session.MessageBoxes().size(), 1u);
    EXPECT_EQ(session.MessageBoxes()[0].caption, "Fehler");
    EXPECT_FALSE(label.dataFileLinked);
    EXPECT_EQ(label, SampleLabel());
}

} // namespace
