// The MDI child that shows the current label to scale, with rulers, a pop-up menu on the right
// mouse button and the close check for a changed label. It keeps no label data of its own.
#pragma once

#include "platform/MdiChild.h"
#include "platform/Menu.h"

namespace vg {

class MainFrame;
struct Session;

class LabelWindow : public MdiChild {
public:
    static constexpr int scrollUnitY = 20;
    static constexpr int scrollRangeY = 25;
    static constexpr const char* popupResource = "LabelWindowPopup";
    static constexpr const char* iconResource = "icon_4";

    // Titled by the current file name; sets labelCommandsEnabled.
    LabelWindow(MainFrame& frame, Session& session);
    ~LabelWindow() override;

    // The window's commands (editing, fonts, alignment, format, paste, preview, print, picture,
    // file names, info); true for those it carries.
    bool OnCommand(int id) override;

    const Menu& PopupMenu() const { return popup_; }

protected:
    void Paint(DeviceContext& dc) override;
    void OnMouseDown(MouseButton button, int x, int y) override;
    bool CanClose() override;
    void OnDestroy() override;

private:
    void Preview();
    void Print();
    void LoadPicture();

    MainFrame& frame_;
    Session& session_;
    Menu popup_;
};

} // namespace vg
