/*
 * Loads and saves the session's label and links a dBase file to it, with the dialogs and messages
 * this needs. Load reads into a separate document, which replaces the session's label once the
 * file has passed its checks; data file, picture and window then follow in that order. Save and
 * Save as meet in WriteLabel, which prepares and writes a copy and takes it over after the write
 * succeeded. Stored file names count from the label's folder, so the state's file path has to stay
 * in step with the label. A data file whose name does not fit its slot is remembered beside the
 * label until the next save or load.
 */
#include "document/LabelFileCommands.h"

#include "common/CaseInsensitivePath.h"
#include "common/Cp1252.h"
#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/FileDialog.h"
#include "document/LabelFile.h"
#include "document/LabelPaths.h"
#include "document/LineFieldBinding.h"
#include "document/LinkedDataFile.h"
#include "document/OverwritePrompt.h"
#include "platform/MessageBox.h"

#include <memory>

namespace vg {

namespace fs = std::filesystem;

namespace {

constexpr const char* labelPreset = "*.efw";

constexpr int variableChecks[] = {302, 303, 305};
constexpr int numberChecks[] = {306, 307, 308};

// Does not throw: when the system cannot make the path absolute, the path itself is used. The
// normalising works on the text alone, so "/a/b/../c.efw" becomes "/a/c.efw", and WriteLabel can
// compare two folders as plain paths.
fs::path AbsolutePath(const fs::path& p)
{
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}

bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

} // namespace

LabelFileCommands::LabelFileCommands(FileCommandSession session, FileCommandHost& host)
    : s_(session), host_(host)
{
}

std::string LabelFileCommands::LowerCaseName(const std::string& utf8)
{
    // Going through code page 1252 lets ToLower treat the text one byte per character, which UTF-8
    // does not allow for umlauts.
    if (auto cp = Cp1252::FromUtf8(utf8))
        return Cp1252::ToUtf8(Cp1252::ToLower(*cp));
    // Names code page 1252 cannot hold keep all but their plain letters.
    std::string lower = utf8;
    // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so this loop cannot damage one.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string LabelFileCommands::WithLabelExtension(const std::string& path)
{
    // Only the file's own name counts: a dot in a folder name says nothing about the file.
    const std::string name = fs::path(path).filename().string();
    // "/a.b/label" becomes "/a.b/label.efw", while "/a/label.txt" stays as it is.
    if (LabelFile::IsLabelFileName(name) || name.find('.') != std::string::npos)
        return path;
    return path + ".efw";
}

fs::path LabelFileCommands::LabelFolder() const
{
    // WriteLabel and LoadDataFile test for this empty result to recognise a label without a file.
    if (s_.state.filePath.empty())
        return {};
    return AbsolutePath(s_.state.filePath).parent_path();
}

void LabelFileCommands::Message(const std::string& text, const std::string& caption, unsigned flags)
{
    MessageBox(host_.DialogOwner(), text, caption, flags);
}

void LabelFileCommands::Load(const std::optional<std::string>& startFileName)
{
    bool proceed = true;
    if (s_.state.modified) {
        const int answer = host_.ClosePrompt();
        // The answer is kept in session flags: Yes sets both, No sets closeProceed alone, and
        // Cancel clears both.
        s_.closeProceed = answer == IDYES || answer == IDNO;
        s_.closeSave = answer == IDYES;
        // A save that is abandoned in its file dialog, or fails, stops the Load: the changed
        // label would otherwise be replaced although the user asked to keep it.
        if (answer == IDYES && !Save() && !startFileName)
            return;
        proceed = s_.closeProceed;
    }
    // A start file is loaded whatever the prompt or the save gave; without one, Cancel ends the
    // command here.
    if (!proceed && !startFileName)
        return;

    std::string chosen;
    if (startFileName) {
        chosen = *startFileName;
        // With the flag cleared, LoadChosen sees a previous link only if a table is really open.
        s_.label.dataFileLinked = false;
        // Start-up left the label commands enabled; the clipboard is not looked at now.
        s_.labelCommandsEnabled = true;
    } else {
        FileDialog dialog(host_.DialogOwner(), FileDialogKind::Open, 0, FileFilters::Labels(),
                          labelPreset);
        if (dialog.Execute() != Dialog::IdOk)
            return;
        chosen = dialog.FileName();
    }
    LoadChosen(chosen);
}

// Up to the name check nothing in the session changes, so a file that cannot be opened or has the
// wrong format leaves the current label in place.
void LabelFileCommands::LoadChosen(const std::string& chosen)
{
    // A name given in another case (the command line, a lower-cased name) still finds its file;
    // that file is the one Save writes back.
    const fs::path file = AbsolutePath(CaseInsensitivePath::Resolve(fs::path(chosen)));
    const std::string shownName = LowerCaseName(chosen);

    auto loaded = std::make_unique<LabelDocument>();
    const LabelReadStatus status = LabelFile::Read(file, *loaded);
    if (status == LabelReadStatus::CannotOpen)
        return;
    // The name is tested as well as the content: a file of full length without ".efw" in its name
    // also goes to OfferConversion, which turns it down after a Yes.
    if (status == LabelReadStatus::WrongFormat || !LabelFile::IsLabelFileName(shownName)) {
        OfferConversion(file, shownName);
        return;
    }

    // Must be worked out before the label is replaced, because dataFileLinked then speaks for the
    // new label.
    const bool previousLinked = s_.label.dataFileLinked || s_.dataFile.IsOpen();
    s_.state.currentFileName = shownName;
    s_.state.filePath = file.string();
    // A path left from the old label would otherwise be stored in the new one at its next save, if
    // that label has a linked data file.
    unstoredDataFile_.clear();
    s_.label = *loaded;
    s_.state.screenScaleX = Real6::FromDouble(28.0);
    s_.state.screenScaleY = Real6::FromDouble(29.0);

    if (!s_.labelCommandsEnabled)
        host_.EnableLabelCommands();
    // The menu checks follow the new label: a variable list is checked when it has entries, a
    // number series when it is placed on a line (0 means none).
    for (int l = 0; l < variableListCount; ++l)
        host_.CheckCommand(variableChecks[l], s_.label.variableLists[l].entryCount > 0);
    for (int n = 0; n < numberSeriesCount; ++n)
        host_.CheckCommand(numberChecks[n], s_.label.numberSeries[n].line > 0);

    // The old table is closed and its commands switched off first; OpenLinkedDataFile switches
    // them on again if the new label's own file opens.
    if (previousLinked) {
        s_.dataFile.Close();
        host_.EnableDataFileCommands(false);
    }
    const fs::path folder = file.parent_path();
    if (s_.label.dataFileLinked)
        OpenLinkedDataFile(folder);

    host_.ReleasePicture();
    CheckPicture(folder);

    // Cleared after the data file and picture checks, so a link or picture dropped there does not
    // count as a change by the user. The window comes last because it loads the picture and needs
    // the label in its final state.
    s_.state.modified = false;
    s_.state.labelOpen = true;
    host_.OpenLabelWindow();
}

bool LabelFileCommands::OpenLinkedDataFile(const fs::path& labelFolder)
{
    const std::string name = Cp1252::ToUtf8(s_.label.dataFileName.str());
    // The vg:: is needed: inside the class the plain name means this member, not the free
    // function.
    switch (vg::OpenLinkedDataFile(s_.label, labelFolder, s_.dataFile, s_.selection,
                                   s_.state.lineFieldRefs)) {
    case LinkedDataFileStatus::Opened:
        host_.EnableDataFileCommands(true);
        return true;
    case LinkedDataFileStatus::Missing:
        Message("Die für die Etikette benötigte dBase-Datei :\r" + name + "\r" +
                    "wurde nicht gefunden.",
                "dBase Datei Fehler", MB_OK | MB_ICONEXCLAMATION);
        break;
    case LinkedDataFileStatus::NotDbase:
        Message("Die gewählte Datei hat nicht das dBase III+ Format", "Fehler",
                MB_OK | MB_ICONEXCLAMATION);
        break;
    }
    // Both failures end here. The label stays loaded but unlinked, so a later save writes it
    // without the data file.
    s_.label.dataFileLinked = false;
    host_.EnableDataFileCommands(false);
    return false;
}

void LabelFileCommands::CheckPicture(const fs::path& labelFolder)
{
    if (!s_.label.bitmap.present)
        return;
    const std::string stored = s_.label.bitmap.fileName.str();
    if (!LabelPaths::IsReadableFile(LabelPaths::ResolveStoredName(stored, labelFolder))) {
        Message("Die für die Etikette benötigte Bitmap :\r" + Cp1252::ToUtf8(stored) + "\r" +
                    "wurde nicht gefunden.",
                "Bitmap Fehler", MB_OK | MB_ICONEXCLAMATION);
        // Cleared before the label window opens, so the window finds a label without a picture.
        // The file on disk keeps its entry until the label is saved.
        s_.label.bitmap.present = false;
        return;
    }
    host_.PictureReplaced();
}

void LabelFileCommands::OfferConversion(const fs::path& file, const std::string& shownName)
{
    const int answer = MessageBox(host_.DialogOwner(),
                                  shownName + "\r" + "hat ein falsches Format." + "\r" +
                                      "Wollen Sie probieren, die Datei zu konvertieren.",
                                  "Datei-Fehler", MB_YESNO | MB_ICONEXCLAMATION);
    if (answer != IDYES)
        return;
    const unsigned info = MB_OK | MB_ICONINFORMATION;
    if (!LabelFile::IsLabelFileName(shownName)) {
        Message("Die gewählte Datei ist keine Vignora 1.2 Datei.", "Info", info);
        return;
    }
    // The file is converted in place and the session is left alone, which is why the user has to
    // load it again. A wrong size and a failed write give the same message.
    if (LabelFile::ConvertPreviousFormat(file).ok())
        Message("Die Datei wurde erfolgreich konvertiert. Zum bearbeiten müssen Sie die Datei "
                "nochmals laden.",
                "Info", info);
    else
        Message("Die Datei kann nicht konvertiert werden. Die Datei ist keine Vignora 1.2 Datei.",
                "Info", info);
}

bool LabelFileCommands::Save()
{
    if (!s_.state.labelOpen)
        return false;
    // A current name with a "*" in it is treated like a missing path: the user has to choose a
    // name first.
    if (s_.state.filePath.empty() || s_.state.currentFileName.find('*') != std::string::npos)
        return SaveAs();
    return WriteLabel(s_.state.filePath);
}

bool LabelFileCommands::SaveAs()
{
    if (!s_.state.labelOpen)
        return false;
    FileDialog dialog(host_.DialogOwner(), FileDialogKind::Save, 1, FileFilters::Labels(),
                      labelPreset);
    if (dialog.Execute() != Dialog::IdOk)
        return false;
    const std::string name = WithLabelExtension(dialog.FileName());
    const fs::path target = AbsolutePath(name);
    // Asked for the name with its extension added, so typing "label" asks about an existing
    // "label.efw".
    if (Exists(target) && !OverwritePrompt::Ask(host_.DialogOwner()))
        return false;
    // The new name and path are set after the write, since WriteLabel still needs the old path to
    // find the folder the stored names count from. A failed write also leaves them unchanged.
    if (!WriteLabel(target))
        return false;
    s_.state.currentFileName = name;
    s_.state.filePath = target.string();
    host_.SetFocusedWindowTitle(LowerCaseName(name));
    return true;
}

bool LabelFileCommands::WriteLabel(const fs::path& target)
{
    const fs::path toFolder = AbsolutePath(target).parent_path();
    // All changes go into this copy; each early return leaves the session's label as it was and
    // still marked as modified.
    auto copy = std::make_unique<LabelDocument>(s_.label);

    // The stored names count from the label's folder, so a label that moves takes them along;
    // a name that would not fit its 40 characters is reported instead of cut.
    std::vector<std::string> tooLong;
    // A data file that had no fitting name when it was linked gets another try, now against the
    // target folder.
    std::optional<std::string> pendingName;
    if (copy->dataFileLinked && !unstoredDataFile_.empty()) {
        pendingName = LabelPaths::StoredNameFor(unstoredDataFile_, toFolder);
        if (!pendingName)
            tooLong.push_back(unstoredDataFile_.string());
        // Unlinked for the moment, so that PrepareNamesForSave passes over the slot LoadDataFile
        // left empty. The link is set again below with the pending name.
        copy->dataFileLinked = false;
    }
    // Saved where it was read, the label keeps its names exactly as they are stored.
    const fs::path fromFolder = LabelFolder();
    if (fromFolder.empty() || fromFolder != toFolder)
        for (std::string& n : LabelPaths::PrepareNamesForSave(*copy, fromFolder, toFolder))
            tooLong.push_back(std::move(n));
    const std::string shownTarget = LowerCaseName(target.string());
    // The names are collected first, so one message can report the data file and the picture
    // together.
    if (!tooLong.empty()) {
        std::string names;
        for (const std::string& n : tooLong)
            names += n + "\r";
        Message("Die Etikette\r" + shownTarget + "\r" + "wurde nicht gespeichert. Der Name\r" +
                    names + "passt nicht in die 40 Zeichen der Etikette.\r" +
                    "Legen Sie die Datei näher beim Etiketten-Verzeichnis ab.",
                "Datei-Fehler", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (pendingName) {
        copy->dataFileLinked = true;
        copy->dataFileName.Assign(*pendingName);
    }
    // The reason the system gives is English and is not shown; the old file is untouched.
    if (!LabelFile::Write(target, *copy).empty()) {
        Message("Die Etikette\r" + shownTarget + "\r" + "kann nicht gespeichert werden.",
                "Datei-Fehler", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The copy holds the rebased names and what Write changed in it, so taking it over keeps
    // memory and file alike.
    s_.label = *copy;
    unstoredDataFile_.clear();
    s_.state.modified = false;
    return true;
}

void LabelFileCommands::LoadDataFile()
{
    FileDialog dialog(host_.DialogOwner(), FileDialogKind::Open, 1, FileFilters::DataFiles(), "");
    if (dialog.Execute() != Dialog::IdOk)
        return;
    const fs::path chosen = AbsolutePath(dialog.FileName());
    const std::string shownName = LowerCaseName(chosen.string());

    const bool wasLinked = s_.label.dataFileLinked || s_.dataFile.IsOpen();
    // Remembered before Close, so the old file can be opened again when the new one cannot.
    const std::string previous = s_.dataFile.DisplayName();
    s_.dataFile.Close();

    const DbfOpenResult result = s_.dataFile.Open(chosen);
    if (result == DbfOpenResult::CannotOpen) {
        // Nothing is said; the label keeps the file it was linked to.
        if (wasLinked && !previous.empty() && s_.dataFile.Open(previous) == DbfOpenResult::Success)
            return;
        s_.label.dataFileLinked = false;
        host_.EnableDataFileCommands(false);
        return;
    }
    // A table holding fewer records than it declares, say 8 of 10, is refused like a file of
    // another format.
    if (result == DbfOpenResult::NotDbase ||
        s_.dataFile.RecordsInFile() < s_.dataFile.RecordCount()) {
        Message("Die Datei\r" + shownName + "\r" + "hat nicht das dBase III+ Format.", "Fehler",
                MB_OK | MB_ICONEXCLAMATION);
        s_.label.dataFileLinked = false;
        s_.dataFile.Close();
        host_.EnableDataFileCommands(false);
        return;
    }

    // The name as on disk: it is the file the label opens again.
    unstoredDataFile_.clear();
    // Without a label folder, a relative name counts from the current folder; RebaseStoredName
    // starts from there too when such a label is first saved.
    fs::path base = LabelFolder();
    if (base.empty())
        base = AbsolutePath(".");
    if (auto stored = LabelPaths::StoredNameFor(chosen, base)) {
        s_.label.dataFileName.Assign(*stored);
    } else {
        // The label is still linked below, with an empty name slot; WriteLabel finds a name for
        // the full path or reports it.
        s_.label.dataFileName.Clear();
        unstoredDataFile_ = chosen;
    }
    s_.label.dataFileLinked = true;
    host_.EnableDataFileCommands(true);
    if (host_.LabelWindowEverCreated())
        s_.state.modified = true;
    // The old selection belonged to the previous table, so it is reset to the new record count
    // before ShowRecord.
    s_.selection.ResetSelection(s_.dataFile.RecordCount());
    // Placeholders typed before the file was linked get their field numbers now.
    BindLineFields(s_.label, s_.dataFile, s_.state.lineFieldRefs);
    host_.ShowRecord();
}

} // namespace vg
