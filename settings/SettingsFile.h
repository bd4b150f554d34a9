// The user defaults kept in "vgnr.ini": default text style, print-area length, 20 named label
// sizes and 20 named page layouts, one binary record of 1813 bytes.
#pragma once

#include "common/Real6.h"
#include "common/ShortString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vg {

// The record, little-endian, no header. k is a slot number 1..20.
//
//   offset            size  field
//   0                 6     print-area length, Real6 cm; 0 = automatic
//   6                 1     default face: 0 Arial, 1 Courier New, 2 Times New Roman
//   7                 1     default font size 1..100
//   8                 1     default colour, palette index 0..11
//   9                 1     default bold 0/1
//   10                1     default italic 0/1
//   11                1     preselected label format, slot number
//   12                1     preselected print setting, slot number
//   13 + 21(k-1)      21    label format names, ShortString[20]
//   433 + 21(k-1)     21    print setting names, ShortString[20]
//   853 + 12(k-1)     12    label format sizes: width, length (Real6 cm)
//   1093 + 36(k-1)    36    print setting values, six Real6: rows, row spacing, top margin,
//                           left margin, label spacing, colour printing (1.0 or 0.0)
//   1813                    end of record
namespace SettingsLayout {
inline constexpr std::size_t printAreaLength = 0;
inline constexpr std::size_t defaultFace = 6;
inline constexpr std::size_t defaultSize = 7;
inline constexpr std::size_t defaultColour = 8;
inline constexpr std::size_t defaultBold = 9;
inline constexpr std::size_t defaultItalic = 10;
inline constexpr std::size_t defaultLabelFormat = 11;
inline constexpr std::size_t defaultPrintSetting = 12;
inline constexpr std::size_t labelFormatNames = 13;
inline constexpr std::size_t printSettingNames = 433;
inline constexpr std::size_t labelFormatSizes = 853;
inline constexpr std::size_t printSettingValues = 1093;
inline constexpr std::size_t recordSize = 1813;

inline constexpr int slotCount = 20;
inline constexpr std::size_t nameSize = 21;
inline constexpr std::size_t sizeSlotSize = 2 * Real6::size;
inline constexpr std::size_t valueSlotSize = 6 * Real6::size;

static_assert(printSettingNames == labelFormatNames + slotCount * nameSize);
static_assert(labelFormatSizes == printSettingNames + slotCount * nameSize);
static_assert(printSettingValues == labelFormatSizes + slotCount * sizeSlotSize);
static_assert(recordSize == printSettingValues + slotCount * valueSlotSize);

inline constexpr std::size_t LabelFormatName(int k)
{
    return labelFormatNames + (k - 1) * nameSize;
}
inline constexpr std::size_t PrintSettingName(int k)
{
    return printSettingNames + (k - 1) * nameSize;
}
inline constexpr std::size_t LabelFormatSize(int k)
{
    return labelFormatSizes + (k - 1) * sizeSlotSize;
}
inline constexpr std::size_t PrintSettingValues(int k)
{
    return printSettingValues + (k - 1) * valueSlotSize;
}
} // namespace SettingsLayout

// A named label size. A free slot has an empty name and both sizes 0.
struct LabelFormat {
    ShortString<20> name;
    Real6 widthCm, lengthCm;
    bool IsFree() const { return name.empty(); }
    friend bool operator==(const LabelFormat&, const LabelFormat&) = default;
};

// A named page layout as the settings keep it: every number a Real6, rows a whole number 1..20
// and printColours 1.0 or 0.0 in a used slot. (The label's own copy is PrintSetting in
// document/LabelDocument.h, with rows and printColours as bytes.)
struct SettingsPrintSlot {
    ShortString<20> name;
    Real6 rows, rowSpacingCm, topMarginCm, leftMarginCm, labelSpacingCm, printColours;
    bool IsFree() const { return name.empty(); }
    // Rows as the print dialog uses them: truncated to a whole number.
    int RowCount() const { return static_cast<int>(rows.ToDouble()); }
    friend bool operator==(const SettingsPrintSlot&, const SettingsPrintSlot&) = default;
};

// How loading the settings went. Loaded: the file was read (repaired tells whether bad values
// were replaced in memory; the file itself is left alone). Created: there was no usable file and
// one with the defaults was written. CreateFailed: the defaults are in memory but the file could
// not be written; error says why, and the caller must tell the user.
enum class SettingsLoadStatus { Loaded, Created, CreateFailed };

struct SettingsLoadResult {
    SettingsLoadStatus status = SettingsLoadStatus::Loaded;
    bool repaired = false;
    std::string error;
    bool ok() const { return status != SettingsLoadStatus::CreateFailed; }
};

class SettingsFile {
public:
    static constexpr const char* fileName = "vgnr.ini";
    static constexpr int faceCount = 3;

    // A settings object with the default record; nothing is read or written.
    SettingsFile();

    // The file's full name in a folder: the folder, a "/" unless it already ends in one, and
    // "vgnr.ini".
    static std::string FilePathIn(const std::string& folder);

    // Loads the file from the folder (the one current at start-up) and keeps the folder for every
    // later Save. A missing file, or one shorter than a record, is replaced by a file with the
    // defaults. A longer file is used from its first 1813 bytes and left as it is until a save.
    SettingsLoadResult Load(const std::string& folder);

    // Writes the whole record to the kept folder, replacing the file only once the new one is
    // written. Returns an empty text on success, otherwise what went wrong; the file then keeps
    // its old content and memory keeps the new values.
    std::string Save() const;

    const std::string& folder() const { return folder_; }
    std::string filePath() const { return FilePathIn(folder_); }

    // The record as bytes, and filling from bytes (values are taken as stored, then repaired;
    // returns whether something had to be repaired). FromRecord needs exactly 1813 bytes or more.
    std::vector<std::uint8_t> ToRecord() const;
    bool FromRecord(std::span<const std::uint8_t> record);
    void SetDefaults();
    static std::vector<std::uint8_t> DefaultRecord();

    // Fields. Setters store what they are given; the settings dialogs check ranges first.
    Real6 printAreaLength() const { return printAreaLength_; }
    void setPrintAreaLength(Real6 value) { printAreaLength_ = value; }
    int defaultFace() const { return defaultFace_; } // 0..2
    void setDefaultFace(int face) { defaultFace_ = static_cast<std::uint8_t>(face); }
    int defaultSize() const { return defaultSize_; } // 1..100
    void setDefaultSize(int size) { defaultSize_ = static_cast<std::uint8_t>(size); }
    int defaultColour() const { return defaultColour_; } // 0..11
    void setDefaultColour(int colour) { defaultColour_ = static_cast<std::uint8_t>(colour); }
    bool defaultBold() const { return defaultBold_ != 0; }
    void setDefaultBold(bool bold) { defaultBold_ = bold ? 1 : 0; }
    bool defaultItalic() const { return defaultItalic_ != 0; }
    void setDefaultItalic(bool italic) { defaultItalic_ = italic ? 1 : 0; }
    int defaultLabelFormat() const { return defaultLabelFormat_; } // slot 1..20
    void setDefaultLabelFormat(int slot) { defaultLabelFormat_ = static_cast<std::uint8_t>(slot); }
    int defaultPrintSetting() const { return defaultPrintSetting_; } // slot 1..20
    void setDefaultPrintSetting(int slot)
    {
        defaultPrintSetting_ = static_cast<std::uint8_t>(slot);
    }

    // Slots k = 1..20; a k outside that range throws std::out_of_range.
    const LabelFormat& labelFormat(int k) const;
    void setLabelFormat(int k, const LabelFormat& format);
    const SettingsPrintSlot& printSlot(int k) const;
    void setPrintSlot(int k, const SettingsPrintSlot& slot);

    // The default style derived from the face number.
    static std::string FaceName(int face);        // "Arial", "Courier New", "Times New Roman"
    static std::uint8_t PitchAndFamily(int face); // 34, 49, 18
    static int Weight(bool bold) { return bold ? 700 : 400; }
    std::string defaultFaceName() const { return FaceName(defaultFace_); }
    std::uint8_t defaultPitchAndFamily() const { return PitchAndFamily(defaultFace_); }
    int defaultWeight() const { return Weight(defaultBold()); }

private:
    void ParseRecord(std::span<const std::uint8_t> record);
    void WriteRecord(std::span<std::uint8_t> record) const;
    bool Repair();

    std::string folder_;
    Real6 printAreaLength_;
    std::uint8_t defaultFace_ = 0;
    std::uint8_t defaultSize_ = 15;
    std::uint8_t defaultColour_ = 0;
    std::uint8_t defaultBold_ = 0;
    std::uint8_t defaultItalic_ = 0;
    std::uint8_t defaultLabelFormat_ = 1;
    std::uint8_t defaultPrintSetting_ = 1;
    std::array<LabelFormat, SettingsLayout::slotCount> labelFormats_{};
    std::array<SettingsPrintSlot, SettingsLayout::slotCount> printSlots_{};
};

} // namespace vg
