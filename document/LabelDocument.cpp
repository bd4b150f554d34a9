/*
 * Brings a label back to its starting state from the settings. ResetToNewLabel sets the flags and
 * screen scale in the state and has ResetToNew clear the label, which builds one style with
 * DefaultLineStyle and copies it to the line slots.
 */
#include "document/LabelDocument.h"

#include "settings/SettingsFile.h"

namespace vg {

LineStyle DefaultLineStyle(const SettingsFile& settings)
{
    LineStyle style;
    style.faceName = settings.defaultFaceName();
    style.charSet = 0;
    style.fontSize = static_cast<std::uint8_t>(settings.defaultSize());
    style.italic = settings.defaultItalic() ? 1 : 0;
    style.underline = 0;
    style.bold = settings.defaultBold() ? 1 : 0;
    style.alignment = 1;
    style.colour = static_cast<std::uint8_t>(settings.defaultColour());
    style.pitchAndFamily = settings.defaultPitchAndFamily();
    return style;
}

void LabelDocument::ResetToNew(const SettingsFile& settings)
{
    lineCount = 0;

    bitmap.present = false;
    bitmap.position = 1;
    bitmap.fitToSize = true;
    bitmap.widthCm = bitmap.lengthCm = bitmap.xCm = bitmap.yCm = Real6{};
    bitmap.fileName.Clear();

    for (LabelLine& l : lines)
        l.text.Clear();
    // The style is built once and given to all 100 slots, although lineCount is 0 now, so no slot
    // keeps the face or colour of the old label.
    const LineStyle style = DefaultLineStyle(settings);
    for (LabelLine& l : lines)
        l.style = style;

    for (VariableList& list : variableLists) {
        list.entryCount = 0;
        list.line = 0;
    }
    for (NumberSeries& series : numberSeries)
        series.line = 0;

    for (VariableList& list : variableLists) {
        for (VariableEntry& entry : list.entries) {
            entry.text.Clear();
            entry.colour = 0;
        }
    }

    for (NumberSeries& series : numberSeries) {
        series.start = series.step = series.end = Real6{};
        series.digits = 100;
        series.decimals = 0;
    }

    // Assigning a fresh value clears the name, both bytes and the four lengths together, and would
    // also cover a field added later.
    printSetting = PrintSetting{};

    dataFileLinked = false;
    dataFileName.Clear();
}

// Of the state, currentFileName, filePath and lineFieldRefs keep their old values here.
void ResetToNewLabel(LabelDocument& label, LabelState& state, const SettingsFile& settings)
{
    state.labelOpen = true;
    label.lineCount = 0;
    state.modified = true;
    label.ResetToNew(settings);
    state.screenScaleX = Real6::FromDouble(28.0);
    state.screenScaleY = Real6::FromDouble(29.0);
}

} // namespace vg
