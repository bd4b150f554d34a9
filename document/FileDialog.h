// The program's own file dialog on the template "32520": a name field, the files of the folder
// that match the chosen type, the sub-folders, the file types and the places to start from.
#pragma once

#include "platform/Dialog.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vg {

enum class FileDialogKind { Open, Save };

// One entry of the type list: the text shown and its masks, several separated by ";".
struct FileFilter {
    std::string text;    // UTF-8
    std::string pattern; // "*.efw"
};

namespace FileFilters {
std::vector<FileFilter> Labels();    // "Etiketten-Datei (*.efw)"
std::vector<FileFilter> DataFiles(); // "dBase III + (*.dbf)", "Alle Dateien (*.*)"
std::vector<FileFilter> Pictures();  // "Bitmap Datei (*.bmp)", "Alle Dateien (*.*)"
} // namespace FileFilters

class FileDialog : public Dialog {
public:
    static constexpr int IdNameLabel = 1090;
    static constexpr int IdName = 1152;
    static constexpr int IdFiles = 1120;
    static constexpr int IdFolderText = 1088;
    static constexpr int IdFolders = 1121;
    static constexpr int IdTypesLabel = 1089;
    static constexpr int IdTypes = 1136;
    static constexpr int IdDrivesLabel = 1091;
    static constexpr int IdDrives = 1137;
    static constexpr int nameLength = 80; // characters the name field takes

    // fileDialogMode picks the caption: 0 "Etikette laden", 1 "dBase Datei laden" (open) or
    // "Etikette speichern" (save), 2 "Bild laden". The preset name ("*.efw", or a path with a
    // mask or a file name) is taken relative to StartFolder(): its folder is where the dialog
    // opens, its last part goes into the name field.
    FileDialog(Window* owner, FileDialogKind kind, int fileDialogMode,
               std::vector<FileFilter> filters, const std::string& presetName);

    static std::string CaptionFor(FileDialogKind kind, int fileDialogMode);

    // After Execute() returned 1: the chosen file's full path (UTF-8).
    const std::string& FileName() const { return fileName_; }
    // The folder shown now and the mask its file list is filtered by.
    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& Mask() const { return mask_; }

    // Where the next file dialog opens: the folder the last one ended in, or the process's
    // current folder before any dialog ran. The process's current folder itself never changes.
    static std::filesystem::path StartFolder();
    static void SetStartFolder(const std::filesystem::path& folder);

    // The places of the drive list: the root, the home folder and mounted media.
    static std::vector<std::filesystem::path> Places();

protected:
    void SetupWindow() override;
    void OnCommand(int ctl, Notification code) override;
    bool CanClose() override;
    void OnCancel() override;
    void OnHelp() override;

private:
    // Takes the name field as the common dialog does: a folder or a mask navigates, a file
    // ends the dialog. False while the dialog stays open.
    bool Accept();
    bool Navigate(const std::filesystem::path& folder);
    void FillLists();
    void SelectTypeForMask();
    void Warn(const std::string& text);

    FileDialogKind kind_;
    int fileDialogMode_;
    std::vector<FileFilter> filters_;
    std::filesystem::path folder_;
    std::string mask_;
    std::string initialName_;
    std::string fileName_;
    std::vector<std::filesystem::path> places_;
    std::vector<std::string> fileItems_;             // names shown in 1120
    std::vector<std::filesystem::path> folderItems_; // targets of 1121
};

} // namespace vg
