/*
 * Converts a label to and from one record of fixed size and moves that record to and from disk.
 * Each part of the label has a Parse and a Write helper that use the same offsets from
 * LabelFileLayout, so a change to one needs the same change in the other. Read checks the file and
 * its length before ParseRecord runs the parse helpers; Write lets BuildRecord run the write
 * helpers and hands the bytes to AtomicFile::Replace. ConvertPreviousFormat rearranges a record of
 * the previous layout into the current one and replaces the file at the same path.
 */
#include "document/LabelFile.h"

#include "common/AtomicFile.h"
#include "common/Cp1252.h"
#include "common/RecordBytes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vg::LabelFile {

namespace L = LabelFileLayout;
namespace RB = RecordBytes;
using In = RB::In;
using Out = RB::Out;

namespace {

// Size, border and the line count.

void ParseHeader(In r, LabelDocument& label)
{
    // The count is stored as a Real6, so a file can hold fractions or values out of range.
    // Truncating and clamping keep it within the line slots: 12.7 gives 12, 250 gives 100 and -3
    // gives 0.
    const double count = std::trunc(RB::GetReal6(r, L::lineCount).ToDouble());
    label.lineCount = static_cast<std::int16_t>(std::clamp(count, 0.0, double(maxLines)));
    label.widthCm = RB::GetReal6(r, L::widthCm);
    label.lengthCm = RB::GetReal6(r, L::lengthCm);
    const std::uint8_t border = RB::GetU8(r, L::border);
    // One byte carries both values, the style in the last decimal digit and the colour in the
    // tens: 34 gives style 4 and colour 3.
    label.borderStyle = border % 10;
    label.borderColour = border / 10;
}

void WriteHeader(Out r, const LabelDocument& label)
{
    RB::PutReal6(r, L::lineCount, Real6::FromDouble(label.lineCount));
    RB::PutReal6(r, L::widthCm, label.widthCm);
    RB::PutReal6(r, L::lengthCm, label.lengthCm);
    // Reverse of the split in ParseHeader. The style must stay below 10, or it would spill into
    // the colour, and the sum must fit a byte, so colour 25 with style 5, giving 255, is the
    // highest pair.
    RB::PutU8(r, L::border, static_cast<std::uint8_t>(label.borderStyle + 10 * label.borderColour));
}

// The 100 line slots: face names, the other style bytes and the texts.

void ParseLineSlots(In r, LabelDocument& label)
{
    // All slots are read whatever lineCount says, so text and style stored beyond the last used
    // line are kept.
    for (int i = 1; i <= maxLines; ++i) {
        LabelLine& line = label.line(i);
        line.style.faceName = RB::GetZeroTerminated(r, L::FaceNameSlot(i), L::faceNameSize);
        // The eight style bytes lie side by side from s, and their order here must match
        // WriteLineSlots.
        const std::size_t s = L::LineStyleSlot(i);
        line.style.charSet = RB::GetU8(r, s + 0);
        line.style.fontSize = RB::GetU8(r, s + 1);
        line.style.italic = RB::GetU8(r, s + 2);
        line.style.underline = RB::GetU8(r, s + 3);
        line.style.bold = RB::GetU8(r, s + 4);
        line.style.alignment = RB::GetU8(r, s + 5);
        line.style.colour = RB::GetU8(r, s + 6);
        line.style.pitchAndFamily = RB::GetU8(r, s + 7);
        line.text = RB::GetShortString<200>(r, L::LineTextSlot(i));
    }
}

void WriteLineSlots(Out r, const LabelDocument& label)
{
    // Slots beyond lineCount are written too, which lets a label come back from the file with its
    // unused slots as they were.
    for (int i = 1; i <= maxLines; ++i) {
        const LabelLine& line = label.line(i);
        RB::PutZeroTerminated(r, L::FaceNameSlot(i), L::faceNameSize, line.style.faceName);
        const std::size_t s = L::LineStyleSlot(i);
        RB::PutU8(r, s + 0, line.style.charSet);
        RB::PutU8(r, s + 1, line.style.fontSize);
        RB::PutU8(r, s + 2, line.style.italic);
        RB::PutU8(r, s + 3, line.style.underline);
        RB::PutU8(r, s + 4, line.style.bold);
        RB::PutU8(r, s + 5, line.style.alignment);
        RB::PutU8(r, s + 6, line.style.colour);
        RB::PutU8(r, s + 7, line.style.pitchAndFamily);
        RB::PutShortString(r, L::LineTextSlot(i), line.text);
    }
}

// The three variable lists: 300 entries, then the counts and lines.

std::uint8_t SafeLine(std::uint8_t line)
{
    // The number comes from the file and later picks a line, so one beyond the last slot becomes
    // 0, meaning none: 100 stays, 101 turns into 0. Variable lists and number series both use
    // this.
    return line <= maxLines ? line : 0;
}

void ParseVariableLists(In r, LabelDocument& label)
{
    for (int l = 1; l <= variableListCount; ++l) {
        VariableList& list = label.variableLists[l - 1];
        for (int e = 1; e <= maxVariableEntries; ++e) {
            // The layout functions count lists and entries from 1, the arrays from 0, hence the
            // subtraction.
            list.entries[e - 1].text = RB::GetShortString<25>(r, L::VariableText(l, e));
            list.entries[e - 1].colour = RB::GetU8(r, L::VariableColour(l, e));
        }
        // Caps the count at the size of the entries array, so a loop up to entryCount stays inside
        // it: a stored 130 becomes 100.
        list.entryCount =
            std::min<std::uint8_t>(RB::GetU8(r, L::entryCounts + (l - 1)), maxVariableEntries);
        list.line = SafeLine(RB::GetU8(r, L::listLines + (l - 1)));
    }
}

void WriteVariableLists(Out r, const LabelDocument& label)
{
    for (int l = 1; l <= variableListCount; ++l) {
        const VariableList& list = label.variableLists[l - 1];
        for (int e = 1; e <= maxVariableEntries; ++e) {
            RB::PutShortString(r, L::VariableText(l, e), list.entries[e - 1].text);
            RB::PutU8(r, L::VariableColour(l, e), list.entries[e - 1].colour);
        }
        RB::PutU8(r, L::entryCounts + (l - 1), list.entryCount);
        RB::PutU8(r, L::listLines + (l - 1), list.line);
    }
}

// The three number series: values, formats and lines.

void ParseNumberSeries(In r, LabelDocument& label)
{
    for (int s = 1; s <= numberSeriesCount; ++s) {
        NumberSeries& series = label.numberSeries[s - 1];
        // Start, step and end follow one another from v, each Real6::size bytes long; the digits
        // and decimals sit together at another offset, and the lines in a block of their own.
        const std::size_t v = L::SeriesValues(s);
        series.start = RB::GetReal6(r, v);
        series.step = RB::GetReal6(r, v + Real6::size);
        series.end = RB::GetReal6(r, v + 2 * Real6::size);
        series.digits = RB::GetU8(r, L::SeriesFormat(s));
        series.decimals = RB::GetU8(r, L::SeriesFormat(s) + 1);
        series.line = SafeLine(RB::GetU8(r, L::seriesLines + (s - 1)));
    }
}

void WriteNumberSeries(Out r, const LabelDocument& label)
{
    for (int s = 1; s <= numberSeriesCount; ++s) {
        const NumberSeries& series = label.numberSeries[s - 1];
        const std::size_t v = L::SeriesValues(s);
        RB::PutReal6(r, v, series.start);
        RB::PutReal6(r, v + Real6::size, series.step);
        RB::PutReal6(r, v + 2 * Real6::size, series.end);
        RB::PutU8(r, L::SeriesFormat(s), series.digits);
        RB::PutU8(r, L::SeriesFormat(s) + 1, series.decimals);
        RB::PutU8(r, L::seriesLines + (s - 1), series.line);
    }
}

// The data file link.

void ParseDataFile(In r, LabelDocument& label)
{
    // Any byte but 0 counts as linked, and saving writes it back as 1.
    label.dataFileLinked = RB::GetU8(r, L::dataFileLinked) != 0;
    label.dataFileName = RB::GetShortString<40>(r, L::dataFileName);
}

void WriteDataFile(Out r, const LabelDocument& label)
{
    RB::PutU8(r, L::dataFileLinked, label.dataFileLinked ? 1 : 0);
    // Without a link an empty name is stored, even if the label still holds one, so a leftover
    // name is gone after the next load.
    RB::PutShortString(r, L::dataFileName,
                       label.dataFileLinked ? label.dataFileName : ShortString<40>{});
}

// The picture.

void ParseBitmap(In r, LabelDocument& label)
{
    BitmapPlacement& b = label.bitmap;
    b.present = RB::GetU8(r, L::bitmapPresent) != 0;
    // Taken as stored, so a label without a picture that WriteBitmap saved comes back with
    // position 0 rather than the default 1.
    b.position = RB::GetU8(r, L::bitmapPosition);
    b.fitToSize = RB::GetU8(r, L::bitmapFitToSize) != 0;
    b.widthCm = RB::GetReal6(r, L::bitmapWidthCm);
    b.lengthCm = RB::GetReal6(r, L::bitmapLengthCm);
    b.xCm = RB::GetReal6(r, L::bitmapXCm);
    b.yCm = RB::GetReal6(r, L::bitmapYCm);
    b.fileName = RB::GetShortString<40>(r, L::bitmapFileName);
}

// Without a picture the position byte carries nothing; it is written as 0 so that the same label
// always gives the same bytes.
void WriteBitmap(Out r, const LabelDocument& label)
{
    const BitmapPlacement& b = label.bitmap;
    if (b.present) {
        RB::PutU8(r, L::bitmapPresent, 1);
        RB::PutU8(r, L::bitmapPosition, b.position);
        RB::PutU8(r, L::bitmapFitToSize, b.fitToSize ? 1 : 0);
        RB::PutReal6(r, L::bitmapWidthCm, b.widthCm);
        RB::PutReal6(r, L::bitmapLengthCm, b.lengthCm);
        RB::PutReal6(r, L::bitmapXCm, b.xCm);
        RB::PutReal6(r, L::bitmapYCm, b.yCm);
        RB::PutShortString(r, L::bitmapFileName, b.fileName);
    } else {
        RB::PutU8(r, L::bitmapPresent, 0);
        RB::PutU8(r, L::bitmapPosition, 0);
        // Fit to size is stored as on, the same default a new label has.
        RB::PutU8(r, L::bitmapFitToSize, 1);
        // Zeros and an empty name replace whatever sizes and file name the label still holds from
        // an earlier picture, so they don't reach the file.
        for (std::size_t offset : {L::bitmapWidthCm, L::bitmapLengthCm, L::bitmapXCm, L::bitmapYCm})
            RB::PutReal6(r, offset, Real6{});
        RB::PutShortString(r, L::bitmapFileName, ShortString<40>{});
    }
}

// The page layout last printed with.

void ParsePrintSetting(In r, LabelDocument& label)
{
    PrintSetting& p = label.printSetting;
    p.name = RB::GetShortString<20>(r, L::printName);
    p.rows = RB::GetU8(r, L::printRows);
    p.printColours = RB::GetU8(r, L::printColours);
    p.rowSpacingCm = RB::GetReal6(r, L::printRowSpacingCm);
    p.topMarginCm = RB::GetReal6(r, L::printTopMarginCm);
    p.leftMarginCm = RB::GetReal6(r, L::printLeftMarginCm);
    p.labelSpacingCm = RB::GetReal6(r, L::printLabelSpacingCm);
}

void WritePrintSetting(Out r, const LabelDocument& label)
{
    // Unlike the picture and the data file name, these values are written as they are, with no
    // flag deciding whether they count.
    const PrintSetting& p = label.printSetting;
    RB::PutShortString(r, L::printName, p.name);
    RB::PutU8(r, L::printRows, p.rows);
    RB::PutU8(r, L::printColours, p.printColours);
    RB::PutReal6(r, L::printRowSpacingCm, p.rowSpacingCm);
    RB::PutReal6(r, L::printTopMarginCm, p.topMarginCm);
    RB::PutReal6(r, L::printLeftMarginCm, p.leftMarginCm);
    RB::PutReal6(r, L::printLabelSpacingCm, p.labelSpacingCm);
}

} // namespace

bool IsLabelFileName(std::string_view name)
{
    // Lowering the name first lets "LABEL.EFW" match as well as "label.efw".
    return Cp1252::ToLower(name).find(".efw") != std::string::npos;
}

std::vector<std::uint8_t> BuildRecord(const LabelDocument& label)
{
    // Starting from zeros gives a fixed value to bytes that no helper writes, so equal labels give
    // equal records.
    std::vector<std::uint8_t> record(L::recordSize, 0);
    WriteHeader(record, label);
    WriteLineSlots(record, label);
    WriteVariableLists(record, label);
    WriteNumberSeries(record, label);
    WriteDataFile(record, label);
    WriteBitmap(record, label);
    WritePrintSetting(record, label);
    return record;
}

LabelDocument ParseRecord(std::span<const std::uint8_t> record)
{
    // The helpers read at fixed offsets up to the full record, so a short one is refused before
    // any of them runs.
    if (record.size() < L::recordSize)
        throw std::invalid_argument("label record too short");
    // Bytes after the record are cut off and ignored.
    const In r = record.first(L::recordSize);
    LabelDocument label;
    ParseHeader(r, label);
    ParseLineSlots(r, label);
    ParseVariableLists(r, label);
    ParseNumberSeries(r, label);
    ParseDataFile(r, label);
    ParseBitmap(r, label);
    ParsePrintSetting(r, label);
    return label;
}

// The label is assigned only once the whole record is parsed; with any other status than Ok it
// keeps its old content.
LabelReadStatus Read(const std::filesystem::path& path, LabelDocument& label)
{
    // Only plain files are read: a named pipe would block the program, a device never ends.
    std::error_code ec;
    // With the error code overload a missing path gives false instead of an exception, and so ends
    // as CannotOpen.
    if (!std::filesystem::is_regular_file(path, ec))
        return LabelReadStatus::CannotOpen;
    const auto bytes = AtomicFile::ReadPrefix(path, L::recordSize);
    if (!bytes)
        return LabelReadStatus::CannotOpen;
    // Reports a short file as a status, where ParseRecord would throw.
    if (bytes->size() < L::recordSize)
        return LabelReadStatus::WrongFormat;
    label = ParseRecord(*bytes);
    return LabelReadStatus::Ok;
}

std::string Write(const std::filesystem::path& path, LabelDocument& label)
{
    // Changes the caller's label, not the file: WriteBitmap stores 0 for a missing picture anyway.
    // The 1 is the value a new label has, and it stays set even when the replacing fails.
    if (!label.bitmap.present)
        label.bitmap.position = 1;
    return AtomicFile::Replace(path, BuildRecord(label));
}

std::vector<std::uint8_t> ConvertPreviousRecord(std::span<const std::uint8_t> previous)
{
    if (previous.size() < L::previousRecordSize)
        throw std::invalid_argument("previous label record too short");
    std::vector<std::uint8_t> record(L::recordSize, 0);
    // The first part has the same offsets in both layouts and is copied unchanged.
    std::copy_n(previous.begin(), L::previousKeptPrefix, record.begin());
    for (int s = 1; s <= numberSeriesCount; ++s) {
        // The formats are filled with the defaults of a new label. Left at zero, digits would read
        // as 0 instead of 100, the value for no padding.
        RB::PutU8(record, L::SeriesFormat(s), 100);
        RB::PutU8(record, L::SeriesFormat(s) + 1, 0);
    }
    // The rest of the previous record moves as one block to where the entry counts start now, so
    // its fields keep their order and spacing: the byte at previousTail + 5 lands at entryCounts +
    // 5. The size check above guarantees that the end of the range exists.
    std::copy(previous.begin() + L::previousTail, previous.begin() + L::previousRecordSize,
              record.begin() + L::entryCounts);
    // The print setting stays all zero: empty name, no rows, no colour, four lengths 0.
    return record;
}

ConvertResult ConvertPreviousFormat(const std::filesystem::path& path)
{
    ConvertResult result;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The whole-number division accepts a file that holds one full previous record but not two.
    // With a record of 1000 bytes, sizes 1000 to 1999 would pass, while 999 gives 0 and 2000 gives
    // 2. A file whose size can't be read is also reported as WrongSize.
    if (ec || size / L::previousRecordSize != 1) {
        result.status = ConvertStatus::WrongSize;
        return result;
    }
    const auto bytes = AtomicFile::ReadPrefix(path, L::previousRecordSize);
    // The read can still fail or come up short after the size was taken; checking again keeps
    // ConvertPreviousRecord from throwing.
    if (!bytes || bytes->size() < L::previousRecordSize) {
        result.status = ConvertStatus::WrongSize;
        return result;
    }
    // Replaces the file under its own name, and bytes that followed the previous record are not
    // carried over. An empty error text means success and leaves the status at its initial value.
    result.error = AtomicFile::Replace(path, ConvertPreviousRecord(*bytes));
    if (!result.error.empty())
        result.status = ConvertStatus::CannotWrite;
    return result;
}

} // namespace vg::LabelFile
