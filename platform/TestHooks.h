// Hooks for tests: drive dialogs and frames by control and command numbers as a user would,
// answer message boxes, nested dialogs and pop-up menus from a script, and read a log of the
// boxes, beeps and help requests that were shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vg {

class Dialog;
class MdiChild;
class MdiFrame;
class Window;

struct MessageBoxRecord {
    std::string text; // as given, "\r" breaks and all
    std::string caption;
    unsigned flags = 0;               // the MB_ bits
    std::vector<std::string> buttons; // button texts in order, e.g. "&Ja", "&Nein", "Abbrechen"
    int defaultButton = 0;            // the answer number of the default button
    int answer = 0;                   // what MessageBox returned
};

struct HelpRecord {
    enum class Kind { Index, Context, Quit };
    Kind kind = Kind::Index;
    std::string file;
    int context = 0;
};

// Test mode lasts while a TestSession exists (one at a time). Then message boxes, nested
// Execute() calls and pop-up menus take their answers from the queues below instead of
// waiting for a user; with nothing queued they do not block: the call is logged as a failure
// and answers Cancel (IDCANCEL, 2) or no command (0). The help viewer is not shown.
class TestSession {
public:
    TestSession();
    ~TestSession();
    TestSession(const TestSession&) = delete;
    TestSession& operator=(const TestSession&) = delete;

    static TestSession* Current(); // null outside test mode

    // Answers to come, first in first out.
    static constexpr int PressReturn = -1;  // a box answered with the Return key
    static constexpr int PressEscape = -2;  // a box answered with the Escape key
    void AnswerMessageBox(int buttonOrKey); // IDOK, IDCANCEL, IDYES, IDNO, IDHELP or a key
    // The script gets the nested dialog after its SetupWindow; it sets controls and presses a
    // button. The dialog's result is then returned from Execute(); a dialog the script leaves
    // open is a failure and answers 2.
    void AnswerDialog(std::function<void(Dialog&)> script);
    void AnswerPopupMenu(int command); // 0: the menu is dismissed
    bool AllAnswersUsed() const;

    // What was shown.
    const std::vector<MessageBoxRecord>& MessageBoxes() const;
    const std::vector<HelpRecord>& HelpRequests() const;
    const std::vector<std::string>& DialogsExecuted() const; // resource names, in order
    int Beeps() const;
    // Unscripted boxes, dialogs and menus and scripts that left their dialog open.
    const std::vector<std::string>& Failures() const;
    void ClearLog();

    struct State;
    State& Internal();

private:
    State* state_;
};

namespace test {

// Runs SetupWindow and shows the dialog without a modal loop; it stays open until it ends.
void Open(Dialog& dialog);
// Presses the button as a user click: notifications, OK / Cancel / Help handling, toggling.
void Click(Dialog& dialog, int ctl);
// Chooses the item of a list or combo as the user does (also the item already selected).
void ChooseItem(Dialog& dialog, int ctl, int index);
// In a list with multiple selection: toggles the item as a Ctrl+click does.
void ToggleItem(Dialog& dialog, int ctl, int index);
void DoubleClickItem(Dialog& dialog, int ctl, int index);
// Types the text into the edit key by key at the cursor (max length and filter apply);
// Replace first selects all the text so that the typing replaces it.
void Type(Dialog& dialog, int ctl, const std::string& text);
void Replace(Dialog& dialog, int ctl, const std::string& text);
// Moves the focus into the control as a Tab key press does (with the notifications).
void FocusByUser(Dialog& dialog, int ctl);
// Presses keys ("Return", "Escape", "F3", "Ctrl+K", "A") on the window's focused control, or
// on the window itself (for a frame: its MDI client, or the active child).
void PressKeys(Window& window, const std::string& keys);
// Presses the window's close box: the window gets the close request of the window system.
void PressCloseBox(Window& window);
// Chooses the frame's menu item as the user does: nothing happens for a greyed item.
void ChooseMenuItem(MdiFrame& frame, int id);
// A mouse press and release at (x, y) in the child's client coordinates.
void MouseClick(MdiChild& child, int x, int y, bool rightButton);
// The picture of the window as it paints now, 0x00RRGGBB by row, for a quick look at pixels.
std::vector<unsigned> Grab(Window& window, int& width, int& height);
// Paints the control (an owner-drawn list runs its draw callback for the visible items).
void PaintControl(Dialog& dialog, int ctl);

} // namespace test

} // namespace vg
