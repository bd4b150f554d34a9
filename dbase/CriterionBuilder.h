// The building steps of a selection criterion, shared by the print options and search dialogs.
#pragma once

#include "dbase/DbfTable.h"
#include "dbase/SelectionCriterion.h"

#include <optional>
#include <string>
#include <string_view>

namespace vg {

// Works on a criterion in place; cheap to make for each dialog or even each step. No step
// shows a message: input that does not fit is simply not taken.
class CriterionBuilder {
public:
    // Characters of the value input that are read.
    static constexpr std::size_t inputLength = 49;

    struct FieldStep {
        // False when a field was chosen already (or the number is no field): nothing changed,
        // and the combo box goes back to selectField.
        bool accepted = false;
        int selectField = 0;
        // When accepted: show typeName and displayText, enable the buttons of enabledGroup and
        // disable the other group (both for None), disable the value input, its Ok button and
        // the case check box.
        std::string typeName;
        std::string displayText;
        OperatorGroup enabledGroup = OperatorGroup::None;
    };

    struct OperatorButton {
        OperatorGroup group;
        int code;
    };

    CriterionBuilder(SelectionCriterion& criterion, const DbfTable& table);

    // The field chosen in the field list.
    FieldStep ChooseField(int field);
    // An operator button. True when taken: show DisplayText() and enable the value input, its
    // Ok button and the case check box.
    bool ChooseOperator(OperatorGroup group, int code);
    // The value input's Ok. True when taken: show DisplayText().
    bool EnterValue(std::string_view typed);
    // "löschen": afterwards show the empty DisplayText() and enable the value input, its Ok
    // button and the case check box.
    void Clear();

    const std::string& DisplayText() const { return criterion_.displayText.str(); }
    // The group of a field of the open table (None for no such field).
    OperatorGroup GroupOfField(int field) const;

    // Operator buttons 111..114 (text group) and 115..120 (number group) of both dialogs.
    static std::optional<OperatorButton> OperatorForButton(int control);

    // A date typed as day.month.year with the year in full; gives day + 100 * month +
    // 10000 * year.
    static std::optional<double> ParseDateInput(std::string_view text);

private:
    SelectionCriterion& criterion_;
    const DbfTable& table_;
};

} // namespace vg
