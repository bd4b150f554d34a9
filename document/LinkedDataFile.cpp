/*
 * Opens the data file a label names and brings the record selection and the line bindings into
 * step with it. The old table is closed first, then the stored name is resolved against the
 * label's folder, and only an accepted table reaches the selection reset and BindLineFields. On
 * the failure returns, selection and refs keep their former contents.
 */
#include "document/LinkedDataFile.h"

#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/LabelPaths.h"
#include "document/LineFieldBinding.h"

namespace vg {

LinkedDataFileStatus OpenLinkedDataFile(const LabelDocument& label,
                                        const std::filesystem::path& labelFolder, DbfTable& table,
                                        RecordSelection& selection,
                                        std::array<LineFieldRef, maxLines>& refs)
{
    table.Close();
    const std::filesystem::path path =
        LabelPaths::ResolveStoredName(label.dataFileName.str(), labelFolder);
    const DbfOpenResult result = path.empty() ? DbfOpenResult::CannotOpen : table.Open(path);
    if (result == DbfOpenResult::CannotOpen)
        return LinkedDataFileStatus::Missing;
    // The record count test can reject a table that did open, so it is closed here before the
    // failure is reported.
    if (result == DbfOpenResult::NotDbase || table.RecordsInFile() < table.RecordCount()) {
        table.Close();
        return LinkedDataFileStatus::NotDbase;
    }
    selection.ResetSelection(table.RecordCount());
    BindLineFields(label, table, refs);
    return LinkedDataFileStatus::Opened;
}

} // namespace vg
