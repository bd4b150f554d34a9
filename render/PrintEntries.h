// The entries of a print job as the print dialog shows and checks them: the page layout opened
// from the label or the settings, the texts of the fields, and the one check of OK that the
// dialog and printing from the command line share.
#pragma once

#include "common/Real6.h"
#include "render/PrintGeometry.h"

#include <optional>
#include <string>

namespace vg {

class SettingsFile;
struct LabelDocument;
struct PrintSetting;

inline constexpr const char* printEntryErrorText = "Falsche oder unvollständige Eingaben.";
inline constexpr const char* printEntryErrorCaption = "Fehler";
// Characters the number fields take.
inline constexpr int printEntryLength = 5;

// What a job prints: how many labels, how they lie on the sheet, colours, the inkjet option and
// the first position on the sheet.
struct PrintJobParameters {
    int labelCount = 1;
    PrintLayout layout;
    bool printColours = true;
    bool inkjet = false;
    int firstLabel = 1;
};

// The layout a label opens the print dialog with: its own print setting when that has a name,
// else the settings' default slot. slot is the settings slot to select (0 for none).
struct OpeningLayout {
    int slot = 0;
    int columns = 1; // kept within 1..20
    Real6 columnGapCm, topMarginCm, leftMarginCm, rowGapCm;
    bool printColours = false;
};

OpeningLayout LayoutOfLabel(const LabelDocument& label, const SettingsFile& settings);
// The values of settings slot k (1..20) as the dialog shows them when that slot is chosen.
OpeningLayout LayoutOfSlot(const SettingsFile& settings, int slot);

// A whole number as the print fields and the command line take it: leading blanks, an optional
// sign and at most nine digits, nothing else.
std::optional<long> ParseWhole(const std::string& text);

// A length as the fields show it: two decimals, at least four characters ("0.30", "12.50").
std::string FormatPrintEntry(Real6 cm);

// The fields as typed.
struct PrintEntryTexts {
    std::string labelCount, columnGap, topMargin, leftMargin, rowGap;
    int columns = 1; // selected item of the columns list + 1
    bool printColours = false;
    bool inkjet = false;
};

// The check of OK, in the order count, column gap, top margin, left margin, row gap: a whole
// count 1..32000, 0 <= column gap < 18, 0 <= top margin < 20, 0 <= left margin < 15, and a row
// gap that keeps the row pitch (label length + gap) above 0. Columns outside 1..20 are refused.
// Nothing when one entry fails; firstLabel of the result is 1.
std::optional<PrintJobParameters> CheckPrintEntries(const PrintEntryTexts& texts,
                                                    Real6 labelLengthCm);

// The four lengths read as numbers without range checks, as the first-label chooser takes them;
// nothing when one of them is not a number.
std::optional<PrintLayout> ReadLayoutEntries(const PrintEntryTexts& texts);

// Writes accepted entries into the label's print setting. slotName is the name of the chosen
// settings slot (copied without counting as a change), null when none is chosen. Returns whether
// a value changed, i.e. whether the label is now modified.
bool StorePrintSetting(PrintSetting& setting, const PrintJobParameters& job,
                       const std::string* slotName);

} // namespace vg
