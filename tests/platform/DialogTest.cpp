// Dialogs from templates: control numbers, notifications for the user's actions only, lists,
// edits with limits, radio groups, owner-drawn items, OK / Cancel / Help and nested dialogs.
#include "platform/Dialog.h"
#include "platform/DeviceContext.h"
#include "platform/MessageBox.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vg {
namespace {

using Event = std::pair<int, Notification>;

// Logs each notification that reaches OnCommand as a pair of control number and code, which the
// tests compare in order. The public members are switches for the tests: allowOk is the answer of
// CanClose, and onButton113 runs inside the notification itself, so a test can open further
// dialogs from there.
class ControlsDialog : public Dialog {
public:
    explicit ControlsDialog(Window* owner = nullptr) : Dialog(owner, "test_controls") {}

    std::vector<Event> events;
    bool allowOk = true;
    // Counts the runs of SetupWindow; opening a dialog must give exactly one.
    int setups = 0;
    std::function<void()> onButton113;

protected:
    void SetupWindow() override
    {
        ++setups;
        // All three lists get the same texts, and the item data tells the lists apart: 10, 20 or
        // 30.
        for (const char* text : {"Eins", "Zwei", "Drei"}) {
            AddItem(107, text, 10);
            AddItem(108, text, 20);
            AddItem(109, text, 30);
        }
        // Later tests rely on these selections, for instance when they choose the item that is
        // already selected. They must not show up in the event log either.
        SetSelectedIndex(107, 1);
        SetSelectedIndex(109, 0);
    }
    void OnCommand(int ctl, Notification code) override
    {
        // Logged before the callback runs, so the click is already in the list while a nested
        // dialog is open.
        events.emplace_back(ctl, code);
        if (ctl == 113 && code == Notification::Clicked && onButton113)
            onButton113();
    }
    bool CanClose() override { return allowOk; }
};

class DialogTest : public ::testing::Test {
protected:
    TestSession session;
};

TEST_F(DialogTest, EveryNumberOfTheTemplateIsResolvedToItsControl)
{
    ControlsDialog dialog;
    ASSERT_TRUE(dialog.IsLoaded());
    // The comparison includes the order: the numbers come back ascending, whatever their place in
    // the template.
    EXPECT_EQ(dialog.ControlIds(), (std::vector<int>{1, 2, 101, 102, 103, 104, 105, 106, 107, 108,
                                                     109, 110, 111, 112, 113, 114, 115, 998}));
    EXPECT_EQ(dialog.ControlClass(101), "QLineEdit");
    EXPECT_EQ(dialog.ControlClass(109), "QComboBox");
    EXPECT_EQ(dialog.ControlClass(107), "QListWidget");
    EXPECT_FALSE(dialog.HasControl(500));
    EXPECT_EQ(dialog.Title(), "Test Steuerelemente");
    // A static text shows "<<" placeholders as they are, not as markup.
    EXPECT_EQ(dialog.GetText(112), "Anzahl: <<Name>>");
    // Numbers without a control are ignored.
    dialog.SetText(500, "x");
    EXPECT_EQ(dialog.GetText(500), "");
}

TEST_F(DialogTest, MissingTemplateGivesAnEmptyDialog)
{
    Dialog dialog(nullptr, "no_such_dialog");
    // A template that cannot be found raises no error here; IsLoaded is the way to tell.
    EXPECT_FALSE(dialog.IsLoaded());
    EXPECT_TRUE(dialog.ControlIds().empty());
}

TEST_F(DialogTest, ChangesMadeByCodeNotifyNothing)
{
    ControlsDialog dialog;
    test::Open(dialog);
    dialog.SetText(101, "Text");
    dialog.SetText(102, "Zeile 1\nZeile 2");
    dialog.SetText(115, "frei");
    dialog.SetCheck(103, true);
    dialog.CheckRadioButton(104, 106, 105);
    dialog.SetSelectedIndex(107, 2);
    dialog.SetSelectedIndex(109, 2);
    dialog.SetItemSelected(108, 0, true);
    dialog.AddItem(107, "Vier");
    // Item 2 was selected and the item before it goes, so the selection follows its item to index
    // 1, again without a notification.
    dialog.DeleteItem(109, 0);
    dialog.FocusControl(101);
    dialog.FocusControl(107);
    EXPECT_TRUE(dialog.events.empty());
    EXPECT_EQ(dialog.GetText(102), "Zeile 1\nZeile 2");
    EXPECT_EQ(dialog.SelectedIndex(107), 2);
    EXPECT_EQ(dialog.SelectedIndex(109), 1);
    EXPECT_TRUE(dialog.IsChecked(105));
    EXPECT_FALSE(dialog.IsChecked(104));
}

TEST_F(DialogTest, UserActionsNotifyWithTheirCode)
{
    ControlsDialog dialog;
    test::Open(dialog);
    struct Case {
        std::function<void()> act;
        std::vector<Event> expected;
    };
    // The cases run in this order on one dialog and build on each other's state; only the event
    // log is emptied in between. Typing "ab" notifies once per character, and a double click
    // reports the selection before the double click itself.
    std::vector<Case> cases = {
        {[&] { test::Click(dialog, 113); }, {{113, Notification::Clicked}}},
        {[&] { test::Click(dialog, 103); }, {{103, Notification::Clicked}}},
        {[&] { test::Click(dialog, 106); }, {{106, Notification::Clicked}}},
        {[&] { test::Type(dialog, 101, "ab"); },
         {{101, Notification::Change}, {101, Notification::Change}}},
        {[&] { test::Type(dialog, 102, "x"); }, {{102, Notification::Change}}},
        {[&] { test::Type(dialog, 115, "y"); }, {{115, Notification::Change}}},
        {[&] { test::ChooseItem(dialog, 107, 0); }, {{107, Notification::SelChange}}},
        {[&] { test::ChooseItem(dialog, 109, 2); }, {{109, Notification::SelChange}}},
        {[&] { test::DoubleClickItem(dialog, 107, 2); },
         {{107, Notification::SelChange}, {107, Notification::DoubleClick}}},
        {[&] { test::ToggleItem(dialog, 108, 1); }, {{108, Notification::SelChange}}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        dialog.events.clear();
        cases[i].act();
        EXPECT_EQ(dialog.events, cases[i].expected) << "case " << i;
    }
    EXPECT_EQ(dialog.GetText(101), "ab");
    EXPECT_TRUE(dialog.IsChecked(103));
    EXPECT_TRUE(dialog.IsChecked(106));
    EXPECT_EQ(dialog.SelectedIndex(109), 2);
    // The double click came after the choice of item 0, so its item 2 is what remains.
    EXPECT_EQ(dialog.SelectedIndex(107), 2);
    EXPECT_EQ(dialog.SelectedIndexes(108), std::vector<int>{1});
}

TEST_F(DialogTest, ChoosingTheItemAlreadySelectedNotifiesAgain)
{
    ControlsDialog dialog;
    test::Open(dialog);
    // The index does not change here, so a notification tied only to changes of the selection
    // would be missing.
    test::ChooseItem(dialog, 107, 1); // selected by SetupWindow
    test::ChooseItem(dialog, 109, 0);
    EXPECT_EQ(dialog.events,
              (std::vector<Event>{{107, Notification::SelChange}, {109, Notification::SelChange}}));
}

TEST_F(DialogTest, DisabledControlsTakeNoUserAction)
{
    ControlsDialog dialog;
    test::Open(dialog);
    // One edit, one list and one button, as each takes user input in a different way.
    for (int ctl : {101, 107, 113})
        dialog.EnableControl(ctl, false);
    test::Type(dialog, 101, "a");
    test::ChooseItem(dialog, 107, 0);
    test::Click(dialog, 113);
    EXPECT_TRUE(dialog.events.empty());
    EXPECT_FALSE(dialog.IsControlEnabled(113));
}

TEST_F(DialogTest, EditTakesAtMostItsMaximumLengthAndBeepsAtTheRest)
{
    ControlsDialog dialog;
    test::Open(dialog);
    dialog.SetMaxLength(101, 4);
    dialog.SetMaxLength(102, 3);
    // Six characters into a limit of 4 give two beeps, and four into a limit of 3 give one, hence
    // 3 in all.
    test::Type(dialog, 101, "10.500");
    test::Type(dialog, 102, "abcd");
    EXPECT_EQ(dialog.GetText(101), "10.5");
    EXPECT_EQ(dialog.GetText(102), "abc");
    EXPECT_EQ(session.Beeps(), 3);
    // The limit also holds for text set by code, which is cut after the fourth character.
    dialog.SetText(101, "123456");
    EXPECT_EQ(dialog.GetText(101), "1234");
}

TEST_F(DialogTest, FilterRefusesCharactersItDoesNotAccept)
{
    ControlsDialog dialog;
    test::Open(dialog);
    // Stands for the code page check: the Euro sign passes, the Cyrillic letter does not.
    auto accept = [](const std::string& text) {
        return text.find("\xD0\x96") == std::string::npos;
    };
    dialog.SetTextFilter(101, accept);
    dialog.SetTextFilter(102, accept);
    // A refused character is dropped by itself and typing goes on: the letters after it still
    // arrive. One refusal in each edit makes two beeps.
    test::Type(dialog, 101, "a\xE2\x82\xAC\xD0\x96z");
    test::Type(dialog, 102, "\xD0\x96q");
    EXPECT_EQ(dialog.GetText(101), "a\xE2\x82\xAC"
                                   "z");
    EXPECT_EQ(dialog.GetText(102), "q");
    EXPECT_EQ(session.Beeps(), 2);
}

TEST_F(DialogTest, RadioGroupCanShowNoneChecked)
{
    ControlsDialog dialog;
    test::Open(dialog);
    dialog.CheckRadioButton(104, 106, 104);
    // 0 is not a number of the group, so no button matches and all three end up unchecked.
    dialog.CheckRadioButton(104, 106, 0);
    for (int ctl : {104, 105, 106})
        EXPECT_FALSE(dialog.IsChecked(ctl)) << ctl;
    // The group stays exclusive for the user afterwards.
    test::Click(dialog, 105);
    test::Click(dialog, 106);
    EXPECT_FALSE(dialog.IsChecked(105));
    EXPECT_TRUE(dialog.IsChecked(106));
    dialog.SetCheck(106, false);
    EXPECT_FALSE(dialog.IsChecked(106));
}

TEST_F(DialogTest, ListsKeepTextsDataAndOrder)
{
    ControlsDialog dialog;
    test::Open(dialog);
    for (int ctl : {107, 109}) {
        dialog.ClearItems(ctl);
        EXPECT_EQ(dialog.AddItem(ctl, "b\tzwei", 2), 0);
        // Inserting at 0 moves "b" to index 1, so the next item added at the end gets 2. Both
        // calls return the index of the new item.
        EXPECT_EQ(dialog.InsertItem(ctl, 0, "a\teins", 1), 0);
        EXPECT_EQ(dialog.AddItem(ctl, "c", 3), 2);
        dialog.SetItemText(ctl, 2, "Grösse");
        dialog.SetItemData(ctl, 2, 30);
        EXPECT_EQ(dialog.ItemCount(ctl), 3);
        EXPECT_EQ(dialog.ItemText(ctl, 1), "b\tzwei");
        EXPECT_EQ(dialog.ItemText(ctl, 2), "Grösse");
        EXPECT_EQ(dialog.ItemData(ctl, 0), 1);
        EXPECT_EQ(dialog.ItemData(ctl, 2), 30);
        EXPECT_EQ(dialog.FindItem(ctl, "Grösse"), 2);
        EXPECT_EQ(dialog.FindItem(ctl, "x"), -1);
        dialog.DeleteItem(ctl, 0);
        EXPECT_EQ(dialog.ItemText(ctl, 0), "b\tzwei");
        // -1 means no selection, when setting as well as when reading. Reading the text of an item
        // past the end gives an empty string.
        dialog.SetSelectedIndex(ctl, -1);
        EXPECT_EQ(dialog.SelectedIndex(ctl), -1) << ctl;
        EXPECT_EQ(dialog.ItemText(ctl, 7), "");
    }
    dialog.SetTabStops(107, {40});
    // No check follows: the call only makes sure that texts with tabs can be painted once a stop
    // is set.
    test::PaintControl(dialog, 107);
}

TEST_F(DialogTest, OkEndsOnlyWhenTheDialogAgreesCancelAndHelp)
{
    ControlsDialog dialog;
    dialog.SetHelpContext(35);
    test::Open(dialog);
    // SetupWindow has run by the time the dialog is open, and just once.
    EXPECT_EQ(dialog.setups, 1);
    dialog.allowOk = false;
    test::Click(dialog, Dialog::IdOk);
    EXPECT_TRUE(dialog.IsOpen());
    test::Click(dialog, Dialog::IdHelp);
    ASSERT_EQ(session.HelpRequests().size(), 1u);
    EXPECT_EQ(session.HelpRequests()[0].kind, HelpRecord::Kind::Context);
    EXPECT_EQ(session.HelpRequests()[0].file, "vgnr.hlp");
    EXPECT_EQ(session.HelpRequests()[0].context, 35);
    EXPECT_TRUE(dialog.IsOpen());
    dialog.allowOk = true;
    test::Click(dialog, Dialog::IdOk);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_EQ(dialog.Result(), 1);
    // OK, Cancel and Help never reach OnCommand.
    EXPECT_TRUE(dialog.events.empty());

    // The plus turns each lambda into a plain function pointer; as lambdas the three would have
    // different types and could not share the list.
    for (auto end : {+[](ControlsDialog& d) { test::Click(d, Dialog::IdCancel); },
                     +[](ControlsDialog& d) { test::PressKeys(d, "Escape"); },
                     +[](ControlsDialog& d) { d.CloseWindow(); }}) {
        ControlsDialog other;
        test::Open(other);
        // Cancel, Escape and closing the window must end the dialog with result 2 although
        // CanClose would refuse. Its answer counts for OK only.
        other.allowOk = false;
        end(other);
        EXPECT_FALSE(other.IsOpen());
        EXPECT_EQ(other.Result(), 2);
    }
}

TEST_F(DialogTest, ReturnPressesTheDefaultButton)
{
    ControlsDialog dialog;
    test::Open(dialog);
    EXPECT_EQ(dialog.DefaultButton(), 1);
    dialog.SetDefaultButton(113);
    EXPECT_EQ(dialog.DefaultButton(), 113);
    // Focus set by code notifies nothing, so the single event below can only come from the Return
    // key. The dialog stays open, which shows that OK was not pressed instead.
    dialog.FocusControl(101);
    test::PressKeys(dialog, "Return");
    EXPECT_EQ(dialog.events, (std::vector<Event>{{113, Notification::Clicked}}));
    EXPECT_TRUE(dialog.IsOpen());
}

TEST_F(DialogTest, UserFocusNotifiesButFocusByCodeDoesNot)
{
    ControlsDialog dialog;
    test::Open(dialog);
    dialog.FocusControl(102);
    EXPECT_TRUE(dialog.events.empty());
    test::FocusByUser(dialog, 101);
    EXPECT_EQ(dialog.FocusedControl(), 101);
    // The control losing the focus reports before the one gaining it.
    EXPECT_EQ(dialog.events,
              (std::vector<Event>{{102, Notification::KillFocus}, {101, Notification::SetFocus}}));
}

TEST_F(DialogTest, OwnerDrawnItemsAreDrawnWholeByTheCallbackOnly)
{
    ControlsDialog dialog;
    test::Open(dialog);
    // What the callback was given for one item, copied so that it can be checked after the
    // painting.
    struct Draw {
        int index;
        std::int64_t data;
        Rect rect;
        bool field;
    };
    std::vector<Draw> draws;
    auto draw = [&](const DrawItemInfo& item) {
        draws.push_back({item.index, item.data, item.rect, item.inComboField});
        // Colour by index, so that the picture shows whose drawing it is.
        item.dc.FillRect(item.rect, Colour{0, 0, static_cast<std::uint8_t>(100 + item.index)});
    };
    for (int i = 0; i < 3; ++i)
        dialog.AddItem(111, "", 40 + i);
    // Rows are 19 high, so their tops lie 0, 19 and 38 below the first. Data of 40 and up cannot
    // be mistaken for the index.
    dialog.SetOwnerDraw(111, 19, draw);
    dialog.SetSelectedIndex(111, 1);
    test::PaintControl(dialog, 111);
    ASSERT_EQ(draws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i].index, i);
        EXPECT_EQ(draws[i].data, 40 + i);
        EXPECT_EQ(draws[i].rect.Height(), 19);
        EXPECT_EQ(draws[i].rect.top, draws[0].rect.top + 19 * i);
    }
    // The selected item shows the callback's colour, no highlight over it.
    int width = 0, height = 0;
    std::vector<unsigned> pixels = test::Grab(dialog, width, height);
    Rect where = dialog.ControlRect(111);
    // Item rectangles are relative to their control, so the control's place in the dialog is added
    // to find the pixel in the grabbed picture.
    int x = where.left + draws[1].rect.left + 10;
    int y = where.top + draws[1].rect.top + 9 + 1;
    ASSERT_LT(size_t(y) * width + x, pixels.size());
    // Row 1 is filled with blue 100 + 1. A highlight painted over it would change the value.
    EXPECT_EQ(pixels[size_t(y) * width + x], 101u);

    draws.clear();
    for (int i = 0; i < 2; ++i)
        dialog.AddItem(110, "", 7 + i);
    dialog.SetOwnerDraw(110, 16, draw);
    dialog.SetSelectedIndex(110, 1);
    test::PaintControl(dialog, 110);
    ASSERT_FALSE(draws.empty());
    // A combo box draws its closed field through the same callback. The field comes first and
    // shows the selected item, index 1 with data 7 + 1 = 8.
    EXPECT_TRUE(draws[0].field);
    EXPECT_EQ(draws[0].index, 1);
    EXPECT_EQ(draws[0].data, 8);
    // The rows of the opened list also go through the callback; they are told from the field by
    // the flag and by the height set above.
    bool popupItems = false;
    for (const Draw& d : draws)
        popupItems = popupItems || (!d.field && d.rect.Height() == 16);
    EXPECT_TRUE(popupItems);
}

TEST_F(DialogTest, PaintedControlDrawsThroughItsHandler)
{
    ControlsDialog dialog;
    test::Open(dialog);
    Rect seen;
    dialog.SetPaintHandler(114, [&](DeviceContext& dc, const Rect& client) {
        seen = client;
        dc.FillRect(client, Colour{200, 10, 10});
    });
    int width = 0, height = 0;
    std::vector<unsigned> pixels = test::Grab(dialog, width, height);
    // The handler draws in the control's own coordinates, starting at 0,0, not in those of the
    // dialog.
    EXPECT_EQ(seen, (Rect{0, 0, 150, 60}));
    Rect where = dialog.ControlRect(114);
    // The middle of the 150 by 60 area, 75 across and 30 down, moved by the control's position.
    // 0xC80A0A is the 200, 10, 10 of the fill.
    EXPECT_EQ(pixels[size_t(where.top + 30) * width + where.left + 75], 0xC80A0Au);
}

TEST_F(DialogTest, NestedDialogsAndMessageBoxesAnswerFromTheScript)
{
    ControlsDialog outer;
    int nestedResult = 0;
    int boxAnswer = 0;
    std::string typed;
    outer.onButton113 = [&] {
        ControlsDialog inner(&outer);
        nestedResult = inner.Execute();
        typed = inner.GetText(101);
        boxAnswer = MessageBox(&outer, "Wirklich?", "Info", MB_YESNO | MB_ICONQUESTION);
    };
    // The answers have to be queued before the click: Execute and MessageBox return only when
    // finished, so the test cannot act in between. The script types its text and presses OK inside
    // the nested run.
    session.AnswerDialog([](Dialog& inner) {
        test::Type(inner, 101, "4.80");
        test::Click(inner, Dialog::IdOk);
    });
    session.AnswerMessageBox(IDNO);
    test::Open(outer);
    test::Click(outer, 113);
    EXPECT_EQ(nestedResult, 1);
    EXPECT_EQ(typed, "4.80");
    EXPECT_EQ(boxAnswer, IDNO);
    // Only the inner dialog is listed, as the outer one was opened with test::Open and not through
    // Execute.
    EXPECT_EQ(session.DialogsExecuted(), std::vector<std::string>{"test_controls"});
    EXPECT_TRUE(session.Failures().empty());
    EXPECT_TRUE(session.AllAnswersUsed());

    // Without a script nothing blocks: the dialog answers Cancel and the run says so.
    test::Click(outer, 113);
    EXPECT_EQ(nestedResult, 2);
    EXPECT_EQ(boxAnswer, IDCANCEL);
    // One failure for the dialog and one for the box, since both queues are used up. The box
    // answers IDCANCEL although it offers only Yes and No.
    EXPECT_EQ(session.Failures().size(), 2u);

    // A script that leaves its dialog open is a failure too.
    session.ClearLog();
    session.AnswerDialog([](Dialog&) {});
    session.AnswerMessageBox(IDYES);
    test::Click(outer, 113);
    EXPECT_EQ(nestedResult, 2);
    // The box had its answer this time, so the one failure is the dialog's, which is ended with
    // Cancel. The two failures from before are gone with the cleared log.
    EXPECT_EQ(session.Failures().size(), 1u);
}

} // namespace
} // namespace vg
