/*
 * Runs the dialog that picks a file to open or save, with lists of files, folders, file types and
 * places. The constructor splits the preset into a folder, a name and a mask; after that folder_
 * and mask_ decide what FillLists shows, and Navigate changes the folder. Accept interprets the
 * name field: a mask or a folder only changes the lists, while a file name that passes the checks
 * becomes the result. The last folder is shared by all dialogs of the process, so the next one
 * opens where the previous one ended.
 */
#include "document/FileDialog.h"

#include "common/CaseInsensitivePath.h"
#include "common/Cp1252.h"
#include "platform/Beep.h"
#include "platform/FileFind.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <unistd.h>

namespace vg {

namespace fs = std::filesystem;

namespace FileFilters {
std::vector<FileFilter> Labels()
{
    return {{"Etiketten-Datei (*.efw)", "*.efw"}};
}
std::vector<FileFilter> DataFiles()
{
    return {{"dBase III + (*.dbf)", "*.dbf"}, {"Alle Dateien (*.*)", "*.*"}};
}
std::vector<FileFilter> Pictures()
{
    return {{"Bitmap Datei (*.bmp)", "*.bmp"}, {"Alle Dateien (*.*)", "*.*"}};
}
} // namespace FileFilters

namespace {

// The folder the next dialog opens in; unset until a dialog has ended.
std::optional<fs::path>& LastFolder()
{
    static std::optional<fs::path> folder;
    return folder;
}

fs::path CurrentFolder()
{
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? fs::path("/") : p;
}

fs::path HomeFolder()
{
    // Taken from the user database, not from the HOME variable; "/" stands in when there is no
    // entry or it names no folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return pw->pw_dir;
    return "/";
}

bool HasWildcard(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

bool IsFolder(const fs::path& p)
{
    // With an error code a path that cannot be examined counts as no folder instead of throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Whether a name matches one of the masks of a pattern ("*.bmp;*.dib").
bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    std::stringstream masks(pattern);
    std::string mask;
    while (std::getline(masks, mask, ';')) {
        // For a mask of spaces only, the search gives npos and everything is erased. The next line
        // then erases from npos + 1, which is 0, and the empty mask is skipped.
        mask.erase(0, mask.find_first_not_of(' '));
        mask.erase(mask.find_last_not_of(' ') + 1);
        if (!mask.empty() && FileFind::MatchesMask(name, mask))
            return true;
    }
    return false;
}

std::string SortKey(const std::string& utf8)
{
    // The lossy conversion can give two different names the same key, so a sort by this key needs
    // a second criterion.
    std::string key = Cp1252::ToLower(Cp1252::FromUtf8Lossy(utf8));
    return key;
}

// A typed name made absolute: "~" is the home folder, anything relative counts from the folder
// shown.
fs::path Expand(const std::string& typed, const fs::path& folder)
{
    fs::path p;
    if (typed == "~")
        p = HomeFolder();
    else if (typed.rfind("~/", 0) == 0)
        p = HomeFolder() / typed.substr(2);
    else
        p = fs::path(typed).is_absolute() ? fs::path(typed) : folder / typed;
    // Resolves "." and ".." by text alone, without looking at the disk, so the path need not
    // exist.
    return p.lexically_normal();
}

// The path with every component matched regardless of case where the exact one is missing.
fs::path Existing(const fs::path& p)
{
    if (auto found = CaseInsensitivePath::Find(p))
        return *found;
    return p;
}

fs::path WithoutTrailingSlash(fs::path p)
{
    // A path such as "/mnt/usb/" has an empty last component; without this, its text would differ
    // from the same place written "/mnt/usb". The root keeps its slash.
    if (!p.has_filename() && p.has_parent_path() && p != p.root_path())
        p = p.parent_path();
    return p;
}

// Mount points of removable and extra media, from the kernel's mount table.
std::vector<fs::path> MountedMedia()
{
    std::vector<fs::path> media;
    std::ifstream mounts("/proc/self/mounts");
    std::string device, point, rest;
    // Each line starts with the device and the mount point; getline takes the rest so that the
    // next round begins on a new line.
    while (mounts >> device >> point && std::getline(mounts, rest)) {
        std::string decoded;
        for (std::size_t i = 0; i < point.size(); ++i) {
            if (point[i] == '\\' && i + 3 < point.size()) {
                // The kernel writes blanks and some other characters as a backslash and three
                // octal digits: "\040" is 32, a space. The loop's own step passes the backslash,
                // the added 3 the digits.
                decoded += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                decoded += point[i];
            }
        }
        if (decoded.rfind("/media/", 0) == 0 || decoded.rfind("/mnt/", 0) == 0 ||
            decoded.rfind("/run/media/", 0) == 0)
            media.emplace_back(decoded);
    }
    // Sorting comes first because unique only removes equal neighbours.
    std::sort(media.begin(), media.end());
    media.erase(std::unique(media.begin(), media.end()), media.end());
    return media;
}

} // namespace

std::string FileDialog::CaptionFor(FileDialogKind kind, int fileDialogMode)
{
    // For saving, the mode number plays no part in the caption.
    if (kind == FileDialogKind::Save)
        return "Etikette speichern";
    switch (fileDialogMode) {
    case 0:
        return "Etikette laden";
    case 1:
        return "dBase Datei laden";
    case 2:
        return "Bild laden";
    default:
        return "";
    }
}

fs::path FileDialog::StartFolder()
{
    // The remembered folder may have been removed or unmounted since the last dialog.
    if (LastFolder() && IsFolder(*LastFolder()))
        return *LastFolder();
    return CurrentFolder();
}

void FileDialog::SetStartFolder(const fs::path& folder)
{
    LastFolder() = folder;
}

std::vector<fs::path> FileDialog::Places()
{
    std::vector<fs::path> places{"/"};
    const fs::path home = HomeFolder();
    if (home != "/")
        places.push_back(home);
    for (const fs::path& m : MountedMedia())
        if (std::find(places.begin(), places.end(), m) == places.end())
            places.push_back(m);
    return places;
}

FileDialog::FileDialog(Window* owner, FileDialogKind kind, int fileDialogMode,
                       std::vector<FileFilter> filters, const std::string& presetName)
    : Dialog(owner, "32520"), kind_(kind), fileDialogMode_(fileDialogMode),
      filters_(std::move(filters))
{
    // The preset is split into the folder to open and the name (or mask) for the name field.
    const fs::path start = StartFolder();
    std::string presetText = presetName;
    // The filters parameter has been moved from, so only filters_ may be read here. Without a name
    // the first pattern acts as the preset, for example "*.bmp" in the start folder.
    if (presetText.empty())
        presetText = filters_.empty() ? std::string("*.*") : filters_.front().pattern;
    fs::path preset = Expand(presetText, start);
    fs::path folder = preset.parent_path();
    initialName_ = preset.filename().string();
    // Expand drops no trailing component, so a preset naming a folder would otherwise lose its
    // last part to the name field.
    if (IsFolder(preset)) {
        folder = preset;
        initialName_.clear();
    }
    folder = Existing(folder);
    // A preset from a folder that no longer exists opens the start folder but keeps its file name.
    folder_ = IsFolder(folder) ? WithoutTrailingSlash(folder) : start;
    // A preset "a.bmp" keeps that name in the field while the list is filtered by the first
    // pattern; a preset "a*.bmp" is used as the filter itself.
    if (HasWildcard(initialName_))
        mask_ = initialName_;
    else if (!filters_.empty())
        mask_ = filters_.front().pattern;
    else
        mask_ = "*.*";
    if (initialName_.empty())
        initialName_ = mask_;
    SetTitle(CaptionFor(kind, fileDialogMode));
}

void FileDialog::SetupWindow()
{
    SetMaxLength(IdName, nameLength);
    for (const FileFilter& f : filters_)
        AddItem(IdTypes, f.text);
    SelectTypeForMask();
    // The places are read once per dialog. An entry's index in the list is its index in places_,
    // and FillLists needs both filled to mark the current place.
    places_ = Places();
    for (const fs::path& p : places_)
        AddItem(IdDrives, p.string());
    SetText(IdName, initialName_);
    FillLists();
    FocusControl(IdName);
    SelectText(IdName, 0, -1);
}

void FileDialog::SelectTypeForMask()
{
    // A typed mask that is none of the offered patterns leaves -1, no type selected.
    int index = -1;
    for (std::size_t i = 0; i < filters_.size(); ++i)
        if (CaseInsensitivePath::NamesMatch(filters_[i].pattern, mask_)) {
            index = static_cast<int>(i);
            break;
        }
    SetSelectedIndex(IdTypes, index);
}

void FileDialog::FillLists()
{
    SetText(IdFolderText, folder_.string());

    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::error_code ec;
    // A folder that cannot be read to its end gives the names read so far; no message is shown
    // here.
    for (fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Names starting with a point are hidden files by Unix custom and are left out.
        if (name.empty() || name.front() == '.')
            continue;
        // Kept apart from ec, so that one entry whose type cannot be read does not end the whole
        // listing.
        std::error_code typeError;
        if (it->is_directory(typeError))
            folders.push_back(name);
        else if (it->is_regular_file(typeError) && MatchesPattern(name, mask_))
            files.push_back(name);
    }
    auto byName = [](const std::string& a, const std::string& b) {
        const std::string ka = SortKey(a), kb = SortKey(b);
        // Names equal apart from case are ordered by their bytes, which keeps the order fixed.
        return ka != kb ? ka < kb : a < b;
    };
    std::sort(files.begin(), files.end(), byName);
    std::sort(folders.begin(), folders.end(), byName);

    ClearItems(IdFiles);
    // fileItems_ and folderItems_ run parallel to the list boxes; OnCommand uses the selected
    // index directly, so items and entries must be added in the same order.
    fileItems_ = files;
    for (const std::string& f : files)
        AddItem(IdFiles, f);

    ClearItems(IdFolders);
    folderItems_.clear();
    // The parent comes first and takes index 0, except at the root, which has none.
    if (folder_.has_parent_path() && folder_ != folder_.root_path()) {
        folderItems_.push_back(folder_.parent_path());
        AddItem(IdFolders, "[..]");
    }
    for (const std::string& f : folders) {
        folderItems_.push_back(folder_ / f);
        AddItem(IdFolders, "[" + f + "]");
    }

    // The place that holds the folder shown, the longest one that does.
    int place = -1;
    std::size_t best = 0;
    const std::string shown = folder_.string();
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const std::string p = places_[i].string();
        // The added slash keeps "/mnt/a" from holding "/mnt/ab". The root holds everything, so it
        // is chosen only when no longer place fits: for "/home/x/doc" the place "/home/x" wins.
        const bool holds = p == "/" || shown == p || shown.rfind(p + "/", 0) == 0;
        if (holds && p.size() >= best) {
            best = p.size();
            place = static_cast<int>(i);
        }
    }
    SetSelectedIndex(IdDrives, place);
}

bool FileDialog::Navigate(const fs::path& folder)
{
    // The target is a copy for good reason: the argument can be an element of folderItems_, which
    // FillLists clears.
    const fs::path target = WithoutTrailingSlash(Existing(folder.lexically_normal()));
    std::error_code ec;
    // Opening the folder tests whether it can be listed, not just whether it exists. On failure
    // folder_ and the lists stay as they are.
    fs::directory_iterator probe(target, ec);
    if (ec || !IsFolder(target)) {
        Warn(target.string() + "\r" + "Auf das Verzeichnis kann nicht zugegriffen werden.");
        return false;
    }
    folder_ = target;
    FillLists();
    return true;
}

void FileDialog::OnCommand(int ctl, Notification code)
{
    switch (ctl) {
    case IdFiles:
        if (code == Notification::SelChange || code == Notification::DoubleClick) {
            const int i = SelectedIndex(IdFiles);
            if (i >= 0 && i < static_cast<int>(fileItems_.size()))
                SetText(IdName, fileItems_[static_cast<std::size_t>(i)]);
            // A double click takes the same path as a typed name, with all its checks; the dialog
            // ends only when Accept agrees.
            if (code == Notification::DoubleClick && Accept())
                EndDialog(IdOk);
        }
        break;
    case IdFolders:
        if (code == Notification::DoubleClick) {
            const int i = SelectedIndex(IdFolders);
            if (i >= 0 && i < static_cast<int>(folderItems_.size()))
                Navigate(folderItems_[static_cast<std::size_t>(i)]);
        }
        break;
    case IdTypes:
        if (code == Notification::SelChange) {
            const int i = SelectedIndex(IdTypes);
            if (i >= 0 && i < static_cast<int>(filters_.size())) {
                mask_ = filters_[static_cast<std::size_t>(i)].pattern;
                // The pattern replaces whatever name was in the field, and the list is filled
                // again under the new mask.
                SetText(IdName, mask_);
                FillLists();
            }
        }
        break;
    case IdDrives:
        if (code == Notification::SelChange) {
            const int i = SelectedIndex(IdDrives);
            if (i >= 0 && i < static_cast<int>(places_.size()) &&
                !Navigate(places_[static_cast<std::size_t>(i)]))
                FillLists();
        }
        break;
    default:
        break;
    }
}

void FileDialog::Warn(const std::string& text)
{
    MessageBox(this, text, CaptionFor(kind_, fileDialogMode_), MB_OK | MB_ICONEXCLAMATION);
}

// Returns true only when fileName_ holds a chosen file. A false result can also mean that a mask
// or folder was carried out and the dialog goes on.
bool FileDialog::Accept()
{
    std::string typed = GetText(IdName);
    typed.erase(0, typed.find_first_not_of(' '));
    typed.erase(typed.find_last_not_of(' ') + 1);
    if (typed.empty()) {
        // An empty field gives only a beep, and the focus returns to it.
        Beep();
        FocusControl(IdName);
        return false;
    }
    const fs::path path = Expand(typed, folder_);
    const std::string last = path.filename().string();

    // A mask filters the list (and may name another folder to show).
    if (HasWildcard(last)) {
        if (!IsFolder(Existing(path.parent_path()))) {
            Warn(typed + "\r" + "Das Verzeichnis wurde nicht gefunden.");
            FocusControl(IdName);
            return false;
        }
        mask_ = last;
        Navigate(path.parent_path());
        SetText(IdName, mask_);
        SelectTypeForMask();
        SelectText(IdName, 0, -1);
        return false;
    }
    // A folder is opened.
    if (const fs::path existing = Existing(path); IsFolder(existing)) {
        Navigate(existing);
        SetText(IdName, mask_);
        SelectText(IdName, 0, -1);
        return false;
    }

    // The name is neither a mask nor a folder, so its folder has to exist, for saving as well.
    const fs::path folder = Existing(path.parent_path());
    if (!IsFolder(folder)) {
        Warn(typed + "\r" + "Das Verzeichnis wurde nicht gefunden.");
        FocusControl(IdName);
        return false;
    }
    fs::path chosen = folder / last;
    // Opening takes over the spelling found on disk, so "BILD.BMP" can open "bild.bmp". For
    // saving, the name stays as typed and the file may not exist yet.
    if (kind_ == FileDialogKind::Open) {
        const fs::path existing = Existing(chosen);
        if (!IsFile(existing)) {
            Warn(typed + "\r" + "Die Datei wurde nicht gefunden.\r" +
                 "Überprüfen Sie den Pfad und den Dateinamen.");
            FocusControl(IdName);
            return false;
        }
        chosen = existing;
    }
    // A data file's or a picture's name is kept in the label in code page 1252.
    const bool keptInLabel =
        kind_ == FileDialogKind::Open && (fileDialogMode_ == 1 || fileDialogMode_ == 2);
    // Only the file name is tested, not the folders before it.
    if (keptInLabel && !Cp1252::FromUtf8(chosen.filename().string())) {
        Warn(chosen.filename().string() + "\r" +
             "Der Dateiname enthält Zeichen, die in der Etikette nicht gespeichert werden "
             "können.");
        FocusControl(IdName);
        return false;
    }
    // The result and the remembered folder change only after all checks have passed.
    fileName_ = chosen.string();
    folder_ = chosen.parent_path();
    SetStartFolder(folder_);
    return true;
}

bool FileDialog::CanClose()
{
    // Accept is more than a test: it may switch folder or mask and show a message before it
    // refuses to close.
    return Accept();
}

void FileDialog::OnCancel()
{
    // Cancelling also remembers the folder last shown, though no file was chosen.
    SetStartFolder(folder_);
    Dialog::OnCancel();
}

void FileDialog::OnHelp()
{
    Help::Index("vgnr.hlp");
}

} // namespace vg
