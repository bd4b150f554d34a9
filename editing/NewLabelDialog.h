// "Neue Etikette": size, border and border colour of a new label, preset from the named label
// formats of the settings.
#pragma once

#include "editing/BorderStyleList.h"
#include "editing/ColourList.h"
#include "platform/Dialog.h"

namespace vg {

class SettingsFile;
struct LabelDocument;

class NewLabelDialog : public Dialog {
public:
    static constexpr const char* resourceName = "dialog_3";
    static constexpr int helpContext = 11;
    enum Control {
        FormatList = 101,
        WidthEdit = 102,
        LengthEdit = 103,
        BorderList = 106,
        ColourCombo = 111
    };

    // On OK the dialog sets widthCm, lengthCm, borderStyle and borderColour of the label and
    // nothing else; the caller resets the rest. Cancel changes nothing.
    NewLabelDialog(Window* owner, LabelDocument& label, const SettingsFile& settings);

protected:
    void SetupWindow() override;
    void OnCommand(int ctl, Notification code) override;
    bool CanClose() override;

private:
    void ShowFormat(int slot);

    LabelDocument& label_;
    const SettingsFile& settings_;
    BorderStyleList borders_;
    ColourList colours_;
};

} // namespace vg
