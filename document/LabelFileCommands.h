// The label file commands Load, Save and Save as and the dBase load, working on the session's
// label, the items beside it and the one data file. The frame supplies its menu and windows
// through FileCommandHost.
#pragma once

#include "document/LabelDocument.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vg {

class DbfTable;
class RecordSelection;
class Window;

// What the commands ask of the frame.
class FileCommandHost {
public:
    virtual ~FileCommandHost() = default;
    // Owner of the file dialogs and message boxes.
    virtual Window* DialogOwner() = 0;
    // The once-only enabling of the label commands (New and Load).
    virtual void EnableLabelCommands() = 0;
    // 602 to 605.
    virtual void EnableDataFileCommands(bool on) = 0;
    virtual void CheckCommand(int id, bool on) = 0;
    // The close prompt; IDYES, IDNO or IDCANCEL.
    virtual int ClosePrompt() = 0;
    virtual bool LabelWindowEverCreated() const = 0;
    // The picture shown for the previous label is let go.
    virtual void ReleasePicture() = 0;
    // A loaded label brings a picture of its own: the picture dialog starts afresh with it.
    virtual void PictureReplaced() {}
    // Closes every child window (once one was ever created) and opens a new label window,
    // which loads the label's picture.
    virtual void OpenLabelWindow() = 0;
    // Caption of the window that has the keyboard focus (normally the label window).
    virtual void SetFocusedWindowTitle(const std::string& title) = 0;
    // 603 "Record anzeigen".
    virtual void ShowRecord() = 0;
};

// The session items the commands change.
struct FileCommandSession {
    LabelDocument& label;
    LabelState& state;
    DbfTable& dataFile;
    RecordSelection& selection;
    bool& labelCommandsEnabled;
    bool& closeProceed;
    bool& closeSave;
};

class LabelFileCommands {
public:
    LabelFileCommands(FileCommandSession session, FileCommandHost& host);

    // 102: asks for a label file and loads it. With a start file (the command line) that file
    // is loaded without asking.
    void Load(const std::optional<std::string>& startFileName = std::nullopt);
    // 103; Save as for a label never saved. True when the file was written.
    bool Save();
    // 104. True when the file was written.
    bool SaveAs();
    // 601: asks for a dBase file and links it to the label.
    void LoadDataFile();

    // The folder of the label's file, which the stored relative names count from; empty for a
    // label never saved.
    std::filesystem::path LabelFolder() const;

    // The path in lower case, as the title and the messages show it (UTF-8).
    static std::string LowerCaseName(const std::string& utf8);
    // Save as's name rule: a file name with neither ".efw" nor "." gets ".efw".
    static std::string WithLabelExtension(const std::string& path);

private:
    void LoadChosen(const std::string& chosen);
    void OfferConversion(const std::filesystem::path& file, const std::string& shownName);
    bool OpenLinkedDataFile(const std::filesystem::path& labelFolder);
    void CheckPicture(const std::filesystem::path& labelFolder);
    bool WriteLabel(const std::filesystem::path& target);
    void Message(const std::string& text, const std::string& caption, unsigned flags);

    FileCommandSession s_;
    FileCommandHost& host_;
    // A linked data file whose name fitted no slot when it was linked (a label never saved,
    // a long path): stored when the label is saved, or reported then.
    std::filesystem::path unstoredDataFile_;
};

} // namespace vg
