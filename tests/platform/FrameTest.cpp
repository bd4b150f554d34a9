// The main frame built from "Menu_1" and "Tasten": every command of the menu, its states,
// accelerators, the beeping MDI client, command routing to the child, pop-ups and closing.
#include "platform/AcceleratorTable.h"
#include "platform/DeviceContext.h"
#include "platform/MdiChild.h"
#include "platform/MdiFrame.h"
#include "platform/Menu.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <map>

namespace vg {
namespace {

// Runs the menu, the main frame and its child window through recording subclasses, so that a test
// can compare the commands that arrived with those it sent. One table of numbers, texts and
// pop-ups is the reference for the menu and frame tests. A command from the menu, a key or
// Command() is offered to the active child first; what the child declines ends in the frame's
// list. The fixture owns the session, the frame and the two values its children refer to, so a
// test changes a child's answer by writing childMayClose.
class RecordingFrame : public MdiFrame {
public:
    RecordingFrame() : MdiFrame("Vignora 1.5", "Menu_1", "Tasten") {}
    std::vector<int> commands;
    bool allowClose = true;

protected:
    void OnCommand(int id) override { commands.push_back(id); }
    // A false flag refuses without asking the base class. With true, MdiFrame::CanClose() still
    // decides, so the flag can forbid a close but not force one.
    bool CanClose() override { return allowClose && MdiFrame::CanClose(); }
};

class RecordingChild : public MdiChild {
public:
    // Keeps references to the caller's list and flag, not copies: a later write to the flag
    // changes what CanClose() answers for a child that already exists.
    RecordingChild(MdiFrame& frame, std::vector<int>& taken, bool& allowClose)
        : MdiChild(frame, "*.efw"), taken_(taken), allowClose_(allowClose)
    {
        // The 20 is the height of one vertical scroll step; the scrolling test counts on it when
        // it expects an offset of 60 after three steps.
        SetScroller(0, 20, 0, 25);
    }
    // The answer decides the route: true ends the command here, false passes it on to the frame.
    // The range includes 200 and excludes 300, so 201 is recorded here while 101 and 301 go on.
    bool OnCommand(int id) override
    {
        if (id < 200 || id >= 300)
            return false;
        taken_.push_back(id);
        return true;
    }
    int paints = 0;
    Point origin;

protected:
    bool CanClose() override { return allowClose_; }
    void Paint(DeviceContext& dc) override
    {
        ++paints;
        // SetViewportOrg() returns the origin that was in force before the call, so setting 0, 0
        // is the way to read the offset that scrolling had put there.
        origin = dc.SetViewportOrg(0, 0);
    }
    void OnMouseDown(MouseButton button, int x, int y) override
    {
        // The choice is not handled here: the chosen number comes back through OnCommand(), which
        // is how 204 gets into taken_.
        if (button == MouseButton::Right)
            TrackPopupMenu(*Menu::Load("LabelWindowPopup"), x, y);
    }

private:
    std::vector<int>& taken_;
    bool& allowClose_;
};

// The command table of the program: number, menu text and pop-up.
const std::map<int, std::pair<std::string, std::string>>& CommandTable()
{
    // Built on the first call and shared afterwards. The map is walked by number, not in menu
    // order, so it says nothing about the order of the items. The second text names the innermost
    // pop-up: 302 belongs to "&Variabeln", which is not a title of the menu bar.
    static const std::map<int, std::pair<std::string, std::string>> table = {
        {101, {"&Neue Etikette...", "&Etiketten"}},
        {102, {"Etikette &laden...\tF3", "&Etiketten"}},
        {103, {"Etikette &speichern\tF2", "&Etiketten"}},
        {104, {"Etikette speichern &unter...", "&Etiketten"}},
        {107, {"Etiketten &Vorschau...", "&Etiketten"}},
        {105, {"Etiketten &drucken...", "&Etiketten"}},
        {108, {"&Beenden\tAlt+F4", "&Etiketten"}},
        {201, {"&Eingeben...\tF4", "&Bearbeiten"}},
        {301, {"&Schrift / Farben...", "&Bearbeiten"}},
        {309, {"&Ausrichten...", "&Bearbeiten"}},
        {204, {"&Format ändern...", "&Bearbeiten"}},
        {202, {"Etikette &kopieren\tCtrl+K", "&Bearbeiten"}},
        {203, {"E&tikette einfügen\tCtrl+E", "&Bearbeiten"}},
        {302, {"Variabel &1 ...", "&Variabeln"}},
        {303, {"Variabel &2 ...", "&Variabeln"}},
        {305, {"Variabel &3 ...", "&Variabeln"}},
        {306, {"Nummer &1...", "&Nummern"}},
        {307, {"Nummer &2 ...", "&Nummern"}},
        {308, {"Nummer &3 ...", "&Nummern"}},
        {609, {"&Datum...", "&Optionen"}},
        {401, {"&Bitmap...", "&Optionen"}},
        {310, {"D&ateinamen...", "&Optionen"}},
        {304, {"Etiketten &Info...", "&Optionen"}},
        {608, {"&Einstellungen...", "&Optionen"}},
        {601, {"&Laden...\tF5", "&Datenbank"}},
        {604, {"&Struktur...", "&Datenbank"}},
        {603, {"&Record anzeigen...", "&Datenbank"}},
        {602, {"Record s&uchen...", "&Datenbank"}},
        {605, {"&Druck Optionen...", "&Datenbank"}},
        {901, {"Inde&x\tF1", "&Hilfe"}},
        {902, {"&Hilfe verwenden", "&Hilfe"}},
        {903, {"&Beispiele", "&Hilfe"}},
        {999, {"&Info über Vignora...", "&Hilfe"}},
    };
    return table;
}

// Walks the tree depth first and fills two views of it: where maps a command to its innermost
// pop-up, flat lists everything in menu order. A pop-up "&A" with 1, a separator and 2 gives
// "[&A", "1", "-", "2", "]". Both are added to and not cleared, so callers pass them in empty.
void CollectPopups(const std::vector<MenuItem>& items, const std::string& popup,
                   std::map<int, std::string>& where, std::vector<std::string>& flat)
{
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Popup) {
            flat.push_back("[" + item.text);
            CollectPopups(item.items, item.text, where, flat);
            // The closing mark stands between the last item inside and whatever comes after the
            // pop-up, so a separator behind a nested pop-up is not taken for one that follows its
            // last command.
            flat.push_back("]");
        } else if (item.kind == MenuItem::Kind::Separator) {
            flat.push_back("-");
        } else {
            where[item.id] = popup;
            flat.push_back(std::to_string(item.id));
        }
    }
}

TEST(MenuResourceTest, MainMenuHoldsEveryCommandInItsPopupWithItsSeparators)
{
    std::optional<Menu> menu = Menu::Load("Menu_1");
    ASSERT_TRUE(menu);
    std::vector<std::string> titles;
    for (const MenuItem& item : menu->Items())
        titles.push_back(item.text);
    EXPECT_EQ(titles, (std::vector<std::string>{"&Etiketten", "&Bearbeiten", "&Optionen",
                                                "&Datenbank", "&Hilfe"}));
    std::map<int, std::string> where;
    std::vector<std::string> flat;
    CollectPopups(menu->Items(), "", where, flat);
    // Equal counts together with a successful lookup of each table entry mean that the menu has no
    // command beyond the table.
    EXPECT_EQ(menu->CommandIds().size(), CommandTable().size());
    for (const auto& [id, entry] : CommandTable()) {
        const MenuItem* item = menu->Find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->text, entry.first) << id;
        // For a number that was not collected, operator[] gives an empty text, which equals no
        // pop-up of the table, so a gap shows as a failure.
        EXPECT_EQ(where[id], entry.second) << id;
    }
    // Separators follow 104, 105, 201, 309, 204 and 608 and precede 999.
    for (int id : {104, 105, 201, 309, 204, 608}) {
        auto at = std::find(flat.begin(), flat.end(), std::to_string(id));
        // The loop above has found each of these numbers in the menu, so at points to an item. The
        // assertion keeps the next line from reading beyond the list if that item is the last.
        ASSERT_NE(at + 1, flat.end());
        EXPECT_EQ(*(at + 1), "-") << id;
    }
    auto info = std::find(flat.begin(), flat.end(), "999");
    EXPECT_EQ(*(info - 1), "-");
    // Six separators follow the listed numbers and a seventh precedes 999, so a total of 7 leaves
    // none in any other place.
    EXPECT_EQ(std::count(flat.begin(), flat.end(), "-"), 7);

    std::optional<Menu> popup = Menu::Load("LabelWindowPopup");
    ASSERT_TRUE(popup);
    // Compared as a sequence, so the order of the pop-up's items counts too.
    EXPECT_EQ(popup->CommandIds(), (std::vector<int>{201, 301, 309, 204, 107, 105}));
}

TEST(MenuResourceTest, MalformedMenusAndKeysAreRefused)
{
    std::string error;
    // The four refused texts are a pop-up without its END, a number that is not one, an END that
    // closes nothing, and a text without its closing quote.
    EXPECT_FALSE(Menu::Parse("POPUP \"&A\"\nITEM 1 \"x\"\n", &error));
    EXPECT_NE(error.find("END"), std::string::npos);
    EXPECT_FALSE(Menu::Parse("ITEM x \"a\"\n"));
    EXPECT_FALSE(Menu::Parse("END\n"));
    EXPECT_FALSE(Menu::Parse("ITEM 5 \"open\n"));
    // C++ has already turned the doubled backslashes into single ones, so the parser itself must
    // make the tab and the quotes. The comment line and the empty line must be skipped.
    std::optional<Menu> ok = Menu::Parse("# note\n\nITEM 7 \"Tab\\there \\\"q\\\"\"\n");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Find(7)->text, "Tab\there \"q\"");
    // One field too few and one too many: a line is a key and a single number.
    EXPECT_FALSE(AcceleratorTable::Parse("F1\n"));
    EXPECT_FALSE(AcceleratorTable::Parse("F1 2 3\n"));
}

TEST(MenuResourceTest, AcceleratorTableMapsKeysToCommands)
{
    std::optional<AcceleratorTable> keys = AcceleratorTable::Load("Tasten");
    ASSERT_TRUE(keys);
    const std::vector<std::pair<std::string, int>> expected = {
        {"F1", 901}, {"F2", 103},     {"F3", 102},     {"F4", 201},
        {"F5", 601}, {"Ctrl+K", 202}, {"Ctrl+E", 203}, {"Alt+F4", 108}};
    EXPECT_EQ(keys->Entries().size(), expected.size());
    for (const auto& [k, id] : expected)
        EXPECT_EQ(keys->CommandFor(k), id) << k;
    // Key names match whatever their case, while the modifier counts: K is not Ctrl+K. The answer
    // 0 means that the key has no command.
    EXPECT_EQ(keys->CommandFor("ctrl+k"), 202);
    EXPECT_EQ(keys->CommandFor("F6"), 0);
    EXPECT_EQ(keys->CommandFor("K"), 0);
}

class FrameTest : public ::testing::Test {
protected:
    // Declared first, so the session exists before the frame is built and is still there when the
    // frame is destroyed.
    TestSession session;
    RecordingFrame frame;
    std::vector<int> childTaken;
    bool childMayClose = true;

    // The frame takes ownership and returns a reference to the base class; the cast back relies on
    // that reference being the object just handed in.
    RecordingChild& AddChild()
    {
        auto& child = static_cast<RecordingChild&>(
            frame.AddChild(std::make_unique<RecordingChild>(frame, childTaken, childMayClose)));
        child.ShowMaximized();
        return child;
    }
};

TEST_F(FrameTest, EnableAndCheckCommandsFollowTheMenuAndTellTheListener)
{
    frame.CenterOnScreen(600, 450);
    frame.Show();
    EXPECT_EQ(frame.Title(), "Vignora 1.5");
    EXPECT_EQ(frame.CommandIds().size(), CommandTable().size());
    std::vector<std::pair<int, bool>> told;
    frame.SetCommandStateListener([&](int id, bool on) { told.emplace_back(id, on); });
    for (const auto& [id, entry] : CommandTable()) {
        EXPECT_TRUE(frame.IsCommandEnabled(id)) << id;
        EXPECT_EQ(frame.CommandText(id), entry.first);
    }
    frame.EnableCommand(103, false);
    frame.EnableCommand(950, false); // a button without a menu item
    frame.CheckCommand(302, true);
    EXPECT_FALSE(frame.IsCommandEnabled(103));
    EXPECT_FALSE(frame.IsCommandEnabled(950));
    // HasCommand() asks for a menu item, IsCommandEnabled() for the state kept under the number,
    // so 950 can be disabled without being in the menu.
    EXPECT_FALSE(frame.HasCommand(950));
    EXPECT_TRUE(frame.IsCommandChecked(302));
    EXPECT_FALSE(frame.IsCommandChecked(303));
    // Checking 302 is missing here because the listener hears of enabling and disabling, not of
    // check marks.
    EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{103, false}, {950, false}}));

    test::ChooseMenuItem(frame, 103); // greyed: nothing
    test::ChooseMenuItem(frame, 102);
    frame.EnableCommand(103, true);
    test::ChooseMenuItem(frame, 103);
    frame.CheckCommand(302, false);
    EXPECT_FALSE(frame.IsCommandChecked(302));
    EXPECT_EQ(frame.commands, (std::vector<int>{102, 103}));
}

TEST_F(FrameTest, AcceleratorsRunTheirCommandsAndOtherKeysBeepInTheClient)
{
    frame.Show();
    for (const char* keys : {"F1", "F2", "F3", "F4", "F5", "Ctrl+K", "Ctrl+E", "Alt+F4"})
        test::PressKeys(frame, keys);
    EXPECT_EQ(frame.commands, (std::vector<int>{901, 103, 102, 201, 601, 202, 203, 108}));
    EXPECT_EQ(session.Beeps(), 0);
    EXPECT_EQ(frame.AcceleratorCommand("Ctrl+K"), 202);

    // A greyed command does not run from its key either.
    frame.commands.clear();
    frame.EnableCommand(102, false);
    test::PressKeys(frame, "F3");
    EXPECT_TRUE(frame.commands.empty());
    // The key of a greyed command does nothing and stays silent; the beeps below are for keys that
    // have no command at all.
    EXPECT_EQ(session.Beeps(), 0);

    test::PressKeys(frame, "A");
    test::PressKeys(frame, "F9");
    EXPECT_EQ(session.Beeps(), 2);
    EXPECT_TRUE(frame.commands.empty());
}

TEST_F(FrameTest, CommandsReachTheChildFirstAndKeysInTheChildDoNotBeep)
{
    frame.Show();
    RecordingChild& child = AddChild();
    EXPECT_EQ(frame.ActiveChild(), &child);
    // 201 lies in the child's range and 101 does not. F4 stands for 201 as well, which shows that
    // a key takes the same route as a direct command.
    frame.Command(201);
    frame.Command(101);
    test::PressKeys(frame, "F4");
    test::PressKeys(frame, "X");
    EXPECT_EQ(childTaken, (std::vector<int>{201, 201}));
    EXPECT_EQ(frame.commands, std::vector<int>{101});
    EXPECT_EQ(session.Beeps(), 0);
}

TEST_F(FrameTest, RightClickPopupCommandGoesToTheChild)
{
    frame.Show();
    RecordingChild& child = AddChild();
    // Answers are used up in the order they are queued: the first click chooses 204, the second
    // gets 0, which chooses nothing. Two clicks therefore leave one recorded number.
    session.AnswerPopupMenu(204);
    session.AnswerPopupMenu(0);
    test::MouseClick(child, 50, 60, true);
    test::MouseClick(child, 50, 60, true);
    EXPECT_EQ(childTaken, std::vector<int>{204});
    EXPECT_TRUE(session.AllAnswersUsed());
    EXPECT_TRUE(session.Failures().empty());
}

TEST_F(FrameTest, ChildPaintsInScrolledCoordinates)
{
    frame.CenterOnScreen(600, 450);
    frame.Show();
    RecordingChild& child = AddChild();
    int w = 0, h = 0;
    // Grabbing the child makes it paint, and only painting updates paints and origin, so both are
    // read after it and a second grab follows the scrolling.
    test::Grab(child, w, h);
    EXPECT_GT(child.paints, 0);
    EXPECT_EQ(child.origin, (Point{0, 0}));
    child.ScrollTo(0, 3);
    EXPECT_EQ(child.ScrollPosY(), 3);
    test::Grab(child, w, h);
    // Three steps of 20 units are 60; the sign is negative because the contents move up as the
    // position grows.
    EXPECT_EQ(child.origin, (Point{0, -60}));
}

TEST_F(FrameTest, ClosingAsksTheChildAndTheFrame)
{
    frame.Show();
    AddChild();
    childMayClose = false;
    // One refusal is enough: the frame would agree here, yet it stays visible and keeps its child.
    // The next block turns the roles round.
    EXPECT_FALSE(frame.CloseWindow());
    EXPECT_TRUE(frame.IsVisible());
    EXPECT_EQ(frame.Children().size(), 1u);

    childMayClose = true;
    frame.allowClose = false;
    EXPECT_FALSE(frame.CloseWindow());
    EXPECT_TRUE(frame.IsVisible());

    frame.allowClose = true;
    EXPECT_TRUE(frame.CloseChildren());
    // The frame forgets the child at once, although the object itself lives on until events are
    // processed.
    EXPECT_EQ(frame.ActiveChild(), nullptr);
    EXPECT_TRUE(frame.Children().empty());
    QApplication::processEvents(); // the closed child is destroyed
    EXPECT_TRUE(frame.CloseWindow());
    EXPECT_FALSE(frame.IsVisible());
}

} // namespace
} // namespace vg
