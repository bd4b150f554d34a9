// The question "dialog_10" asked before a label file that exists is written over.
#pragma once

#include "platform/Dialog.h"

namespace vg {

class OverwritePrompt : public Dialog {
public:
    static constexpr int IdYes = 6;
    static constexpr int IdNo = 7;

    explicit OverwritePrompt(Window* owner);

    // Shows the prompt; true only when it was answered Yes.
    static bool Ask(Window* owner);

protected:
    void SetupWindow() override;
    void OnCommand(int ctl, Notification code) override;
};

} // namespace vg
