// The one label of the process: size, border, lines, variable lists, number series, data file
// link, picture and page layout, and the process-wide items kept beside it.
#pragma once

#include "common/Real6.h"
#include "common/ShortString.h"

#include <array>
#include <cstdint>
#include <string>

namespace vg {

class SettingsFile;

inline constexpr int maxLines = 100;
inline constexpr int maxVariableEntries = 100;
inline constexpr int variableListCount = 3;
inline constexpr int numberSeriesCount = 3;

struct LineStyle {
    std::string faceName; // code page 1252, at most 40 characters
    std::uint8_t charSet = 0;
    std::uint8_t fontSize = 15;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t bold = 0;
    std::uint8_t alignment = 1; // 1 left, 2 centred, 3 right
    std::uint8_t colour = 0;
    std::uint8_t pitchAndFamily = 34;
    friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

struct LabelLine {
    ShortString<200> text;
    LineStyle style;
    friend bool operator==(const LabelLine&, const LabelLine&) = default;
};

struct VariableEntry {
    ShortString<25> text;
    std::uint8_t colour = 0;
    friend bool operator==(const VariableEntry&, const VariableEntry&) = default;
};

struct VariableList {
    std::array<VariableEntry, maxVariableEntries> entries{}; // entries[0] is entry 1
    std::uint8_t entryCount = 0;
    std::uint8_t line = 0; // 1-based label line holding this list's "$"; 0 none
    friend bool operator==(const VariableList&, const VariableList&) = default;
};

struct NumberSeries {
    Real6 start, step, end;
    std::uint8_t digits = 100; // minimum integer digits; 100 means no padding
    std::uint8_t decimals = 0;
    std::uint8_t line = 0; // 0 means the series is unused
    friend bool operator==(const NumberSeries&, const NumberSeries&) = default;
};

struct BitmapPlacement {
    bool present = false;
    std::uint8_t position = 1; // 1 background, 3 top left, 5 bottom left, 7 top right,
                               // 9 bottom right, 11 chosen X/Y
    bool fitToSize = true;
    Real6 widthCm, lengthCm, xCm, yCm;
    ShortString<40> fileName;
    friend bool operator==(const BitmapPlacement&, const BitmapPlacement&) = default;
};

struct PrintSetting {
    ShortString<20> name;
    std::uint8_t rows = 0; // labels side by side across the sheet
    std::uint8_t printColours = 0;
    Real6 rowSpacingCm, topMarginCm, leftMarginCm, labelSpacingCm;
    friend bool operator==(const PrintSetting&, const PrintSetting&) = default;
};

// Per line: which "<<NAME>>" placeholders it holds and the 1-based field numbers they name.
struct LineFieldRef {
    std::uint8_t kind = 0; // 0 none, 1 one field, 2 two fields written as ">><<"
    std::uint8_t field1 = 0, field2 = 0;
    friend bool operator==(const LineFieldRef&, const LineFieldRef&) = default;
};

struct LabelDocument {
    std::int16_t lineCount = 0;
    Real6 widthCm, lengthCm;
    std::uint8_t borderStyle = 0; // 0..6
    std::uint8_t borderColour = 0;
    std::array<LabelLine, maxLines> lines{}; // lines[0] is line 1
    std::array<VariableList, variableListCount> variableLists{};
    std::array<NumberSeries, numberSeriesCount> numberSeries{};
    bool dataFileLinked = false;
    ShortString<40> dataFileName;
    BitmapPlacement bitmap;
    PrintSetting printSetting;

    LabelLine& line(int oneBased) { return lines[oneBased - 1]; }
    const LabelLine& line(int oneBased) const { return lines[oneBased - 1]; }

    // Resets everything but the size and border (set by the new-label dialog before) to the
    // defaults of a new label, taking the default style from the settings.
    void ResetToNew(const SettingsFile& settings);

    friend bool operator==(const LabelDocument&, const LabelDocument&) = default;
};

// The items kept beside the current label for the whole process; not saved with it.
struct LabelState {
    bool modified = false;
    bool labelOpen = false;
    std::string currentFileName = "*.efw"; // native path as shown, lower case after a load
    std::string filePath;                  // the file Save writes; empty while never saved
    Real6 screenScaleX = Real6::FromDouble(28.0);
    Real6 screenScaleY = Real6::FromDouble(29.0);
    std::array<LineFieldRef, maxLines> lineFieldRefs{};
};

// The style that new lines take from the settings: default face with its pitch and family, size,
// colour, bold and italic; no underline, left aligned, character set 0.
LineStyle DefaultLineStyle(const SettingsFile& settings);

// The New command's reset of the current label and of the items beside it: labelOpen and
// modified on, every field but the size and border reset (LabelDocument::ResetToNew), the screen
// scale 28 x 29 pixels per centimetre. The caller releases the picture shown for the old label.
void ResetToNewLabel(LabelDocument& label, LabelState& state, const SettingsFile& settings);

} // namespace vg
