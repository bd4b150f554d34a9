// The file commands of the frame: loading and saving labels and linking a dBase file. The shell
// calls them from the menu, from New, from the save-on-close request and at start-up.
#pragma once

#include "document/LabelFileCommands.h"

#include <filesystem>

namespace vg {

class MainFrame;
struct Session;

class FileCommands : private FileCommandHost {
public:
    FileCommands(MainFrame& frame, Session& session);

    // 102 "Etikette laden"; at start-up with session.openFileAtStart set it loads
    // session.startFileName instead of asking.
    void Load();
    // 103 "Etikette speichern"; also run by New, Load and the save-on-close request.
    // True when the label was written.
    bool Save();
    // 104 "Etikette speichern unter".
    bool SaveAs();
    // 601 "Laden" of the dBase menu.
    void LoadDataFile();

    // The folder the label's stored file names count from (empty for a label never saved).
    std::filesystem::path LabelFolder() const { return commands_.LabelFolder(); }

private:
    Window* DialogOwner() override;
    void EnableLabelCommands() override;
    void EnableDataFileCommands(bool on) override;
    void CheckCommand(int id, bool on) override;
    int ClosePrompt() override;
    bool LabelWindowEverCreated() const override;
    void ReleasePicture() override;
    void OpenLabelWindow() override;
    void SetFocusedWindowTitle(const std::string& title) override;
    void ShowRecord() override;

    MainFrame& frame_;
    Session& session_;
    LabelFileCommands commands_;
};

} // namespace vg
