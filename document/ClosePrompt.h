// "Etikette schliessen": asks whether a changed label is saved before it is closed or replaced.
#pragma once

#include "platform/Dialog.h"

#include <string>

namespace vg {

struct CloseAnswer {
    bool proceed = false; // go on with closing or replacing the label
    bool save = false;    // save it first
};

class ClosePrompt : public Dialog {
public:
    static constexpr const char* resourceName = "dialog_2";
    static constexpr int helpContext = 22;
    static constexpr int TextControl = 101;
    static constexpr int IdYes = 6;
    static constexpr int IdNo = 7;

    ClosePrompt(Window* owner, const std::string& currentFileName);

    // The question for the file, with "\r" line breaks.
    static std::string Text(const std::string& currentFileName);

    // Shows the prompt: Yes proceeds and saves, No proceeds without saving, Cancel (or the
    // close box) does neither.
    static CloseAnswer Ask(Window* owner, const std::string& currentFileName);

protected:
    void SetupWindow() override;
    void OnCommand(int ctl, Notification code) override;

private:
    std::string fileName_;
};

} // namespace vg
