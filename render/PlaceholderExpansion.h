// Filling the placeholders of a label line ("{DATEn}", "£", "<<field>>", "$") for the label
// being drawn, and the counters that make one label differ from the next.
#pragma once

#include "common/Real6.h"
#include "common/ShortString.h"
#include "document/LabelDocument.h"
#include "render/FieldSource.h"

#include <array>
#include <cstdint>

namespace vg {

enum class ExpansionMode { Print, Preview };
enum class StepDirection { Next, Previous };

inline constexpr std::int16_t maxPreviewLabel = 32000;

// The running counters, owned by the print job or the preview.
struct ExpansionState {
    ExpansionMode mode = ExpansionMode::Print;
    std::array<std::uint8_t, variableListCount> variableIndex{}; // [0] is list 1; entry number
    std::array<Real6, numberSeriesCount> numberValue{};          // [0] is series 1
    std::int32_t recordCounter = 1; // record number (range) or position in the found list
    std::int16_t labelNumber = 0;
};

// One expanded line, as the renderer draws it.
struct ExpandedLine {
    ShortString<200> text;
    bool variableOnly = false; // the line was exactly "$": draw it in entryColour
    std::uint8_t entryColour = 0;
    bool mixedColour = false;   // an inserted entry has another colour than the line
    std::uint8_t mixedList = 0; // 1..3: the list of the last such entry
};

// What the placeholders are filled from besides the counters.
struct ExpansionSources {
    const LabelDocument& label;
    const std::array<LineFieldRef, maxLines>& lineFieldRefs;
    const FieldSource* fields = nullptr; // the open data file and its selection; null if none
};

// Print: entries before the first, series at their start, the first record, label 0.
// Preview: the first entries, series at their start, the first record, label 1.
void StartExpansion(ExpansionState& state, ExpansionMode mode, const ExpansionSources& sources);

// Expands line (1..lineCount) in the order date, number series, data fields, variable lists.
// In print mode it also advances the series and lists bound to this line.
ExpandedLine ExpandLine(ExpansionState& state, int line, const ExpansionSources& sources);

// Print mode, after the last line of a label: the next record.
void FinishLabel(ExpansionState& state);

// Preview mode: moves every counter one label on or back. Nothing moves at label 32000 going
// on or at label 1 going back; the result says whether it moved.
bool StepLabel(ExpansionState& state, StepDirection direction, const LabelDocument& label);

} // namespace vg
