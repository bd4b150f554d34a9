/*
 * Carries out the buttons of the two selection dialogs on a RecordSelection and reports what the
 * dialog has to do next. The confirming functions check the range first, then evaluate the
 * criterion against the data file, and return a message and whether to close. They show nothing
 * themselves. Both cancelling functions drop a half-built criterion, so none is left behind when a
 * dialog is left that way.
 */
#include "dbase/SelectionDialogSteps.h"

namespace vg {

namespace {

SelectionMessage Message(std::string_view text, std::string_view caption, SelectionIcon icon)
{
    return SelectionMessage{std::string(text), std::string(caption), icon};
}

SelectionMessage ReadErrorMessage(const DbfTable& table)
{
    // "\r" is the line break; the file name stands on a line of its own.
    return Message(std::string(SelectionTexts::readError) + "\r" + table.DisplayName(),
                   SelectionTexts::captionFileError, SelectionIcon::Exclamation);
}

SelectionMessage NoneFoundMessage()
{
    return Message(SelectionTexts::noneFound, SelectionTexts::captionNotFound,
                   SelectionIcon::Exclamation);
}

} // namespace

void OpenPrintOptions(RecordSelection& selection)
{
    if (selection.Criterion().displayText.empty())
        selection.SetMode(SelectionMode::AllRecords);
}

SelectionOutcome ConfirmPrintOptions(RecordSelection& selection, const DbfTable& table,
                                     std::string_view startText, std::string_view endText,
                                     SelectionMode mode, bool caseSensitive)
{
    SelectionOutcome outcome;
    if (!selection.CheckRange(startText, endText)) {
        // The criterion steps taken so far are kept so that only the range has to be retyped.
        outcome.message = Message(SelectionTexts::wrongRange, SelectionTexts::captionError,
                                  SelectionIcon::Exclamation);
        return outcome;
    }
    outcome.close = true;
    // The mode must be set before Evaluate, which puts it back to AllRecords when nothing matches
    // or a read fails. Set afterwards, it would leave FoundRecords with an empty list.
    selection.SetMode(mode);
    if (mode == SelectionMode::FoundRecords) {
        if (selection.Criterion().IsComplete()) {
            const RecordSelection::Evaluation found = selection.Evaluate(table, caseSensitive);
            if (found.readFailed) {
                outcome.message = ReadErrorMessage(table);
                // After a read error the dialog stays open; when merely nothing was found it
                // closes, with the mode back at AllRecords.
                outcome.close = false;
            } else if (found.foundCount > 0) {
                // Gives for example "12 Record(s) mit dem angegebenen Wahl-Kriterium gefunden."
                outcome.message = Message(std::to_string(found.foundCount) +
                                              std::string(SelectionTexts::foundPart1) +
                                              std::string(SelectionTexts::foundPart2),
                                          SelectionTexts::captionFound, SelectionIcon::Information);
            } else {
                outcome.message = NoneFoundMessage();
            }
        } else {
            outcome.message = Message(SelectionTexts::wrongCriterion, SelectionTexts::captionError,
                                      SelectionIcon::Exclamation);
            selection.SetMode(SelectionMode::AllRecords);
            outcome.close = false;
        }
    }
    // Reached for either mode, also after the wrong criterion message above. With AllRecords
    // chosen, a half-built criterion does not keep the dialog open; it is dropped and the dialog
    // closes.
    if (selection.DiscardIncompleteCriterion()) {
        selection.SetMode(SelectionMode::AllRecords);
        outcome.criterionDiscarded = true;
    }
    return outcome;
}

void CancelPrintOptions(RecordSelection& selection)
{
    // FoundRecords without any found record would give no record for any position.
    if (selection.Mode() == SelectionMode::FoundRecords && selection.FoundCount() == 0)
        selection.SetMode(SelectionMode::AllRecords);
    if (selection.DiscardIncompleteCriterion())
        selection.SetMode(SelectionMode::AllRecords);
}

SelectionOutcome ConfirmSearch(RecordSelection& selection, const DbfTable& table,
                               std::string_view startText, std::string_view endText,
                               bool caseSensitive)
{
    SelectionOutcome outcome;
    // Called before the criterion is looked at, so the range is stored, or reset to all records,
    // even when the criterion turns out incomplete.
    const bool rangeGood = selection.CheckRange(startText, endText);
    if (!selection.Criterion().IsComplete() || !rangeGood) {
        outcome.message = Message(SelectionTexts::wrongCriterionOrRange,
                                  SelectionTexts::captionError, SelectionIcon::Exclamation);
        return outcome;
    }
    // The mode is not set to FoundRecords here; Evaluate only changes it to AllRecords when the
    // list ends up empty.
    const RecordSelection::Evaluation found = selection.Evaluate(table, caseSensitive);
    if (found.readFailed)
        outcome.message = ReadErrorMessage(table);
    else if (found.foundCount == 0)
        outcome.message = NoneFoundMessage();
    else
        outcome.close = true;
    return outcome;
}

void CancelSearch(RecordSelection& selection)
{
    // Unlike the print options, this leaves the mode and the found list as they are.
    selection.DiscardIncompleteCriterion();
}

} // namespace vg
