// The process-wide state of vignora: the one label, the items beside it, the settings, the
// linked data file and the shell's own flags. Owned by the start-up code and handed down by
// reference; nothing of it is global.
#pragma once

#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/LabelDocument.h"
#include "platform/Bitmap.h"
#include "settings/SettingsFile.h"

#include <memory>
#include <string>

namespace vg {

struct Session {
    LabelDocument label;
    LabelState state;
    SettingsFile settings;

    // The one data file (opened by Load or by the dBase load); open while label.dataFileLinked.
    DbfTable dataFile;
    // The one record selection over that file.
    RecordSelection selection;

    // The label's picture loaded for display; null while it has none. It belongs to the label,
    // not to a window: New and Load replace it, closing and reopening the window keeps it.
    Bitmap picture;

    bool labelCommandsEnabled = false; // enabled once, never greyed again
    bool clipboardHasText = false;     // drives command 203
    bool closeProceed = false;         // answers of the close prompt
    bool closeSave = false;
    bool printInkjet = false;     // the print dialog's inkjet option of the last print
    bool openFileAtStart = false; // a label file was named on the command line
    std::string startFileName;    // that file, as given
    std::string startDirectory;   // the folder current at start, ending in "/"

    // Clears the flags that start-up clears before the frame exists. Later features that keep
    // start-up state of their own (picture dialog, ink-jet option, date dialog) reset it here.
    void ClearStartFlags();
};

// The settings folder from the current folder: a trailing "/" is added unless it ends in one
// already (the root "/").
std::string StartDirectoryFrom(const std::string& currentFolder);

} // namespace vg
