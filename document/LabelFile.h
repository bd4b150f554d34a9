// The label file ("*.efw"): one record of 33345 bytes holding a LabelDocument, its reader and
// writer, and the one-way conversion of files of the previous 33292-byte format.
#pragma once

#include "document/LabelDocument.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vg {

// The record, little-endian. Line i = 1..100, list l = 1..3, entry e = 1..100, series s = 1..3.
//
//   offset                        size  field
//   0                             6     lineCount, Real6 of a whole number (read truncated)
//   6                             6     widthCm, Real6
//   12                            6     lengthCm, Real6
//   18                            1     borderStyle + 10 x borderColour
//   19 + 41(i-1)                  41    line i face name, zero-terminated (40 characters at most)
//   4119 + 8(i-1)                 8     line i style: charSet, fontSize, italic, underline, bold,
//                                       alignment, colour, pitchAndFamily
//   4919 + 201(i-1)               201   line i text, ShortString[200]
//   25019 + 2600(l-1) + 26(e-1)   26    list l entry e text, ShortString[25]
//   32819 + 100(l-1) + (e-1)      1     list l entry e colour
//   33119 + 18(s-1)               18    series s start, step, end: three Real6
//   33173 + 2(s-1)                2     series s digits, decimals
//   33179 + (l-1)                 1     list l entryCount
//   33182 + (l-1)                 1     list l line
//   33185 + (s-1)                 1     series s line
//   33188                         1     dataFileLinked, 1 or 0
//   33189                         41    dataFileName, ShortString[40]; empty when not linked
//   33230                         1     bitmap.present, 1 or 0
//   33231                         1     bitmap.position (written as 0 without a picture)
//   33232                         1     bitmap.fitToSize (written as 1 without a picture)
//   33233, 33239, 33245, 33251    6     bitmap widthCm, lengthCm, xCm, yCm, Real6 (0 without)
//   33257                         41    bitmap.fileName, ShortString[40] (empty without)
//   33298                         21    printSetting.name, ShortString[20]
//   33319                         1     printSetting.rows
//   33320                         1     printSetting.printColours
//   33321, 33327, 33333, 33339    6     printSetting rowSpacingCm, topMarginCm, leftMarginCm,
//                                       labelSpacingCm, Real6
//   33345                               end of record
//
// The previous format is the same record without the series formats (33173..33178) and without
// the print setting: its bytes 33173..33291 are the current 33179..33297; it is 33292 bytes long.
namespace LabelFileLayout {
inline constexpr std::size_t lineCount = 0;
inline constexpr std::size_t widthCm = 6;
inline constexpr std::size_t lengthCm = 12;
inline constexpr std::size_t border = 18;
inline constexpr std::size_t faceNames = 19;
inline constexpr std::size_t faceNameSize = 41;
inline constexpr std::size_t lineStyles = 4119;
inline constexpr std::size_t lineStyleSize = 8;
inline constexpr std::size_t lineTexts = 4919;
inline constexpr std::size_t lineTextSize = 201;
inline constexpr std::size_t variableTexts = 25019;
inline constexpr std::size_t variableTextSize = 26;
inline constexpr std::size_t variableListTextsSize = 2600;
inline constexpr std::size_t variableColours = 32819;
inline constexpr std::size_t seriesValues = 33119;
inline constexpr std::size_t seriesValuesSize = 18;
inline constexpr std::size_t seriesFormats = 33173;
inline constexpr std::size_t seriesFormatSize = 2;
inline constexpr std::size_t entryCounts = 33179;
inline constexpr std::size_t listLines = 33182;
inline constexpr std::size_t seriesLines = 33185;
inline constexpr std::size_t dataFileLinked = 33188;
inline constexpr std::size_t dataFileName = 33189;
inline constexpr std::size_t bitmapPresent = 33230;
inline constexpr std::size_t bitmapPosition = 33231;
inline constexpr std::size_t bitmapFitToSize = 33232;
inline constexpr std::size_t bitmapWidthCm = 33233;
inline constexpr std::size_t bitmapLengthCm = 33239;
inline constexpr std::size_t bitmapXCm = 33245;
inline constexpr std::size_t bitmapYCm = 33251;
inline constexpr std::size_t bitmapFileName = 33257;
inline constexpr std::size_t printName = 33298;
inline constexpr std::size_t printRows = 33319;
inline constexpr std::size_t printColours = 33320;
inline constexpr std::size_t printRowSpacingCm = 33321;
inline constexpr std::size_t printTopMarginCm = 33327;
inline constexpr std::size_t printLeftMarginCm = 33333;
inline constexpr std::size_t printLabelSpacingCm = 33339;
inline constexpr std::size_t recordSize = 33345;

// The previous format.
inline constexpr std::size_t previousRecordSize = 33292;
inline constexpr std::size_t previousKeptPrefix = seriesFormats; // 0..33172 stay where they are
inline constexpr std::size_t previousTail = 33173;               // moves to previousTail + 6

static_assert(lineStyles == faceNames + maxLines * faceNameSize);
static_assert(lineTexts == lineStyles + maxLines * lineStyleSize);
static_assert(variableTexts == lineTexts + maxLines * lineTextSize);
static_assert(variableListTextsSize == maxVariableEntries * variableTextSize);
static_assert(variableColours == variableTexts + variableListCount * variableListTextsSize);
static_assert(seriesValues == variableColours + variableListCount * maxVariableEntries);
static_assert(seriesFormats == seriesValues + numberSeriesCount * seriesValuesSize);
static_assert(entryCounts == seriesFormats + numberSeriesCount * seriesFormatSize);
static_assert(dataFileName + 41 == bitmapPresent);
static_assert(bitmapFileName + 41 == printName);
static_assert(printLabelSpacingCm + 6 == recordSize);
static_assert(previousRecordSize + (entryCounts - previousTail) + 47 == recordSize);

inline constexpr std::size_t FaceNameSlot(int i)
{
    return faceNames + (i - 1) * faceNameSize;
}
inline constexpr std::size_t LineStyleSlot(int i)
{
    return lineStyles + (i - 1) * lineStyleSize;
}
inline constexpr std::size_t LineTextSlot(int i)
{
    return lineTexts + (i - 1) * lineTextSize;
}
inline constexpr std::size_t VariableText(int l, int e)
{
    return variableTexts + (l - 1) * variableListTextsSize + (e - 1) * variableTextSize;
}
inline constexpr std::size_t VariableColour(int l, int e)
{
    return variableColours + (l - 1) * maxVariableEntries + (e - 1);
}
inline constexpr std::size_t SeriesValues(int s)
{
    return seriesValues + (s - 1) * seriesValuesSize;
}
inline constexpr std::size_t SeriesFormat(int s)
{
    return seriesFormats + (s - 1) * seriesFormatSize;
}
} // namespace LabelFileLayout

enum class LabelReadStatus {
    Ok,
    CannotOpen,  // the file does not exist or cannot be read: Load does nothing
    WrongFormat, // shorter than one record: Load offers the conversion
};

enum class ConvertStatus {
    Converted,
    WrongSize,   // not 33292..66583 bytes long, or unreadable
    CannotWrite, // the new file could not be written; the old one is unchanged
};

struct ConvertResult {
    ConvertStatus status = ConvertStatus::Converted;
    std::string error; // for CannotWrite
    bool ok() const { return status == ConvertStatus::Converted; }
};

namespace LabelFile {

// Whether a name is taken for a label file: it contains ".efw" in any case.
bool IsLabelFileName(std::string_view name);

// The record of a label. The writer writes all 100 lines, all 300 variable entries and all three
// series whatever the counts say. Without a data file it writes an unlinked, empty name; without a
// picture present 0, position 0, fitToSize 1, the four lengths 0 and an empty name. Face names
// and other fields are written as they are in memory.
std::vector<std::uint8_t> BuildRecord(const LabelDocument& label);

// Fills a label from a record of at least 33345 bytes (bytes behind it are ignored); throws
// std::invalid_argument for a shorter one. Values that later code would index with are made
// safe here: lineCount is truncated and kept within 0..100, entryCount within 0..100, and a list
// or series line above 100 becomes 0 (none). Everything else is taken as stored: a border style
// above 6 draws no border, a colour above 11 keeps the last colour, an alignment outside 1..3 or
// a font size 0 are the renderer's to handle. ShortString lengths above the capacity read as the
// capacity; a face name without a terminating zero is its first 40 characters.
LabelDocument ParseRecord(std::span<const std::uint8_t> record);

// Reads the first record of a plain file (anything else cannot be opened). On failure the label
// is left as it was.
LabelReadStatus Read(const std::filesystem::path& path, LabelDocument& label);

// Writes the label as the file's only record, through a temporary file in the same folder that
// replaces the old file once written. Returns an empty text on success, else what went wrong
// (the old file is then unchanged). Without a picture the label's bitmap.position is set to 1,
// as after every save.
std::string Write(const std::filesystem::path& path, LabelDocument& label);

// The current record made from one of the previous format (at least 33292 bytes): the series
// formats become digits 100 and decimals 0 and the print setting is empty.
std::vector<std::uint8_t> ConvertPreviousRecord(std::span<const std::uint8_t> previous);

// Converts a file of the previous format in place. The file must be at least 33292 and less than
// 66584 bytes long; its first record is converted and the file replaced through a temporary file,
// so a failure never loses the old content.
ConvertResult ConvertPreviousFormat(const std::filesystem::path& path);

} // namespace LabelFile

} // namespace vg
