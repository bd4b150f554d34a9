/*
 * Builds a selection criterion in a fixed order: field, operator, value. Each step first checks
 * buildState, then stores its part, extends displayText and moves the state on through FieldChosen
 * and OperatorChosen to Complete. A step that refuses its input returns before it changes the
 * criterion, so the user can try again. All progress lives in the referenced criterion, which
 * together with the table must outlive the builder.
 */
#include "dbase/CriterionBuilder.h"

#include "dbase/NumberText.h"

#include <algorithm>

namespace vg {

namespace {

constexpr int firstTextButton = 111;
constexpr int firstNumberButton = 115;
constexpr std::size_t yearLength = 4;

std::string WithoutSpaces(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

} // namespace

CriterionBuilder::CriterionBuilder(SelectionCriterion& criterion, const DbfTable& table)
    : criterion_(criterion), table_(table)
{
}

OperatorGroup CriterionBuilder::GroupOfField(int field) const
{
    if (field < 1 || field > table_.FieldCount())
        return OperatorGroup::None;
    return OperatorGroupFor(table_.Field(field).typeCode);
}

CriterionBuilder::FieldStep CriterionBuilder::ChooseField(int field)
{
    FieldStep step;
    // Once a field is chosen, another is taken only after Clear. The refusal hands back the stored
    // field number so that the dialog can restore its selection.
    if (criterion_.buildState != BuildState::Empty || field < 1 || field > table_.FieldCount()) {
        step.selectField = criterion_.fieldNumber;
        return step;
    }
    const DbfField& f = table_.Field(field);
    criterion_.fieldNumber = field;
    // Names are padded to 10 characters; without the spaces the operator word follows the name
    // directly.
    criterion_.displayText.Assign(WithoutSpaces(f.name.view()));
    criterion_.buildState = BuildState::FieldChosen;

    step.accepted = true;
    step.selectField = field;
    step.typeName = std::string(CriterionTypeName(f.typeCode));
    step.displayText = criterion_.displayText.str();
    step.enabledGroup = OperatorGroupFor(f.typeCode);
    return step;
}

bool CriterionBuilder::ChooseOperator(OperatorGroup group, int code)
{
    // The group must match the type of the chosen field, so a text operator cannot land on a
    // number field. An empty word marks a code that the group does not have.
    if (criterion_.buildState != BuildState::FieldChosen || group == OperatorGroup::None ||
        group != GroupOfField(criterion_.fieldNumber) || OperatorWord(group, code).empty())
        return false;
    criterion_.operatorCode = code;
    criterion_.displayText.Assign(criterion_.displayText.str() +
                                  std::string(OperatorWord(group, code)));
    criterion_.buildState = BuildState::OperatorChosen;
    return true;
}

// Puts the year in the highest digits so that dates compare as plain numbers: 24.12.1995 gives 24
// + 1200 + 19950000 = 19951224.
std::optional<double> CriterionBuilder::ParseDateInput(std::string_view text)
{
    const std::size_t firstPoint = text.find('.');
    if (firstPoint == std::string_view::npos)
        return std::nullopt;
    const std::size_t secondPoint = text.find('.', firstPoint + 1);
    if (secondPoint == std::string_view::npos)
        return std::nullopt;
    const auto day = ParseWholeNumber(text.substr(0, firstPoint));
    const auto month = ParseWholeNumber(text.substr(firstPoint + 1, secondPoint - firstPoint - 1));
    // Reads at most four characters of the year and ignores what follows. The range check below
    // takes 101 to 2999, so a year typed as 95 is refused.
    const auto year = ParseWholeNumber(text.substr(secondPoint + 1, yearLength));
    if (!day || *day < 1 || *day > 31 || !month || *month < 1 || *month > 12 || !year ||
        *year <= 100 || *year >= 3000)
        return std::nullopt;
    return static_cast<double>(*day + 100 * *month + 10000 * *year);
}

bool CriterionBuilder::EnterValue(std::string_view typed)
{
    if (criterion_.buildState != BuildState::OperatorChosen)
        return false;
    // Cut before parsing, so that the number, valueText and displayText all come from the same
    // characters.
    typed = typed.substr(0, std::min(typed.size(), inputLength));
    if (typed.empty())
        return false;

    switch (table_.Field(criterion_.fieldNumber).typeCode) {
    // Text and logical fields compare by valueText alone; valueNumber keeps whatever it held
    // before.
    case DbfType::Text:
    case DbfType::Logical:
        break;
    case DbfType::Number: {
        const auto value = ParseRealText(typed);
        if (!value)
            return false;
        criterion_.valueNumber = Real6::FromDouble(*value);
        break;
    }
    case DbfType::Date: {
        const auto value = ParseDateInput(typed);
        if (!value)
            return false;
        criterion_.valueNumber = Real6::FromDouble(*value);
        break;
    }
    // Memo fields take no value, so the criterion stays at OperatorChosen.
    case DbfType::Memo:
    case DbfType::None:
        return false;
    }
    criterion_.valueText.Assign(typed);
    criterion_.displayText.Assign(criterion_.displayText.str() + std::string(typed));
    criterion_.buildState = BuildState::Complete;
    return true;
}

// Leaves the field number, operator and values in place; Empty is what lets ChooseField start over
// and overwrite the field number.
void CriterionBuilder::Clear()
{
    criterion_.buildState = BuildState::Empty;
    criterion_.displayText.Clear();
}

std::optional<CriterionBuilder::OperatorButton> CriterionBuilder::OperatorForButton(int control)
{
    // Codes count from 1 within each group: button 112 is text operator 2, and button 115 is
    // number operator 1.
    if (control >= firstTextButton && control < firstNumberButton)
        return OperatorButton{OperatorGroup::TextLogical, control - firstTextButton + 1};
    if (control >= firstNumberButton &&
        control < firstNumberButton + OperatorCount(OperatorGroup::NumberDate))
        return OperatorButton{OperatorGroup::NumberDate, control - firstNumberButton + 1};
    return std::nullopt;
}

} // namespace vg
