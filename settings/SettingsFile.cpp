/*
 * Keeps the program's settings in memory and converts them to and from one record of fixed size.
 * Load reads the record and passes it through ParseRecord and then Repair; if no whole record can
 * be read, it falls back to SetDefaults and saves the result. Save goes the other way through
 * ToRecord and WriteRecord and replaces the file. Slots are numbered from 1 for callers but lie in
 * arrays counted from 0, so accessors check the number and subtract one.
 */
#include "settings/SettingsFile.h"

#include "common/AtomicFile.h"
#include "common/RecordBytes.h"

#include <array>
#include <stdexcept>

namespace vg {

namespace L = SettingsLayout;
namespace RB = RecordBytes;

namespace {
struct DefaultFormat {
    const char* name;
    double width, length;
};
constexpr std::array<DefaultFormat, 9> defaultFormats = {{
    {"4.8 X 2.3", 4.8, 2.3},
    {"2.5 X 1.4", 2.5, 1.4},
    {"3.5 X 1.9", 3.5, 1.9},
    {"3.8 X 2.3", 3.8, 2.3},
    {"4.0 X 1.4", 4.0, 1.4},
    {"7.1 X 6.9", 7.1, 6.9},
    {"8.9 X 2.3", 8.9, 2.3},
    {"8.9 X 3.6", 8.9, 3.6},
    {"8.9 X 4.8", 8.9, 4.8},
}};

constexpr std::array<const char*, SettingsFile::faceCount> faceNames = {"Arial", "Courier New",
                                                                        "Times New Roman"};
// Indexed by the same face number as faceNames, so the two tables must keep the same order.
constexpr std::array<std::uint8_t, SettingsFile::faceCount> pitchAndFamilies = {34, 49, 18};

// Guards the slot accessors, which index with k - 1: a slot number of 0 would otherwise reach
// before the array.
void CheckSlot(int k)
{
    if (k < 1 || k > L::slotCount)
        throw std::out_of_range("settings slot out of range");
}

// A default slot number is preselected as entry (slot - 1) of the list of used names, so it
// must name a used slot with no free slot before it.
template <typename Slots> bool IsUsableDefault(int slot, const Slots& slots)
{
    if (slot < 1 || slot > L::slotCount)
        return false;
    // If slots 1, 2 and 4 are used and 3 is free, 2 is accepted but 4 is not: in the list of used
    // names slot 4 is the third entry, not the fourth.
    for (int k = 1; k <= slot; ++k)
        if (slots[k - 1].IsFree())
            return false;
    return true;
}
} // namespace

SettingsFile::SettingsFile()
{
    SetDefaults();
}

std::string SettingsFile::FilePathIn(const std::string& folder)
{
    // An empty folder gives the bare file name, thus a path relative to the working directory, and
    // a trailing slash is not doubled.
    if (folder.empty() || folder.back() == '/')
        return folder + fileName;
    return folder + "/" + fileName;
}

void SettingsFile::SetDefaults()
{
    printAreaLength_ = Real6{};
    defaultFace_ = 0;
    defaultSize_ = 15;
    defaultColour_ = 0;
    defaultBold_ = 0;
    defaultItalic_ = 0;
    defaultLabelFormat_ = 1;
    defaultPrintSetting_ = 1;
    // All slots are emptied first, so nothing from an earlier load survives beyond the entries
    // filled in below. The folder is left alone, so a later Save still goes to the same place.
    labelFormats_.fill(LabelFormat{});
    printSlots_.fill(SettingsPrintSlot{});
    for (std::size_t i = 0; i < defaultFormats.size(); ++i) {
        labelFormats_[i].name.Assign(defaultFormats[i].name);
        labelFormats_[i].widthCm = Real6::FromDouble(defaultFormats[i].width);
        labelFormats_[i].lengthCm = Real6::FromDouble(defaultFormats[i].length);
    }
    // The default print setting chosen above is 1, so this first slot has to be a used one. It
    // stands for two columns 0.3 cm apart and rows 0.2 cm apart.
    SettingsPrintSlot& standard = printSlots_[0];
    standard.name.Assign("Standard Einstellung");
    standard.rows = Real6::FromDouble(2);
    standard.rowSpacingCm = Real6::FromDouble(0.3);
    standard.topMarginCm = Real6{};
    standard.leftMarginCm = Real6{};
    standard.labelSpacingCm = Real6::FromDouble(0.2);
    standard.printColours = Real6::FromDouble(1.0);
}

std::vector<std::uint8_t> SettingsFile::DefaultRecord()
{
    return SettingsFile{}.ToRecord();
}

// Takes the bytes as they are, without judging them. The caller must pass a whole record and run
// Repair afterwards, as FromRecord does.
void SettingsFile::ParseRecord(std::span<const std::uint8_t> r)
{
    printAreaLength_ = RB::GetReal6(r, L::printAreaLength);
    defaultFace_ = RB::GetU8(r, L::defaultFace);
    defaultSize_ = RB::GetU8(r, L::defaultSize);
    defaultColour_ = RB::GetU8(r, L::defaultColour);
    defaultBold_ = RB::GetU8(r, L::defaultBold);
    defaultItalic_ = RB::GetU8(r, L::defaultItalic);
    defaultLabelFormat_ = RB::GetU8(r, L::defaultLabelFormat);
    defaultPrintSetting_ = RB::GetU8(r, L::defaultPrintSetting);
    for (int k = 1; k <= L::slotCount; ++k) {
        LabelFormat& f = labelFormats_[k - 1];
        f.name = RB::GetShortString<20>(r, L::LabelFormatName(k));
        f.widthCm = RB::GetReal6(r, L::LabelFormatSize(k));
        // The length follows directly after the width, one Real6 further on.
        f.lengthCm = RB::GetReal6(r, L::LabelFormatSize(k) + Real6::size);

        SettingsPrintSlot& p = printSlots_[k - 1];
        p.name = RB::GetShortString<20>(r, L::PrintSettingName(k));
        // The six values of a slot lie one after the other from v, the label spacing for example
        // at v + 4 * Real6::size. WriteRecord must keep the same order, or saved settings come
        // back in the wrong fields.
        const std::size_t v = L::PrintSettingValues(k);
        p.rows = RB::GetReal6(r, v);
        p.rowSpacingCm = RB::GetReal6(r, v + 1 * Real6::size);
        p.topMarginCm = RB::GetReal6(r, v + 2 * Real6::size);
        p.leftMarginCm = RB::GetReal6(r, v + 3 * Real6::size);
        p.labelSpacingCm = RB::GetReal6(r, v + 4 * Real6::size);
        p.printColours = RB::GetReal6(r, v + 5 * Real6::size);
    }
}

// Mirrors ParseRecord field by field and writes nothing else, so a byte that no field covers keeps
// what the caller put there.
void SettingsFile::WriteRecord(std::span<std::uint8_t> r) const
{
    RB::PutReal6(r, L::printAreaLength, printAreaLength_);
    RB::PutU8(r, L::defaultFace, defaultFace_);
    RB::PutU8(r, L::defaultSize, defaultSize_);
    RB::PutU8(r, L::defaultColour, defaultColour_);
    RB::PutU8(r, L::defaultBold, defaultBold_);
    RB::PutU8(r, L::defaultItalic, defaultItalic_);
    RB::PutU8(r, L::defaultLabelFormat, defaultLabelFormat_);
    RB::PutU8(r, L::defaultPrintSetting, defaultPrintSetting_);
    for (int k = 1; k <= L::slotCount; ++k) {
        const LabelFormat& f = labelFormats_[k - 1];
        RB::PutShortString(r, L::LabelFormatName(k), f.name);
        RB::PutReal6(r, L::LabelFormatSize(k), f.widthCm);
        RB::PutReal6(r, L::LabelFormatSize(k) + Real6::size, f.lengthCm);

        const SettingsPrintSlot& p = printSlots_[k - 1];
        RB::PutShortString(r, L::PrintSettingName(k), p.name);
        const std::size_t v = L::PrintSettingValues(k);
        RB::PutReal6(r, v, p.rows);
        RB::PutReal6(r, v + 1 * Real6::size, p.rowSpacingCm);
        RB::PutReal6(r, v + 2 * Real6::size, p.topMarginCm);
        RB::PutReal6(r, v + 3 * Real6::size, p.leftMarginCm);
        RB::PutReal6(r, v + 4 * Real6::size, p.labelSpacingCm);
        RB::PutReal6(r, v + 5 * Real6::size, p.printColours);
    }
}

// Every reader of the settings takes the values as valid, so a bad byte from a file is replaced
// by its default here. Only values that a consumer would use to index or divide are touched;
// the sizes and margins of a used slot are checked by the dialogs that offer them.
bool SettingsFile::Repair()
{
    bool repaired = false;
    // Generic in both arguments because the repaired fields are of type Real6 as well as single
    // bytes. Each use also sets the result that FromRecord hands on.
    auto fix = [&](auto& field, auto value) {
        field = value;
        repaired = true;
    };
    const double area = printAreaLength_.ToDouble();
    if (area < 0 || area > 30.5)
        fix(printAreaLength_, Real6{});
    if (defaultFace_ >= faceCount)
        fix(defaultFace_, std::uint8_t{0});
    if (defaultSize_ < 1 || defaultSize_ > 100)
        fix(defaultSize_, std::uint8_t{15});
    if (defaultColour_ > 11)
        fix(defaultColour_, std::uint8_t{0});
    if (defaultBold_ > 1)
        fix(defaultBold_, std::uint8_t{0});
    if (defaultItalic_ > 1)
        fix(defaultItalic_, std::uint8_t{0});
    // Judged against the slots just parsed, so this has to run after the whole record has been
    // read.
    if (!IsUsableDefault(defaultLabelFormat_, labelFormats_))
        fix(defaultLabelFormat_, std::uint8_t{1});
    if (!IsUsableDefault(defaultPrintSetting_, printSlots_))
        fix(defaultPrintSetting_, std::uint8_t{1});
    for (SettingsPrintSlot& p : printSlots_) {
        // The values of a free slot are not examined, so leftovers in it do not count as a repair.
        if (p.IsFree())
            continue;
        const double rows = p.rows.ToDouble();
        // The bound is below 21 rather than up to 20, so a fractional 20.5 is kept while 21 is
        // replaced. The replacement is a single column, not the 2 of the standard slot.
        if (!(rows >= 1 && rows < 21))
            fix(p.rows, Real6::FromDouble(1));
        const double colours = p.printColours.ToDouble();
        // Only exactly 0 and 1 are kept; 0.5 becomes 1, which means colours on.
        if (colours != 0.0 && colours != 1.0)
            fix(p.printColours, Real6::FromDouble(1.0));
    }
    return repaired;
}

std::vector<std::uint8_t> SettingsFile::ToRecord() const
{
    // Starts from zeros, so the record is the same for equal settings whatever the memory held
    // before.
    std::vector<std::uint8_t> record(L::recordSize, 0);
    WriteRecord(record);
    return record;
}

bool SettingsFile::FromRecord(std::span<const std::uint8_t> record)
{
    // Thrown before any member is changed, so a short record leaves the settings as they were. A
    // longer one is accepted and its tail ignored.
    if (record.size() < L::recordSize)
        throw std::invalid_argument("settings record too short");
    ParseRecord(record.first(L::recordSize));
    return Repair();
}

SettingsLoadResult SettingsFile::Load(const std::string& folder)
{
    // Kept in the object because Save takes no folder of its own.
    folder_ = folder;
    SettingsLoadResult result;
    const auto bytes = AtomicFile::ReadPrefix(filePath(), L::recordSize);
    if (bytes && bytes->size() == L::recordSize) {
        result.status = SettingsLoadStatus::Loaded;
        // Repairs are made in memory only. The file keeps its old bytes until someone calls Save,
        // and the result tells the caller that they differ.
        result.repaired = FromRecord(*bytes);
        return result;
    }
    // No file, or one that does not hold a whole record: start again from the defaults.
    SetDefaults();
    // An empty text means success. If saving fails, the defaults are still in place and usable,
    // and only the status and the error text differ.
    result.error = Save();
    result.status =
        result.error.empty() ? SettingsLoadStatus::Created : SettingsLoadStatus::CreateFailed;
    return result;
}

std::string SettingsFile::Save() const
{
    return AtomicFile::Replace(filePath(), ToRecord());
}

const LabelFormat& SettingsFile::labelFormat(int k) const
{
    CheckSlot(k);
    return labelFormats_[k - 1];
}

void SettingsFile::setLabelFormat(int k, const LabelFormat& format)
{
    // Checks the slot number but not the format itself, which is stored as given; Repair runs only
    // when a record is read.
    CheckSlot(k);
    labelFormats_[k - 1] = format;
}

const SettingsPrintSlot& SettingsFile::printSlot(int k) const
{
    CheckSlot(k);
    return printSlots_[k - 1];
}

void SettingsFile::setPrintSlot(int k, const SettingsPrintSlot& slot)
{
    // As with label formats, the values are taken unchecked, so a row count out of range stays
    // until the record is next read.
    CheckSlot(k);
    printSlots_[k - 1] = slot;
}

std::string SettingsFile::FaceName(int face)
{
    // An unknown face number falls back to the first face instead of throwing as the slot
    // accessors do.
    return face >= 0 && face < faceCount ? faceNames[face] : faceNames[0];
}

std::uint8_t SettingsFile::PitchAndFamily(int face)
{
    // Uses the same fallback as FaceName, so an invalid number still yields a name and a pitch
    // that belong together.
    return face >= 0 && face < faceCount ? pitchAndFamilies[face] : pitchAndFamilies[0];
}

} // namespace vg
