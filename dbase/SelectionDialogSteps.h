// What the OK and Cancel buttons of the print options and search dialogs do to the selection,
// with the messages the dialog is to show.
#pragma once

#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"

#include <optional>
#include <string>
#include <string_view>

namespace vg {

enum class SelectionIcon { Exclamation, Information };

struct SelectionMessage {
    std::string text; // code page 1252
    std::string caption;
    SelectionIcon icon = SelectionIcon::Exclamation;
};

struct SelectionOutcome {
    bool close = false; // end the dialog with OK; otherwise it stays open
    std::optional<SelectionMessage> message;
    // An incomplete criterion was discarded: an open dialog shows the empty display text.
    bool criterionDiscarded = false;
};

namespace SelectionTexts {
inline constexpr std::string_view wrongRange = "Falsche Record Angaben.";
inline constexpr std::string_view wrongCriterion = "Falsche Such-Kriterien.";
inline constexpr std::string_view wrongCriterionOrRange =
    "Falsche Such-Kriterien oder falsche Record Angaben.";
inline constexpr std::string_view noneFound =
    "Keinen Record mit dem angegebenen Such-Kriterium gefunden.";
inline constexpr std::string_view foundPart1 = " Record(s) mit dem angegebenen";
inline constexpr std::string_view foundPart2 = " Wahl-Kriterium gefunden.";
inline constexpr std::string_view readError = "Die dBase-Datei kann nicht gelesen werden.";
inline constexpr std::string_view captionError = "Fehler";
inline constexpr std::string_view captionFound = "Record gefunden";
inline constexpr std::string_view captionNotFound = "Record nicht gefunden";
inline constexpr std::string_view captionFileError = "dBase Datei Fehler";
} // namespace SelectionTexts

// Print options dialog ("Druckoptionen"). On opening: without a display text the mode is
// AllRecords.
void OpenPrintOptions(RecordSelection& selection);
// OK: the range inputs, the mode of the radio buttons and the case check box.
SelectionOutcome ConfirmPrintOptions(RecordSelection& selection, const DbfTable& table,
                                     std::string_view startText, std::string_view endText,
                                     SelectionMode mode, bool caseSensitive);
void CancelPrintOptions(RecordSelection& selection);

// Search dialog ("Record suchen"). OK closes only when records were found; the command then
// shows the found count.
SelectionOutcome ConfirmSearch(RecordSelection& selection, const DbfTable& table,
                               std::string_view startText, std::string_view endText,
                               bool caseSensitive);
void CancelSearch(RecordSelection& selection);

} // namespace vg
