/*
 * Exercises the file dialog without the commands around it: what it lists, how typed names, masks
 * and folders steer it, and when it closes with a path. The tests start from a temporary folder
 * with a fixed mix of files; a dialog is built there, opened with test::Open and then worked
 * control by control. The start folder is static and passes from one dialog to the next, so it is
 * set before each test and cleared after it.
 */
#include "document/FileDialog.h"

#include "document/OverwritePrompt.h"

#include "platform/MessageBox.h"
#include "platform/TestHooks.h"
#include "support/FileFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace vg;
namespace fs = std::filesystem;

void Touch(const fs::path& p)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// Keeps the order of the list, so comparing the result with a vector checks the sorting as well as
// the contents.
std::vector<std::string> Items(const Dialog& d, int ctl)
{
    std::vector<std::string> items;
    for (int i = 0; i < d.ItemCount(ctl); ++i)
        items.push_back(d.ItemText(ctl, i));
    return items;
}

class FileDialogTest : public ::testing::Test {
protected:
    TestSession session;
    test::TempFolder tmp;

    // The mix covers a name in upper case, one with another extension, one that starts with a dot
    // and one in a subfolder. The lists expected in the tests depend on exactly these entries.
    void SetUp() override
    {
        Touch(tmp / "b.efw");
        Touch(tmp / "A.EFW");
        Touch(tmp / "notes.txt");
        Touch(tmp / ".hidden.efw");
        Touch(tmp / "Etiketten" / "kunden.efw");
        fs::create_directories(tmp / "daten");
        FileDialog::SetStartFolder(tmp.path());
    }
    void TearDown() override { FileDialog::SetStartFolder({}); }
};

TEST_F(FileDialogTest, CaptionsFollowTheModeAndTheVariant)
{
    // The mode number alone does not decide: 1 gives the data file caption for Open but the label
    // caption for Save.
    struct Case {
        FileDialogKind kind;
        int mode;
        const char* caption;
    } cases[] = {
        {FileDialogKind::Open, 0, "Etikette laden"},
        {FileDialogKind::Open, 1, "dBase Datei laden"},
        {FileDialogKind::Save, 1, "Etikette speichern"},
        {FileDialogKind::Open, 2, "Bild laden"},
    };
    for (const Case& c : cases) {
        FileDialog d(nullptr, c.kind, c.mode, FileFilters::Labels(), "*.efw");
        EXPECT_EQ(d.Title(), c.caption);
    }
}

TEST_F(FileDialogTest, TemplatesHoldEveryControlTheDialogsUse)
{
    FileDialog d(nullptr, FileDialogKind::Open, 0, FileFilters::Labels(), "*.efw");
    for (int ctl : {FileDialog::IdNameLabel, FileDialog::IdName, FileDialog::IdFiles,
                    FileDialog::IdFolderText, FileDialog::IdFolders, FileDialog::IdTypesLabel,
                    FileDialog::IdTypes, FileDialog::IdDrivesLabel, FileDialog::IdDrives,
                    Dialog::IdOk, Dialog::IdCancel, Dialog::IdHelp})
        EXPECT_TRUE(d.HasControl(ctl)) << ctl;
    EXPECT_EQ(d.GetText(FileDialog::IdNameLabel), "Datei-&Name :");
    EXPECT_EQ(d.GetText(FileDialog::IdTypesLabel), "&Datei Liste :");
    EXPECT_EQ(d.GetText(FileDialog::IdDrivesLabel), "&Laufwerke :");

    OverwritePrompt prompt(nullptr);
    EXPECT_EQ(prompt.Title(), "Etikette überschreiben");
    for (int ctl : {OverwritePrompt::IdYes, OverwritePrompt::IdNo, int{Dialog::IdCancel}})
        EXPECT_TRUE(prompt.HasControl(ctl)) << ctl;
}

TEST_F(FileDialogTest, OpensInTheStartFolderListingMatchingFilesAndSubFolders)
{
    FileDialog d(nullptr, FileDialogKind::Open, 0, FileFilters::Labels(), "*.efw");
    test::Open(d);
    EXPECT_EQ(d.GetText(FileDialog::IdName), "*.efw");
    EXPECT_EQ(d.GetText(FileDialog::IdFolderText), tmp.path().string());
    // The dot file and notes.txt are left out. Below, [daten] before [Etiketten] shows sorting
    // without regard to case, since by character code E comes before d.
    EXPECT_EQ(Items(d, FileDialog::IdFiles), (std::vector<std::string>{"A.EFW", "b.efw"}));
    EXPECT_EQ(Items(d, FileDialog::IdFolders),
              (std::vector<std::string>{"[..]", "[daten]", "[Etiketten]"}));
    EXPECT_EQ(Items(d, FileDialog::IdTypes), (std::vector<std::string>{"Etiketten-Datei (*.efw)"}));
    EXPECT_EQ(d.SelectedIndex(FileDialog::IdTypes), 0);
    EXPECT_EQ(d.ItemText(FileDialog::IdDrives, 0), "/");
    EXPECT_GE(d.SelectedIndex(FileDialog::IdDrives), 0);
}

TEST_F(FileDialogTest, WithoutAnEarlierDialogItStartsInTheProcesssCurrentFolder)
{
    FileDialog::SetStartFolder({});
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is put back as soon as the dialog has
    // read it on opening. The checks then look at the folder the dialog kept.
    fs::current_path(tmp.path() / "Etiketten");
    FileDialog d(nullptr, FileDialogKind::Open, 0, FileFilters::Labels(), "*.efw");
    test::Open(d);
    fs::current_path(before);
    EXPECT_EQ(d.Folder(), tmp.path() / "Etiketten");
    EXPECT_EQ(Items(d, FileDialog::IdFiles), (std::vector<std::string>{"kunden.efw"}));
}

TEST_F(FileDialogTest, TypedFoldersAndMasksNavigateAndFilterLikeTheCommonDialog)
{
    FileDialog d(nullptr, FileDialogKind::Open, 1, FileFilters::DataFiles(), "");
    test::Open(d);
    // An empty start name is replaced by the mask of the first filter.
    EXPECT_EQ(d.GetText(FileDialog::IdName), "*.dbf");

    test::Replace(d, FileDialog::IdName, "*.*");
    test::Click(d, Dialog::IdOk);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(Items(d, FileDialog::IdFiles),
              (std::vector<std::string>{"A.EFW", "b.efw", "notes.txt"}));
    // A typed mask that equals a filter's mask also selects that filter in the type list.
    EXPECT_EQ(d.SelectedIndex(FileDialog::IdTypes), 1);

    test::Replace(d, FileDialog::IdName, "etiketten"); // another case finds the folder
    test::Click(d, Dialog::IdOk);
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Folder(), tmp.path() / "Etiketten");
    // Changing folders keeps the mask in force and puts it back in place of the typed folder name.
    EXPECT_EQ(d.GetText(FileDialog::IdName), "*.*");
    EXPECT_EQ(Items(d, FileDialog::IdFiles), (std::vector<std::string>{"kunden.efw"}));

    test::DoubleClickItem(d, FileDialog::IdFolders, 0); // [..]
    EXPECT_EQ(d.Folder(), tmp.path());

    test::ChooseItem(d, FileDialog::IdTypes, 0);
    EXPECT_EQ(d.GetText(FileDialog::IdName), "*.dbf");
    EXPECT_TRUE(Items(d, FileDialog::IdFiles).empty());
    EXPECT_TRUE(session.MessageBoxes().empty());
}

TEST_F(FileDialogTest, ChoosingAFileGivesItsFullPathAndTheNextDialogStartsThere)
{
    {
        // Double-clicking a file closes the dialog as OK does. Its folder then becomes the start
        // folder of the next dialog, even though that one has another mode and other filters.
        FileDialog d(nullptr, FileDialogKind::Open, 0, FileFilters::Labels(), "*.efw");
        test::Open(d);
        test::DoubleClickItem(d, FileDialog::IdFolders,
                              d.FindItem(FileDialog::IdFolders, "[Etiketten]"));
        test::DoubleClickItem(d, FileDialog::IdFiles, 0);
        EXPECT_FALSE(d.IsOpen());
        EXPECT_EQ(d.Result(), 1);
        EXPECT_EQ(d.FileName(), (tmp.path() / "Etiketten" / "kunden.efw").string());
    }
    FileDialog next(nullptr, FileDialogKind::Open, 1, FileFilters::DataFiles(), "");
    test::Open(next);
    EXPECT_EQ(next.Folder(), tmp.path() / "Etiketten");
}

TEST_F(FileDialogTest, CancelGivesTwoAndStillKeepsTheFolderShown)
{
    FileDialog d(nullptr, FileDialogKind::Open, 0, FileFilters::Labels(), "*.efw");
    test::Open(d);
    test::Replace(d, FileDialog::IdName, "daten");
    test::Click(d, Dialog::IdOk);
    test::Click(d, Dialog::IdCancel);
    EXPECT_EQ(d.Result(), 2);
    // Read while d still exists, so the folder has to be stored when the dialog closes and not
    // when it is destroyed.
    EXPECT_EQ(FileDialog::StartFolder(), tmp.path() / "daten");
}

TEST_F(FileDialogTest, OpenWantsAnExistingFileWhileSaveTakesANewName)
{
    FileDialog open(nullptr, FileDialogKind::Open, 0, FileFilters::Labels(), "*.efw");
    test::Open(open);
    // This OK is for the box that reports the missing file; afterwards the dialog has to stay open
    // so that another name can be typed.
    session.AnswerMessageBox(IDOK);
    test::Replace(open, FileDialog::IdName, "neu.efw");
    test::Click(open, Dialog::IdOk);
    EXPECT_TRUE(open.IsOpen());
    ASSERT_EQ(session.MessageBoxes().size(), 1u);
    EXPECT_NE(session.MessageBoxes()[0].text.find("Die Datei wurde nicht gefunden."),
              std::string::npos);
    EXPECT_EQ(session.MessageBoxes()[0].caption, "Etikette laden");

    FileDialog save(nullptr, FileDialogKind::Save, 1, FileFilters::Labels(), "*.efw");
    test::Open(save);
    test::Replace(save, FileDialog::IdName, "neu");
    test::Click(save, Dialog::IdOk);
    EXPECT_EQ(save.Result(), 1);
    EXPECT_EQ(save.FileName(), (tmp.path() / "neu").string()); // the caller adds ".efw"
}

TEST_F(FileDialogTest, NamesTheLabelCannotHoldAreShownButRefusedForDataFiles)
{
    // The name is in Cyrillic letters, which the label's record cannot hold. The file is still
    // listed, and the refusal comes when it is chosen.
    Touch(tmp / "Привет.dbf");
    FileDialog d(nullptr, FileDialogKind::Open, 1, FileFilters::DataFiles(), "");
    test::Open(d);
    EXPECT_EQ(Items(d, FileDialog::IdFiles), (std::vector<std::string>{"Привет.dbf"}));
    session.AnswerMessageBox(IDOK);
    test::DoubleClickItem(d, FileDialog::IdFiles, 0);
    EXPECT_TRUE(d.IsOpen());
    ASSERT_EQ(session.MessageBoxes().size(), 1u);
    EXPECT_EQ(session.MessageBoxes()[0].caption, "dBase Datei laden");

    // A label file's name is never stored in a record, so any name will do.
    Touch(tmp / "Привет.efw");
    FileDialog label(nullptr, FileDialogKind::Open, 0, FileFilters::Labels(), "*.efw");
    test::Open(label);
    test::Replace(label, FileDialog::IdName, "Привет.efw");
    test::Click(label, Dialog::IdOk);
    EXPECT_EQ(label.Result(), 1);
}

} // namespace
