/*
 * Carries a page layout between three forms: the stored setting of a label or settings slot, the
 * texts typed into the print fields, and the checked parameters of a job. LayoutOfLabel and
 * LayoutOfSlot produce the opening values. Typed texts go through ParseWhole and ParseLength,
 * after which CheckPrintEntries applies the ranges and ReadLayoutEntries applies none to the
 * lengths. StorePrintSetting then writes a job's values back into a setting. The functions keep no
 * state between calls, and a refused entry comes back as an empty optional that does not say which
 * entry failed.
 */
#include "render/PrintEntries.h"

#include "document/LabelDocument.h"
#include "platform/ParseDecimal.h"
#include "settings/SettingsFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace vg {

namespace {

// Forces a count into the range the column arithmetic can take: 0 becomes 1 and 25 becomes 20.
int ClampColumns(int columns)
{
    return std::clamp(columns, 1, maxPrintColumns);
}

std::optional<Real6> ParseLength(const std::string& text)
{
    const std::optional<double> value = ParseDecimal(text);
    // Fits is asked before the conversion, so a number too large for Real6 is refused in the same
    // way as text that is no number.
    if (!value || !Real6::Fits(*value))
        return std::nullopt;
    return Real6::FromDouble(*value);
}

} // namespace

std::optional<long> ParseWhole(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // An empty text or a lone sign stops here. Nine digits reach at most 999999999, which fits
    // even a 32-bit long, so the loop below cannot overflow. Leading zeros count towards the nine.
    if (i == text.size() || text.size() - i > 9)
        return std::nullopt;
    long value = 0;
    for (; i < text.size(); ++i) {
        // The cast matters because isdigit is undefined for negative char values, which accented
        // letters can have. A trailing blank fails here too: "12 " is refused while " 12" gives
        // 12.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

OpeningLayout LayoutOfSlot(const SettingsFile& settings, int slot)
{
    OpeningLayout layout;
    // printSlot throws for a number outside the slots, so such a number gets the plain default
    // layout with slot 0 instead.
    if (slot < 1 || slot > SettingsLayout::slotCount)
        return layout;
    const SettingsPrintSlot& s = settings.printSlot(slot);
    layout.slot = slot;
    // The stored names run crosswise to the layout: the slot's rows are the columns here, its row
    // spacing is the gap between columns, and its label spacing is the gap between rows.
    layout.columns = ClampColumns(s.RowCount());
    layout.columnGapCm = s.rowSpacingCm;
    layout.topMarginCm = s.topMarginCm;
    layout.leftMarginCm = s.leftMarginCm;
    layout.rowGapCm = s.labelSpacingCm;
    layout.printColours = s.printColours.ToDouble() > 0;
    return layout;
}

OpeningLayout LayoutOfLabel(const LabelDocument& label, const SettingsFile& settings)
{
    const PrintSetting& own = label.printSetting;
    if (own.name.empty())
        return LayoutOfSlot(settings, settings.defaultPrintSetting());
    OpeningLayout layout;
    // The name only finds the slot to select, and the first used slot that bears it wins. The
    // values below come from the label itself, even where the slot of that name now holds others.
    // Without a match slot stays 0.
    for (int k = 1; k <= SettingsLayout::slotCount; ++k) {
        const SettingsPrintSlot& s = settings.printSlot(k);
        if (!s.IsFree() && s.name.view() == own.name.view()) {
            layout.slot = k;
            break;
        }
    }
    // A stored count of 0 or above 20 would divide by zero or select nothing.
    layout.columns = ClampColumns(own.rows);
    layout.columnGapCm = own.rowSpacingCm;
    layout.topMarginCm = own.topMarginCm;
    layout.leftMarginCm = own.leftMarginCm;
    layout.rowGapCm = own.labelSpacingCm;
    layout.printColours = own.printColours != 0;
    return layout;
}

std::string FormatPrintEntry(Real6 cm)
{
    char text[64];
    // The text is rounded to two decimals. A stored 0.333 shows as "0.33", and reading that back
    // gives a different value, which StorePrintSetting counts as a change.
    std::snprintf(text, sizeof text, "%4.2f", cm.ToDouble());
    return text;
}

std::optional<PrintLayout> ReadLayoutEntries(const PrintEntryTexts& texts)
{
    PrintLayout layout;
    // A column count out of range is pulled into range here, whereas CheckPrintEntries refuses it.
    layout.columns = ClampColumns(texts.columns);
    const auto columnGap = ParseLength(texts.columnGap);
    const auto top = ParseLength(texts.topMargin);
    const auto left = ParseLength(texts.leftMargin);
    const auto rowGap = ParseLength(texts.rowGap);
    if (!columnGap || !top || !left || !rowGap)
        return std::nullopt;
    layout.columnGapCm = *columnGap;
    layout.topMarginCm = *top;
    layout.leftMarginCm = *left;
    layout.rowGapCm = *rowGap;
    return layout;
}

std::optional<PrintJobParameters> CheckPrintEntries(const PrintEntryTexts& texts,
                                                    Real6 labelLengthCm)
{
    PrintJobParameters job;
    const std::optional<long> count = ParseWhole(texts.labelCount);
    // The range is tested on the long, before the cast to int below.
    if (!count || *count < 1 || *count > maxPrintLabels)
        return std::nullopt;
    job.labelCount = static_cast<int>(*count);

    // An entry that did not parse fails before its value is touched. The upper bound is exclusive:
    // with a limit of 18, 17.99 passes and 18 does not.
    auto inRange = [](const std::optional<Real6>& v, double below) {
        return v && v->ToDouble() >= 0 && v->ToDouble() < below;
    };
    const auto columnGap = ParseLength(texts.columnGap);
    if (!inRange(columnGap, 18))
        return std::nullopt;
    const auto top = ParseLength(texts.topMargin);
    if (!inRange(top, 20))
        return std::nullopt;
    const auto left = ParseLength(texts.leftMargin);
    if (!inRange(left, 15))
        return std::nullopt;
    // A gap of minus the label length or less leaves no row pitch to divide the page by.
    const auto rowGap = ParseLength(texts.rowGap);
    // A negative gap is allowed as long as some pitch remains: a label 3.6 long accepts -3.5,
    // leaving 0.1, but refuses -3.6.
    if (!rowGap || labelLengthCm.ToDouble() + rowGap->ToDouble() <= 0)
        return std::nullopt;
    if (texts.columns < 1 || texts.columns > maxPrintColumns)
        return std::nullopt;

    job.layout.columns = texts.columns;
    job.layout.columnGapCm = *columnGap;
    job.layout.topMarginCm = *top;
    job.layout.leftMarginCm = *left;
    job.layout.rowGapCm = *rowGap;
    job.printColours = texts.printColours;
    job.inkjet = texts.inkjet;
    return job;
}

bool StorePrintSetting(PrintSetting& setting, const PrintJobParameters& job,
                       const std::string* slotName)
{
    // Without a slot name the setting keeps its old one. If that is empty, LayoutOfLabel goes on
    // opening the default slot rather than the values stored here.
    if (slotName)
        setting.name.Assign(*slotName);
    bool changed = false;
    // Compares before writing, so accepting the entries unchanged does not mark the label as
    // modified.
    auto take = [&changed](Real6& stored, Real6 value) {
        if (!(stored == value)) {
            stored = value;
            changed = true;
        }
    };
    take(setting.rowSpacingCm, job.layout.columnGapCm);
    take(setting.topMarginCm, job.layout.topMarginCm);
    take(setting.leftMarginCm, job.layout.leftMarginCm);
    take(setting.labelSpacingCm, job.layout.rowGapCm);
    // The narrowing loses nothing for a job from CheckPrintEntries, whose columns lie within
    // 1..20.
    const auto rows = static_cast<std::uint8_t>(job.layout.columns);
    if (setting.rows != rows) {
        setting.rows = rows;
        changed = true;
    }
    const std::uint8_t colours = job.printColours ? 1 : 0;
    if (setting.printColours != colours) {
        setting.printColours = colours;
        changed = true;
    }
    return changed;
}

} // namespace vg
