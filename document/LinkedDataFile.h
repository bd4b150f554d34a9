// Opening the data file that a label names, as loading a label and printing it without the
// window both do.
#pragma once

#include "document/LabelDocument.h"

#include <array>
#include <filesystem>

namespace vg {

class DbfTable;
class RecordSelection;

enum class LinkedDataFileStatus { Opened, Missing, NotDbase };

// Opens the label's dataFileName, found from the label's folder, into table. When it opens as a
// sound dBase III+ file the selection is reset to all its records and the lines' "<<NAME>>"
// placeholders are bound to its fields; otherwise table is left closed. A header that promises
// more records than the file holds counts as no dBase III+ file.
LinkedDataFileStatus OpenLinkedDataFile(const LabelDocument& label,
                                        const std::filesystem::path& labelFolder, DbfTable& table,
                                        RecordSelection& selection,
                                        std::array<LineFieldRef, maxLines>& refs);

} // namespace vg
