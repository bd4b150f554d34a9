// The one open dBase III+ data file: header, field table and the text of single fields.
#pragma once

// File layout as read (offsets 0-based, numbers little-endian):
//
//   header   0   1  version byte: 0x03, or 0x83 with a memo file; anything else is refused
//            1   3  date of last update (ignored)
//            4   4  record count
//            8   2  header length
//           10   2  record length, the deletion flag byte included
//           12  20  ignored
//           32  32  descriptor of field k at 32 * k, k = 1 .. (header length - 32) / 32
//   field    0  10  name, up to the first zero byte
//           11   1  type letter
//           16   1  length
//           17   1  decimal count (kept for N only)
//   record r starts at header length + (r - 1) * record length; its first byte is the deletion
//   flag, which is skipped and never interpreted; the fields follow without gaps.

#include "dbase/DbfField.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vg {

enum class DbfOpenResult { Success, CannotOpen, NotDbase };

// The seven DOS umlauts and sharp s become their code page 1252 bytes; other bytes stay.
std::string ConvertDosToWindows(std::string_view stored);

class DbfTable {
public:
    static constexpr int maxFields = 128;
    static constexpr int descriptorSize = 32;
    static constexpr std::uint8_t versionPlain = 0x03;
    static constexpr std::uint8_t versionWithMemo = 0x83;

    DbfTable() = default;
    ~DbfTable();
    DbfTable(const DbfTable&) = delete;
    DbfTable& operator=(const DbfTable&) = delete;

    // Closes any open file first. A path that does not exist is matched regardless of letter
    // case, component by component. Reads the header and the descriptors only. A file whose
    // header is cut short, or whose field count is 0 or above 128, is NotDbase.
    DbfOpenResult Open(const std::filesystem::path& path);
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    std::uint32_t RecordCount() const { return recordCount_; }
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    std::uint16_t HeaderLength() const { return headerLength_; }
    std::uint16_t RecordLength() const { return recordLength_; }
    // The path as passed to Open.
    const std::string& DisplayName() const { return displayName_; }
    // field: 1..FieldCount(); any other number gives an empty field of type None.
    const DbfField& Field(int field) const;

    // Header length + 1 + record length * record count, as the structure list shows it.
    std::uint64_t FileSize() const;
    // Whole records the file really holds behind its header (at most RecordCount()), so a
    // caller can tell a truncated file.
    std::uint32_t RecordsInFile() const { return recordsInFile_; }

    // The field texts below are empty optionals when the file is not open, the record is not
    // 1..RecordCount(), the field is not 1..FieldCount(), or the bytes cannot be read (a
    // truncated file or a read error). Record 0 never reads from inside the header.

    // Converted and treated by type for printing on a label.
    std::optional<std::string> LabelText(std::uint32_t record, int field) const;
    // Converted and treated by type for the record display; fields above 50 bytes come whole.
    std::optional<std::string> DisplayText(std::uint32_t record, int field) const;
    // The stored bytes, field length long, neither converted nor trimmed.
    std::optional<std::string> RawText(std::uint32_t record, int field) const;

    // Hands the stored bytes of one field of records first..last (clamped to 1..RecordCount())
    // to visit in ascending order, reading the file sequentially in large blocks. Returns
    // false when a read failed; the records before it have been visited.
    bool
    ScanRawText(int field, std::uint32_t first, std::uint32_t last,
                const std::function<void(std::uint32_t record, std::string_view raw)>& visit) const;

private:
    bool ValidField(std::uint32_t record, int field) const;
    std::uint64_t FieldPosition(std::uint32_t record, const DbfField& f) const;

    int fd_ = -1;
    std::string displayName_;
    std::uint32_t recordCount_ = 0;
    std::uint32_t recordsInFile_ = 0;
    std::uint16_t headerLength_ = 0;
    std::uint16_t recordLength_ = 0;
    std::vector<DbfField> fields_;
};

} // namespace vg
