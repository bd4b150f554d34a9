// The file commands of the frame: loading and saving labels and linking a dBase file. The shell
// calls them from the menu, from New, from the save-on-close request and at start-up.
#pragma once

namespace vg {

class MainFrame;
struct Session;

class FileCommands {
public:
    FileCommands(MainFrame& frame, Session& session);

    // 102 "Etikette laden"; at start-up with session.openFileAtStart set it loads
    // session.startFileName instead of asking.
    void Load();
    // 103 "Etikette speichern"; also run by New, Load and the save-on-close request.
    void Save();
    // 104 "Etikette speichern unter".
    void SaveAs();
    // 601 "Laden" of the dBase menu.
    void LoadDataFile();

private:
    MainFrame& frame_;
    Session& session_;
};

} // namespace vg
