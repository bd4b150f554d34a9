/*
 * Runs the main frame and its label window through menu choices, keys and dialogs, then checks the
 * session, the command states and what the hooks recorded. Most tests call StartFrame, then
 * NewLabel if they need a label window. Answers to dialogs, message boxes and popup menus are
 * queued before the action that opens them, while the list of shown dialogs grows until ClearLog.
 * A label fresh from NewLabel already counts as modified, so closing it or choosing New again asks
 * first. A closed window may disappear only after the call has returned, so those checks wait.
 */
#include "ShellFixture.h"

#include "document/FileDialog.h"
#include "document/LabelFile.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "shell/CommandTable.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

using namespace vg;
using vg::test::ShellTest;

// What the frame greys at set-up when no label file was named.
const std::set<int> greyedAtStart = {602, 603, 604, 605, 203, 103, 105, 107, 201, 301, 309, 204,
                                     304, 104, 302, 303, 305, 306, 307, 308, 202, 609, 401, 310};

TEST_F(ShellTest, StartUpInEmptyFolderCreatesSettingsAndAFrameOfItsOwn)
{
    StartFrame();
    const auto ini = folder / "vgnr.ini";
    ASSERT_TRUE(std::filesystem::exists(ini));
    // The exact size stands for the whole set of default settings: a change to them that alters
    // the length of the file has to be followed here.
    EXPECT_EQ(std::filesystem::file_size(ini), 1813u);
    EXPECT_EQ(session->settings.folder(), session->startDirectory);
    EXPECT_EQ(frame->Title(), "Vignora 1.5");
    // 600 x 450, give or take the window system's frame.
    EXPECT_NEAR(frame->Width(), 600, 10);
    EXPECT_NEAR(frame->Height(), 450, 10);
    EXPECT_EQ(frame->labelWindow(), nullptr);
}

TEST_F(ShellTest, SettingsThatCannotBeCreatedAreReportedAndEndTheStart)
{
    // The folder does not exist, so vgnr.ini cannot be written into it. LoadSettings must then
    // return false after exactly one message that names the file.
    session->startDirectory = (folder / "fehlt").string() + "/";
    MainFrame frameWithoutSettings(*session);
    EXPECT_FALSE(frameWithoutSettings.LoadSettings());
    ASSERT_EQ(hooks.MessageBoxes().size(), 1u);
    EXPECT_EQ(hooks.MessageBoxes()[0].caption, "Datei-Fehler");
    EXPECT_NE(hooks.MessageBoxes()[0].text.find("vgnr.ini"), std::string::npos);
}

TEST_F(ShellTest, StartDirectoryEndsInSlash)
{
    EXPECT_EQ(StartDirectoryFrom("/home/anna/etiketten"), "/home/anna/etiketten/");
    // The root already ends in a slash and must not get a second one.
    EXPECT_EQ(StartDirectoryFrom("/"), "/");
}

// Builds the frame step by step because the listener has to be in place before Show and
// SetupWindow to hear the greying. Each menu command is checked in both directions: grey if it is
// in greyedAtStart, enabled if it is not.
TEST_F(ShellTest, GreysExactlyTheCommandsWithoutUseAtStart)
{
    std::vector<std::pair<int, bool>> told;
    session->startDirectory = StartDirectoryFrom(folder.path().string());
    frame = std::make_unique<MainFrame>(*session);
    ASSERT_TRUE(frame->LoadSettings());
    frame->SetCommandStateListener([&](int id, bool on) { told.emplace_back(id, on); });
    frame->Show();
    frame->SetupWindow();

    for (int id : frame->CommandIds())
        EXPECT_EQ(frame->IsCommandEnabled(id), greyedAtStart.count(id) == 0) << id;
    // The button bar's graying button has no menu item but is greyed all the same.
    EXPECT_NE(std::find(told.begin(), told.end(), std::pair{950, false}), told.end());
}

// Naming a start file is enough to keep the label commands enabled, even though this test never
// creates fehlt.efw. Only 203 and 602 to 605 are grey. The start also uses up openFileAtStart, so
// the flag is false afterwards.
TEST_F(ShellTest, StartFileLeavesTheLabelCommandsEnabled)
{
    session->openFileAtStart = true;
    session->startFileName = "fehlt.efw";
    session->startDirectory = StartDirectoryFrom(folder.path().string());
    frame = std::make_unique<MainFrame>(*session);
    ASSERT_TRUE(frame->LoadSettings());
    frame->Show();
    frame->SetupWindow();
    EXPECT_FALSE(session->openFileAtStart);
    for (int id : frame->CommandIds()) {
        const bool greyed = id == 203 || (id >= 602 && id <= 605);
        EXPECT_EQ(frame->IsCommandEnabled(id), !greyed) << id;
    }
}

TEST_F(ShellTest, NewOpensMaximisedWindowAndEnablesLabelCommandsForGood)
{
    StartFrame();
    // Set beforehand so that the check further down can show New taking the mark away.
    frame->CheckCommand(303, true);
    NewLabel();

    EXPECT_EQ(hooks.DialogsExecuted(), std::vector<std::string>{"dialog_3"});
    LabelWindow* window = frame->labelWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title(), "*.efw");
    EXPECT_TRUE(window->IsMaximized());
    EXPECT_TRUE(session->labelCommandsEnabled);
    EXPECT_TRUE(session->state.labelOpen);
    EXPECT_TRUE(session->state.modified);
    EXPECT_EQ(session->state.currentFileName, "*.efw");
    EXPECT_EQ(session->label.widthCm, Real6::FromDouble(4.8));
    EXPECT_EQ(session->label.lengthCm, Real6::FromDouble(2.3));
    EXPECT_EQ(session->label.lineCount, 0);
    EXPECT_FALSE(frame->IsCommandChecked(303));

    // Five of the commands grey at the start follow rules of their own: 203 depends on the
    // clipboard, and 602 to 605 stay grey even with a label open.
    const auto expectLabelCommandsEnabled = [&] {
        for (int id : greyedAtStart) {
            if (id == 203 || (id >= 602 && id <= 605))
                continue;
            EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
        }
        EXPECT_EQ(frame->IsCommandEnabled(203), session->clipboardHasText);
        for (int id = 602; id <= 605; ++id)
            EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
    };
    expectLabelCommandsEnabled();

    // Closing the window (unmodified now) keeps them enabled, and so does a second New.
    session->state.modified = false;
    // With modified cleared the window closes without a question, so no answer is queued. A
    // question here would find none.
    ASSERT_TRUE(window->CloseWindow());
    ASSERT_TRUE(vg::test::WaitFor([&] { return frame->labelWindow() == nullptr; }));
    expectLabelCommandsEnabled();
    NewLabel();
    expectLabelCommandsEnabled();
    // The second New must leave one label window, not add to windows already closed.
    EXPECT_EQ(frame->Children().size(), 1u);
}

TEST_F(ShellTest, NewFollowsTheClipboardForPaste)
{
    StartFrame();
    // The text arrives after the frame has started, so it is the following New that has to bring
    // clipboardHasText and command 203 up to date.
    Clipboard::SetText("Zeile");
    NewLabel();
    EXPECT_TRUE(session->clipboardHasText);
    EXPECT_TRUE(frame->IsCommandEnabled(203));
}

TEST_F(ShellTest, CancelInNewDialogChangesNothing)
{
    StartFrame();
    // No label is open yet, so New goes straight to dialog_3 without the question of dialog_2.
    AnswerNextDialog(Dialog::IdCancel);
    vg::test::ChooseMenuItem(*frame, 101);
    EXPECT_EQ(hooks.DialogsExecuted(), std::vector<std::string>{"dialog_3"});
    EXPECT_EQ(frame->labelWindow(), nullptr);
    EXPECT_FALSE(session->state.labelOpen);
    EXPECT_FALSE(session->labelCommandsEnabled);
    for (int id : greyedAtStart)
        EXPECT_FALSE(frame->IsCommandEnabled(id)) << id;
}

// The label record, the window pointer and the state of each command are taken before New and
// compared afterwards. This catches a New that closes or resets something before it knows the
// answer.
TEST_F(ShellTest, NewOnChangedLabelAsksFirstAndCancelKeepsEverything)
{
    StartFrame();
    NewLabel();
    session->label.line(1).text.Assign("Bleibt");
    session->label.lineCount = 1;
    const LabelDocument before = session->label;
    LabelWindow* window = frame->labelWindow();
    std::map<int, bool> enabled;
    for (int id : frame->CommandIds())
        enabled[id] = frame->IsCommandEnabled(id);
    // Drops the dialog_3 logged by NewLabel, so the comparison below sees only what the second New
    // opens.
    hooks.ClearLog();

    // 2 is Cancel. New has to stop there, so dialog_3 must not follow in the log.
    AnswerNextDialog(2);
    vg::test::ChooseMenuItem(*frame, 101);

    EXPECT_EQ(hooks.DialogsExecuted(), std::vector<std::string>{"dialog_2"});
    EXPECT_FALSE(session->closeProceed);
    EXPECT_EQ(frame->labelWindow(), window);
    EXPECT_EQ(frame->Children().size(), 1u);
    EXPECT_EQ(session->label, before);
    EXPECT_TRUE(session->state.modified);
    for (int id : frame->CommandIds())
        EXPECT_EQ(frame->IsCommandEnabled(id), enabled[id]) << id;
}

TEST_F(ShellTest, NewOnChangedLabelGoesOnAfterNo)
{
    StartFrame();
    NewLabel();
    // NewLabel leaves no lines, so a count of 1 is needed to see New put it back to 0.
    session->label.lineCount = 1;
    hooks.ClearLog();
    // 7 is No: closeProceed becomes true and closeSave stays false, so New goes on to dialog_3,
    // which takes the second answer.
    AnswerNextDialog(7);
    AnswerNextDialog(Dialog::IdOk);
    vg::test::ChooseMenuItem(*frame, 101);
    EXPECT_EQ(hooks.DialogsExecuted(), (std::vector<std::string>{"dialog_2", "dialog_3"}));
    EXPECT_TRUE(session->closeProceed);
    EXPECT_FALSE(session->closeSave);
    EXPECT_EQ(session->label.lineCount, 0);
    EXPECT_TRUE(session->state.modified);
    // The old window may still be among the children for a moment after the new one has opened.
    EXPECT_TRUE(vg::test::WaitFor([&] { return frame->Children().size() == 1; }));
}

// Takes the question through its answers, 6 for Yes, 7 for No and 2 for Cancel. Yes closes the
// window only if the file dialog after it delivers a name; abandoning that dialog has the same
// effect as Cancel, and the changes stay in the open window.
TEST_F(ShellTest, ClosingChangedLabelWindowAsks)
{
    struct Case {
        int answer;
        bool saveAs; // Yes: the file dialog gets a name (or is cancelled)
        bool closes, labelOpenAfter;
    };
    // The last two columns are separate because they differ for No: the window closes while
    // labelOpen stays true. Only the saved Yes ends with labelOpen false.
    const Case cases[] = {{6, true, true, false},
                          {6, false, false, true},
                          {7, false, true, true},
                          {2, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.saveAs ? " saved" : ""));
        StartFrame();
        NewLabel();
        hooks.ClearLog();
        // &c - cases is the index of the case, giving fenster0.efw to fenster3.efw. With a name
        // for each case, a file saved by an earlier one cannot satisfy or upset the exists check
        // below.
        const auto file = folder / ("fenster" + std::to_string(&c - cases) + ".efw");
        AnswerNextDialog(c.answer);
        std::vector<std::string> shown = {"dialog_2"};
        // Only Yes leads on to the file dialog, logged as 32520, so only then is a second answer
        // queued. In the other cases it would be left over for a later dialog.
        if (c.answer == 6) {
            shown.push_back("32520");
            if (c.saveAs)
                hooks.AnswerDialog([&](Dialog& d) {
                    d.SetText(FileDialog::IdName, file.string());
                    vg::test::Click(d, Dialog::IdOk);
                });
            else
                AnswerNextDialog(Dialog::IdCancel);
        }
        EXPECT_EQ(frame->labelWindow()->CloseWindow(), c.closes);
        EXPECT_EQ(hooks.DialogsExecuted(), shown);
        EXPECT_EQ(std::filesystem::exists(file), c.saveAs);
        EXPECT_EQ(session->state.labelOpen, c.labelOpenAfter);
        // A closed window clears modified; a kept one leaves the label changed.
        EXPECT_EQ(session->state.modified, !c.closes);
        EXPECT_EQ(session->label.widthCm, Real6::FromDouble(4.8)); // the record stays
        if (c.closes)
            EXPECT_TRUE(vg::test::WaitFor([&] { return frame->labelWindow() == nullptr; }));
        else
            EXPECT_NE(frame->labelWindow(), nullptr);
        // Two of the cases keep a changed label. Clearing modified before the frame goes means
        // there is nothing left to ask about when the next case starts a new frame.
        session->state.modified = false;
        frame.reset();
    }
}

// Yes is answered, but the save is then abandoned in the file dialog. New must stop before
// dialog_3 and keep the old window and its lines, or the changes would be lost.
TEST_F(ShellTest, NewStopsWhenTheAskedForSaveIsAbandoned)
{
    StartFrame();
    NewLabel();
    session->label.lineCount = 2;
    LabelWindow* window = frame->labelWindow();
    hooks.ClearLog();
    AnswerNextDialog(6);
    AnswerNextDialog(Dialog::IdCancel); // the file dialog of Save as
    vg::test::ChooseMenuItem(*frame, 101);
    EXPECT_EQ(hooks.DialogsExecuted(), (std::vector<std::string>{"dialog_2", "32520"}));
    EXPECT_EQ(frame->labelWindow(), window);
    EXPECT_EQ(session->label.lineCount, 2);
    EXPECT_TRUE(session->state.modified);
}

// Tries two ways out in turn, command 108 and Alt+F4. Cancel on the first leaves frame and label
// window as they were; No on the second lets the frame end, which the callback reports.
TEST_F(ShellTest, ExitAsksForChangedLabelAndCancelKeepsRunning)
{
    bool ended = false;
    StartFrame();
    frame->SetOnDestroyed([&] { ended = true; });
    NewLabel();

    AnswerNextDialog(2);
    frame->Command(108);
    EXPECT_TRUE(frame->IsVisible());
    EXPECT_NE(frame->labelWindow(), nullptr);
    EXPECT_FALSE(ended);

    AnswerNextDialog(7);
    vg::test::PressKeys(*frame, "Alt+F4");
    EXPECT_TRUE(vg::test::WaitFor([&] { return ended; }));
    EXPECT_FALSE(frame->IsVisible());
    // Ending the frame also sends the help system a quit request, and it has to be the last one
    // recorded.
    ASSERT_FALSE(hooks.HelpRequests().empty());
    EXPECT_EQ(hooks.HelpRequests().back().kind, HelpRecord::Kind::Quit);
    EXPECT_EQ(hooks.HelpRequests().back().file, "muster.hlp");
}

TEST_F(ShellTest, HelpCommandsReachTheHelpFile)
{
    StartFrame();
    vg::test::ChooseMenuItem(*frame, 901);
    vg::test::ChooseMenuItem(*frame, 902);
    vg::test::PressKeys(*frame, "F1");
    vg::test::ChooseMenuItem(*frame, 903);
    // Requests are recorded in the order of the calls above: 901 and F1 both ask for the index,
    // while 902 and 903 ask for contexts 44 and 47.
    const auto& help = hooks.HelpRequests();
    ASSERT_EQ(help.size(), 4u);
    EXPECT_EQ(help[0].kind, HelpRecord::Kind::Index);
    EXPECT_EQ(help[0].file, "vgnr.hlp");
    EXPECT_EQ(help[1].kind, HelpRecord::Kind::Context);
    EXPECT_EQ(help[1].context, 44);
    EXPECT_EQ(help[2].kind, HelpRecord::Kind::Index);
    EXPECT_EQ(help[3].context, 47);
}

TEST_F(ShellTest, MenuAndKeysHoldEveryCommandOfTheTable)
{
    StartFrame();
    std::vector<int> table;
    // Both lists are sorted but keep duplicates, so the comparison fails for an id missing from
    // the menu, for an extra one and for one that occurs twice on one side only.
    for (const CommandEntry& e : commandTable)
        table.push_back(e.id);
    std::vector<int> menu = frame->CommandIds();
    std::sort(menu.begin(), menu.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(menu, table);

    const std::pair<const char*, int> keys[] = {{"F1", 901},     {"F2", 103},    {"F3", 102},
                                                {"F4", 201},     {"F5", 601},    {"Ctrl+K", 202},
                                                {"Ctrl+E", 203}, {"Alt+F4", 108}};
    // The key assignment and the key shown after the tab in the menu text are checked separately,
    // so a changed key has to be changed in both places, as with Ctrl+E for 203.
    for (const auto& [key, id] : keys)
        EXPECT_EQ(frame->AcceleratorCommand(key), id) << key;
    EXPECT_EQ(frame->CommandText(101), "&Neue Etikette...");
    EXPECT_EQ(frame->CommandText(203), "E&tikette einfügen\tCtrl+E");
}

TEST_F(ShellTest, WindowCommandsDoNothingWithoutLabelWindow)
{
    StartFrame();
    session->label.widthCm = Real6::FromDouble(17); // would give the preview's size message
    // Goes by the target in the table, so a window command added later is covered without touching
    // this test.
    for (const CommandEntry& e : commandTable)
        if (e.target == CommandTarget::Window)
            frame->Command(e.id);
    EXPECT_TRUE(hooks.MessageBoxes().empty());
    EXPECT_TRUE(hooks.DialogsExecuted().empty());
}

TEST_F(ShellTest, KeyInEmptyFrameBeepsAndDoesNothingElse)
{
    StartFrame();
    vg::test::PressKeys(*frame, "A");
    // The key is neither passed on nor dropped silently: one beep is its only effect.
    EXPECT_EQ(hooks.Beeps(), 1);
    EXPECT_TRUE(hooks.DialogsExecuted().empty());
    EXPECT_EQ(frame->labelWindow(), nullptr);
}

TEST_F(ShellTest, PopupMenuOffersWindowCommandsAndRoutesThemToTheWindow)
{
    StartFrame();
    NewLabel();
    LabelWindow* window = frame->labelWindow();
    std::vector<int> ids;
    std::vector<MenuItem::Kind> kinds;
    // ids leaves the separators out while kinds keeps them, so together the two lists fix the
    // order of the commands and where the groups divide.
    for (const MenuItem& item : window->PopupMenu().Items()) {
        kinds.push_back(item.kind);
        if (item.kind == MenuItem::Kind::Command)
            ids.push_back(item.id);
    }
    EXPECT_EQ(ids, (std::vector<int>{201, 301, 309, 204, 107, 105}));
    using K = MenuItem::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Command, K::Separator, K::Command, K::Command, K::Separator,
                                     K::Command, K::Separator, K::Command, K::Command}));

    // A 17 cm label is too wide for the preview: the window answers with the size message.
    session->label.widthCm = Real6::FromDouble(17);
    // Both answers are queued first because popup menu, command and message box all follow from
    // the one click. AllAnswersUsed at the end shows that the popup did open and that 107 was
    // chosen from it.
    hooks.AnswerPopupMenu(107);
    hooks.AnswerMessageBox(IDOK);
    vg::test::MouseClick(*window, 200, 100, true);
    ASSERT_EQ(hooks.MessageBoxes().size(), 1u);
    EXPECT_EQ(hooks.MessageBoxes()[0].caption, "Etiketten Vorschau");
    EXPECT_EQ(hooks.MessageBoxes()[0].text, "Es werden nur Etiketten mit einer max. Breite von 16 "
                                            "cm und einer max. Länge von 9 cm angezeigt.");
    EXPECT_TRUE(hooks.AllAnswersUsed());
}

TEST_F(ShellTest, LabelWindowScrollsByUnitsOfTwentyPixels)
{
    StartFrame();
    NewLabel();
    LabelWindow* window = frame->labelWindow();
    window->ScrollTo(0, 1);
    EXPECT_EQ(window->ScrollPosY(), 1);
    // 100 lies beyond the scroll range and has to be limited, to at most 25.
    window->ScrollTo(0, 100);
    EXPECT_LE(window->ScrollPosY(), 25);
}

} // namespace

// Follows a picture from disk to the session: a label file naming it is opened as start file, its
// window is reopened, then New replaces the label. The test stands after the unnamed namespace but
// can still use ShellTest and the vg names, as the using lines in there also reach the rest of the
// file.
TEST_F(ShellTest, LabelWindowShowsThePictureOfTheLabelAndKeepsItForTheSameLabel)
{
    // A 2 x 1 picture, 24 bits, bottom-up: one red and one blue pixel in one padded row.
    std::vector<std::uint8_t> bmp(54 + 8, 0);
    // BMP numbers are little-endian, so the lowest byte goes first: the file size 62 becomes 62,
    // 0, 0, 0.
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    // Pixels start at 54, after 14 bytes of file header and 40 of info header. Width and height
    // follow at 18 and 22, where a positive height means bottom-up, and the bits per pixel at 28.
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 1);
    bmp[26] = 1;
    bmp[28] = 24;
    // Pixels are stored as blue, green, red, so 0, 0, 255 is the red one. Rows end on a multiple
    // of four bytes, so these six are followed by two that keep their initial zero.
    const std::uint8_t row[6] = {0, 0, 255, 255, 0, 0};
    std::copy(row, row + 6, bmp.begin() + 54);
    vg::test::WriteAll(folder.path() / "Bild.BMP", bmp);

    LabelDocument label;
    label.widthCm = Real6::FromDouble(5);
    label.lengthCm = Real6::FromDouble(3);
    label.bitmap.present = true;
    label.bitmap.position = 1;
    label.bitmap.fileName.Assign("bild.bmp"); // stored lower case, found all the same
    // Write returns an error text, which is empty on success.
    ASSERT_EQ(LabelFile::Write(folder.path() / "bild.efw", label), "");

    // Both fields have to be set before StartFrame, since the label is opened during the start.
    session->openFileAtStart = true;
    session->startFileName = (folder.path() / "bild.efw").string();
    StartFrame();
    ASSERT_NE(frame->labelWindow(), nullptr);
    ASSERT_FALSE(session->picture.IsNull());
    EXPECT_EQ(session->picture.Width(), 2);
    EXPECT_EQ(session->picture.Pixel(0, 0), RgbColour(255, 0, 0));

    // Reopening the window for the same label keeps the picture it has; New drops it.
    const Bitmap loaded = session->picture;
    frame->OpenLabelWindow();
    // Asks for shared pixels, not equal ones: reading the file again would give the same picture
    // in storage of its own and fail here.
    EXPECT_TRUE(session->picture.SharesPixelsWith(loaded));
    NewLabel();
    EXPECT_TRUE(session->picture.IsNull());
}
