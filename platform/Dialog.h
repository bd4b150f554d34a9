// A modal dialog built from a template resource (resources/dialogs/NAME.ui) whose controls are
// reached by their control numbers. Control 1 is OK, 2 Cancel, 998 Help.
#pragma once

#include "platform/Geometry.h"
#include "platform/Window.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vg {

class DeviceContext;
struct DialogImpl;

// What the user did with a control. Changes made by the program's code notify nothing.
enum class Notification {
    Clicked,     // a button pressed, a check box or radio button clicked
    SelChange,   // a list or combo item chosen (also the item already selected)
    DoubleClick, // a list item double-clicked
    Change,      // the text of an edit (or of a combo's edit) changed by typing
    SetFocus,    // the user moved the focus into the control (mouse, Tab, mnemonic)
    KillFocus,   // the user moved the focus out of it
    DropDown,    // a combo's list opens
};

// One item of an owner-drawn list or combo to draw whole. The callback paints the item's
// rectangle itself; nothing else is painted over it (no selection highlight).
struct DrawItemInfo {
    DeviceContext& dc;
    Rect rect;             // the item's rectangle in dc's coordinates
    int index = -1;        // -1 for the empty selection field of a combo
    std::int64_t data = 0; // the item's data
    bool selected = false;
    bool focused = false;
    bool inComboField = false; // drawn in the closed combo's selection field
};

class Dialog : public Window {
public:
    static constexpr int IdOk = 1;
    static constexpr int IdCancel = 2;
    static constexpr int IdHelp = 998;

    // Loads the template; the controls exist from here on (SetupWindow fills them). The
    // caption is the template's window title. A missing template gives an empty dialog
    // (IsLoaded false). The dialog is modal over its owner.
    Dialog(Window* owner, const std::string& resourceName);
    ~Dialog() override;

    const std::string& ResourceName() const;
    bool IsLoaded() const;

    // Runs SetupWindow, shows the dialog modally and returns its result: 1 for OK, 2 for
    // Cancel or the close box, or the value given to EndDialog. Under a test session the
    // queued script answers instead (platform/TestHooks.h).
    int Execute();
    // Runs SetupWindow and shows the dialog without a modal loop of its own (a progress
    // dialog beside running work). It is modal over its owner window only: the owner takes no
    // input meanwhile but is not disabled, so its own children stay usable. It stays open until
    // EndDialog; the close box and Escape go to OnCancel as usual.
    void OpenModeless();
    // Ends the dialog with the result (no close check).
    void EndDialog(int result);
    bool IsOpen() const;
    int Result() const; // 0 until the dialog has ended

    // Help button 998 asks for the help file's topic with this context number.
    void SetHelpContext(int context, const std::string& helpFile = "vgnr.hlp");
    int HelpContext() const;

    // --- controls by number (a number without a control: nothing happens, empty answers) ---
    bool HasControl(int ctl) const;
    std::vector<int> ControlIds() const; // ascending
    // The Qt class of the control ("QLineEdit", "QComboBox", ...), empty if none.
    std::string ControlClass(int ctl) const;

    // Texts of edits, static texts, buttons, group boxes and combos (UTF-8).
    void SetText(int ctl, const std::string& text);
    std::string GetText(int ctl) const;
    // Edits: at most n characters can be typed or set (0: no limit).
    void SetMaxLength(int ctl, int n);
    // Edits: a typed or pasted change is refused (with the warning beep) unless the filter
    // accepts the whole new text; for example a check that code page 1252 can hold it.
    void SetTextFilter(int ctl, std::function<bool(const std::string&)> accept);
    void SelectText(int ctl, int start, int end); // -1 for end: to the end of the text

    // Check boxes and radio buttons.
    void SetCheck(int ctl, bool on); // a radio button can be cleared, leaving none checked
    bool IsChecked(int ctl) const;
    // Checks ctl and clears the other radio buttons first..last; ctl 0 clears all of them.
    void CheckRadioButton(int first, int last, int ctl);

    void EnableControl(int ctl, bool on);
    bool IsControlEnabled(int ctl) const;
    void ShowControl(int ctl, bool on);
    bool IsControlVisible(int ctl) const;
    void FocusControl(int ctl);
    int FocusedControl() const; // 0 when the focus is on no numbered control
    void SetDefaultButton(int ctl);
    int DefaultButton() const;

    // List boxes and combo boxes. Indexes count from 0; -1 means none (or the end).
    int AddItem(int ctl, const std::string& text, std::int64_t data = 0); // returns the index
    int InsertItem(int ctl, int index, const std::string& text, std::int64_t data = 0);
    void DeleteItem(int ctl, int index);
    void ClearItems(int ctl);
    int ItemCount(int ctl) const;
    std::string ItemText(int ctl, int index) const;
    void SetItemText(int ctl, int index, const std::string& text);
    std::int64_t ItemData(int ctl, int index) const;
    void SetItemData(int ctl, int index, std::int64_t data);
    // The first item whose text equals the text exactly, -1 if none.
    int FindItem(int ctl, const std::string& text) const;
    int SelectedIndex(int ctl) const;
    void SetSelectedIndex(int ctl, int index); // -1 selects nothing
    // Lists with multiple selection.
    std::vector<int> SelectedIndexes(int ctl) const;
    void SetItemSelected(int ctl, int index, bool on);
    bool IsItemSelected(int ctl, int index) const;
    int TopIndex(int ctl) const;
    void SetTopIndex(int ctl, int index);

    // A list showing its items' tab-separated parts in columns: part k starts at tabStops[k-1]
    // pixels from the item's left edge (part 0 at 0).
    void SetTabStops(int ctl, std::vector<int> tabStops);

    // Owner-drawn lists and combos: every item has this height and is drawn by the callback.
    void SetOwnerDraw(int ctl, int itemHeight, std::function<void(const DrawItemInfo&)> draw);

    // A control painted by the program (a frame or plain widget in the template).
    void SetPaintHandler(int ctl, std::function<void(DeviceContext& dc, const Rect& client)> paint);
    void InvalidateControl(int ctl);
    Rect ControlRect(int ctl) const; // in the dialog's client coordinates

protected:
    // After the template was loaded and before the dialog shows: fill the controls.
    virtual void SetupWindow() {}
    // A notification from a control other than 1, 2 and 998.
    virtual void OnCommand(int ctl, Notification code) {}
    // Asked when OK (control 1) is pressed; true ends the dialog with 1. The dialog's OK
    // handling (checking and taking the entries) goes here.
    bool CanClose() override { return true; }
    // Cancel (control 2), Escape and the close box; the default ends the dialog with 2.
    virtual void OnCancel();
    // Help (control 998); the default asks the help file for HelpContext().
    virtual void OnHelp();

private:
    friend struct DialogImpl;
    DialogImpl& D() const;
};

} // namespace vg
