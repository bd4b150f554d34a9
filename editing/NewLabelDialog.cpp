// The new-label dialog.
#include "editing/NewLabelDialog.h"

#include "common/Cp1252.h"
#include "document/LabelDocument.h"
#include "editing/LabelSizeInput.h"
#include "platform/MessageBox.h"
#include "settings/SettingsFile.h"

namespace vg {

// The two lists get this dialog while it is still under construction. They only keep the
// reference, and their controls are first used in SetupWindow. The label and the settings are held
// by reference too and must outlive the dialog.
NewLabelDialog::NewLabelDialog(Window* owner, LabelDocument& label, const SettingsFile& settings)
    : Dialog(owner, resourceName), label_(label), settings_(settings), borders_(*this, BorderList),
      colours_(*this, ColourCombo)
{
    SetHelpContext(helpContext);
}

void NewLabelDialog::SetupWindow()
{
    colours_.Fill(0);

    // The used slots come first without gaps; the item data keeps the slot number anyway.
    ClearItems(FormatList);
    for (int slot = 1; slot <= SettingsLayout::slotCount; ++slot) {
        const LabelFormat& format = settings_.labelFormat(slot);
        if (!format.IsFree())
            AddItem(FormatList, Cp1252::ToUtf8(format.name.view()), slot);
    }
    // The default format counts from 1 and the list from 0: a default of 3 selects index 2, while
    // 0 gives -1 and selects nothing. Using it as a list position depends on the used slots having
    // no gaps.
    const int preselected = settings_.defaultLabelFormat() - 1;
    if (preselected >= 0 && preselected < ItemCount(FormatList)) {
        SetSelectedIndex(FormatList, preselected);
        ShowFormat(static_cast<int>(ItemData(FormatList, preselected)));
    }

    borders_.Fill(0);
}

// Copies a slot's size into the two edit fields only; the label stays untouched until CanClose.
void NewLabelDialog::ShowFormat(int slot)
{
    const LabelFormat& format = settings_.labelFormat(slot);
    SetText(WidthEdit, LabelSizeInput::Format(format.widthCm.ToDouble()));
    SetText(LengthEdit, LabelSizeInput::Format(format.lengthCm.ToDouble()));
}

void NewLabelDialog::OnCommand(int ctl, Notification code)
{
    if (ctl == FormatList && code == Notification::SelChange) {
        const int index = SelectedIndex(FormatList);
        if (index >= 0)
            ShowFormat(static_cast<int>(ItemData(FormatList, index)));
    }
}

// The size comes from the edit fields, so a preset may be changed by hand. Everything is checked
// before the first write: after the error message the label is unchanged and the returned false
// refuses the close.
bool NewLabelDialog::CanClose()
{
    const std::optional<LabelSize> size =
        LabelSizeInput::Check(GetText(WidthEdit), GetText(LengthEdit));
    if (!size) {
        MessageBox(this, LabelSizeInput::errorText, LabelSizeInput::errorCaption,
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    label_.widthCm = Real6::FromDouble(size->widthCm);
    label_.lengthCm = Real6::FromDouble(size->lengthCm);
    label_.borderStyle = static_cast<std::uint8_t>(borders_.Selected());
    label_.borderColour = static_cast<std::uint8_t>(colours_.Selected());
    return true;
}

} // namespace vg
