// The main window of vignora: the MDI frame with the menu "Menu_1" and the keys "Tasten", the
// enabling and greying of commands, the routing of the frame's commands, New and Exit.
#pragma once

#include "platform/MdiFrame.h"
#include "shell/FileCommands.h"

#include <functional>
#include <memory>

namespace vg {

class LabelWindow;
struct Session;

class MainFrame : public MdiFrame {
public:
    static constexpr const char* title = "Vignora 1.5";
    static constexpr const char* menuResource = "Menu_1";
    static constexpr const char* acceleratorResource = "Tasten";
    static constexpr const char* iconResource = "Icon_1";
    static constexpr const char* helpFile = "vgnr.hlp";
    static constexpr int initialWidth = 600;
    static constexpr int initialHeight = 450;

    // Construction: the window with title and menu, centred, 600 x 450. Nothing is shown yet.
    explicit MainFrame(Session& session);
    ~MainFrame() override;

    // Reads the settings from the start folder, or creates them with the defaults. A file that
    // cannot be written is reported ("Datei-Fehler") and gives false: the program then ends.
    bool LoadSettings();
    // The frame set-up once its window is shown: greys what has no use yet, or loads the label
    // file named on the command line.
    void SetupWindow();
    // Runs when the frame's window is gone (the program's message loop ends there).
    void SetOnDestroyed(std::function<void()> onDestroyed)
    {
        onDestroyed_ = std::move(onDestroyed);
    }

    Session& session() const { return session_; }
    FileCommands& fileCommands() { return files_; }
    // The label window, null while none is open.
    LabelWindow* labelWindow() const;

    // Enables the label commands (New and Load, the first time); they stay enabled after.
    void EnableLabelCommands();
    // 602 to 605: enabled while a data file is linked.
    void EnableDataFileCommands(bool on);
    // The check marks of the variable lists (302, 303, 305) and number series (306, 307, 308).
    void ClearListCheckMarks();

    // 101 "Neue Etikette".
    void NewLabel();
    // Closes every child, then opens a new label window on the current label, maximised.
    void OpenLabelWindow();
    // The label window's request to save before it closes: Save, then modified and labelOpen
    // are cleared. False when the save was abandoned or failed; the label is kept as it was.
    bool SaveOnClose();
    // Repaints the label window, if there is one.
    void RepaintLabel();

protected:
    void OnCommand(int id) override;
    void OnDestroy() override;

private:
    Session& session_;
    FileCommands files_;
    std::function<void()> onDestroyed_;
};

} // namespace vg
