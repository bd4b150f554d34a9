/*
 * Opens a dBase III+ file for reading and delivers its fields as text. Open checks the header,
 * turns the descriptors into fields_ and works out how many records the file really holds. RawText
 * finds and reads one field; LabelText and DisplayText build on it, converting the characters and
 * formatting by type. ScanRawText visits one field across many records through a block buffer.
 * Records and fields count from 1, and all reads name their own file position, so none depends on
 * an earlier one.
 */
#include "dbase/DbfTable.h"

#include "common/CaseInsensitivePath.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vg {

namespace {

constexpr std::size_t offVersion = 0;
constexpr std::size_t offRecordCount = 4;
constexpr std::size_t offHeaderLength = 8;
constexpr std::size_t offRecordLength = 10;
constexpr std::size_t fileHeaderSize = 32;
// These offsets count from the start of a field descriptor, not from the start of the file.
constexpr std::size_t offFieldName = 0;
constexpr std::size_t fieldNameSize = 10;
constexpr std::size_t offFieldType = 11;
constexpr std::size_t offFieldLength = 16;
constexpr std::size_t offFieldDecimals = 17;
static_assert(fileHeaderSize == DbfTable::descriptorSize);

// Fields longer than this come whole from DisplayText; the dialog splits them itself.
constexpr std::size_t displayPieceLength = 50;

std::uint16_t Le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened before the shift; a plain int would overflow when the top byte is 0x80 or
// more.
std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

// Reads up to size bytes at pos; fewer only at the end of the file. -1 on a read error.
long long ReadAt(int fd, void* out, std::size_t size, std::uint64_t pos)
{
    std::size_t done = 0;
    while (done < size) {
        // pread may deliver less than asked, so each pass carries on behind the bytes already
        // read. An interrupted call is simply repeated.
        const ssize_t n = ::pread(fd, static_cast<char*>(out) + done, size - done,
                                  static_cast<off_t>(pos + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

// Treats a short read like an error. A size of 0 succeeds without reading, so a field of length 0
// gives empty text.
bool ReadExactly(int fd, void* out, std::size_t size, std::uint64_t pos)
{
    return ReadAt(fd, out, size, pos) == static_cast<long long>(size);
}

// Every run of n spaces becomes n mod 2 spaces, as removing pairs of adjacent spaces does.
std::string CollapseSpacePairs(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != ' ') {
            out += text[i++];
            continue;
        }
        // Three spaces between two words leave one, but two leave none and join the words.
        std::size_t run = 0;
        while (i < text.size() && text[i] == ' ') {
            ++run;
            ++i;
        }
        if (run % 2 == 1)
            out += ' ';
    }
    return out;
}

std::string RemoveSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

// substr throws when it starts past the end, so a missing part becomes empty text. A date field of
// only four bytes, 1995, therefore shows as ..1995.
std::string Part(std::string_view text, std::size_t from, std::size_t count)
{
    return from < text.size() ? std::string(text.substr(from, count)) : std::string();
}

// YYYYMMDD becomes DD.MM.YYYY.
std::string DateText(std::string_view stored)
{
    return Part(stored, 6, 2) + "." + Part(stored, 4, 2) + "." + Part(stored, 0, 4);
}

// Field returns a reference, so its answer for a bad number must be an object that outlives the
// call.
const DbfField noField{};

} // namespace

// Changes only the German umlauts and ß, one byte for one byte, so the length and all positions in
// the text stay the same.
std::string ConvertDosToWindows(std::string_view stored)
{
    std::string out(stored);
    for (char& c : out) {
        // char may be signed, and then 0x81 would be negative and match no case without the cast.
        switch (static_cast<unsigned char>(c)) {
        case 0x81:
            c = '\xFC'; // ü
            break;
        case 0x84:
            c = '\xE4'; // ä
            break;
        case 0x8E:
            c = '\xC4'; // Ä
            break;
        case 0x94:
            c = '\xF6'; // ö
            break;
        case 0x99:
            c = '\xD6'; // Ö
            break;
        case 0x9A:
            c = '\xDC'; // Ü
            break;
        case 0xE1:
            c = '\xDF'; // ß
            break;
        default:
            break;
        }
    }
    return out;
}

DbfTable::~DbfTable()
{
    Close();
}

void DbfTable::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // Marks the table as closed, so that a second Close does not close a descriptor number that
    // may be in use elsewhere by then.
    fd_ = -1;
    displayName_.clear();
    recordCount_ = 0;
    recordsInFile_ = 0;
    headerLength_ = 0;
    recordLength_ = 0;
    fields_.clear();
}

DbfOpenResult DbfTable::Open(const std::filesystem::path& path)
{
    // The old table is given up first, even if the new file is then refused. Members are filled
    // only after all checks have passed, so a failed Open leaves the table closed.
    Close();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
        // Paths kept in lower case still open files whose names have capitals, as under DOS.
        if (const auto found = CaseInsensitivePath::Find(path))
            fd = ::open(found->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (fd < 0)
        return DbfOpenResult::CannotOpen;
    // O_NONBLOCK keeps a named pipe from hanging the open; it is refused just below.
    struct stat info {};
    // Until fd_ takes the descriptor over at the end, each failing path has to close it itself.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return DbfOpenResult::CannotOpen;
    }

    // Any header that cannot be read whole counts as not being a dBase III+ file.
    auto refuse = [fd] {
        ::close(fd);
        return DbfOpenResult::NotDbase;
    };
    std::uint8_t header[fileHeaderSize];
    if (!ReadExactly(fd, header, 1, 0))
        return refuse();
    if (header[offVersion] != versionPlain && header[offVersion] != versionWithMemo)
        return refuse();
    if (!ReadExactly(fd, header, sizeof header, 0))
        return refuse();

    const std::uint32_t recordCount = Le32(header + offRecordCount);
    const std::uint16_t headerLength = Le16(header + offHeaderLength);
    const std::uint16_t recordLength = Le16(header + offRecordLength);
    // The header is 32 bytes plus 32 for each field. A length of 161 gives 129 / 32 = 4 fields,
    // and the division drops the odd byte left over.
    const int fieldCount =
        headerLength < fileHeaderSize ? 0 : (headerLength - int{fileHeaderSize}) / descriptorSize;
    // Without fields there is nothing to merge, and dBase III+ has at most 128.
    if (fieldCount < 1 || fieldCount > maxFields)
        return refuse();

    std::vector<std::uint8_t> descriptors(static_cast<std::size_t>(fieldCount) * descriptorSize);
    if (!ReadExactly(fd, descriptors.data(), descriptors.size(), fileHeaderSize))
        return refuse();

    std::vector<DbfField> fields(static_cast<std::size_t>(fieldCount));
    std::uint32_t offset = 0;
    for (int k = 0; k < fieldCount; ++k) {
        const std::uint8_t* d = descriptors.data() + static_cast<std::size_t>(k) * descriptorSize;
        DbfField& f = fields[static_cast<std::size_t>(k)];
        std::string name;
        // A name ends at its first zero or after 10 bytes, then is padded with spaces to the full
        // width.
        for (std::size_t i = 0; i < fieldNameSize && d[offFieldName + i] != 0; ++i)
            name += static_cast<char>(d[offFieldName + i]);
        name.resize(fieldNameSize, ' ');
        f.name.Assign(name);
        f.typeCode = DbfTypeForLetter(static_cast<char>(d[offFieldType]));
        f.length = d[offFieldLength];
        f.decimals = f.typeCode == DbfType::Number ? d[offFieldDecimals] : 0;
        // The offset is the running sum of lengths: fields of 20, 8 and 5 bytes start at 0, 20 and
        // 28.
        f.offset = offset;
        offset += f.length;
        // Must come last, as the line is made from the name, type, length and decimals set above.
        f.structureLine = BuildStructureLine(f);
    }

    fd_ = fd;
    // Keeps the path as it was asked for, even when the file was found under different capitals.
    displayName_ = path.string();
    recordCount_ = recordCount;
    headerLength_ = headerLength;
    recordLength_ = recordLength;
    fields_ = std::move(fields);
    // The header's count may exceed what the file holds. With a 161-byte header, 50-byte records
    // and 1161 bytes in all, 30 promised records become 1000 / 50 = 20; a partial record at the
    // end is not counted.
    const std::uint64_t size = static_cast<std::uint64_t>(info.st_size);
    // A record length of 0 holds no record at all, however many the header promises.
    if (recordLength_ == 0 || size <= headerLength_)
        recordsInFile_ = 0;
    else
        recordsInFile_ = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(recordCount_, (size - headerLength_) / recordLength_));
    return DbfOpenResult::Success;
}

const DbfField& DbfTable::Field(int field) const
{
    if (field < 1 || field > FieldCount())
        return noField;
    return fields_[static_cast<std::size_t>(field - 1)];
}

std::uint64_t DbfTable::FileSize() const
{
    // Computed from the header alone, so it can differ from the size on disk. Widening to 64 bits
    // first keeps the product from overflowing.
    return std::uint64_t{headerLength_} + 1 + std::uint64_t{recordLength_} * recordCount_;
}

bool DbfTable::ValidField(std::uint32_t record, int field) const
{
    // Checks against the header's count, not recordsInFile_. A record that is promised but absent
    // passes here and fails later, when it is read.
    return IsOpen() && record >= 1 && record <= recordCount_ && field >= 1 && field <= FieldCount();
}

std::uint64_t DbfTable::FieldPosition(std::uint32_t record, const DbfField& f) const
{
    // The 1 skips the deletion flag that starts each record. With a 161-byte header and 50-byte
    // records, a field at offset 20 of record 3 is at 161 + 1 + 100 + 20 = 282. The record must be
    // at least 1, or record - 1 wraps around.
    return std::uint64_t{headerLength_} + 1 + std::uint64_t{record - 1} * recordLength_ + f.offset;
}

std::optional<std::string> DbfTable::RawText(std::uint32_t record, int field) const
{
    if (!ValidField(record, field))
        return std::nullopt;
    const DbfField& f = Field(field);
    std::string bytes(f.length, '\0');
    // Fails when the file ends inside the field, so callers get no text rather than a partly
    // filled one.
    if (!ReadExactly(fd_, bytes.data(), bytes.size(), FieldPosition(record, f)))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> DbfTable::LabelText(std::uint32_t record, int field) const
{
    std::optional<std::string> raw = RawText(record, field);
    if (!raw)
        return std::nullopt;
    const std::string text = ConvertDosToWindows(*raw);
    switch (Field(field).typeCode) {
    case DbfType::Text:
        return CollapseSpacePairs(text);
    case DbfType::Number:
        return RemoveSpaces(text);
    case DbfType::Date:
        return DateText(text);
    // The stored bytes of a memo field are not shown, but they must still be readable to get here.
    case DbfType::Memo:
        return std::string("Memo-Feld");
    case DbfType::Logical:
    case DbfType::None:
        break;
    }
    return text;
}

std::optional<std::string> DbfTable::DisplayText(std::uint32_t record, int field) const
{
    std::optional<std::string> raw = RawText(record, field);
    if (!raw)
        return std::nullopt;
    std::string text = ConvertDosToWindows(*raw);
    if (text.size() > displayPieceLength)
        return text;
    const DbfField& f = Field(field);
    switch (f.typeCode) {
    case DbfType::Date:
        return DateText(text);
    case DbfType::Number:
        // Spaces go first so that the decimals can be counted from the end: 12,50 with 2 decimals
        // has its comma at 5 - 2 - 1 = 2 and becomes 12.50. The length check keeps that index from
        // going below 0, so a blank number stays empty.
        text = RemoveSpaces(text);
        // A number stored with a comma gets its point back.
        if (f.decimals > 0 && text.size() > f.decimals)
            text[text.size() - f.decimals - 1] = '.';
        return text;
    case DbfType::Memo:
        return std::string("Memo-Feld");
    case DbfType::Text:
    case DbfType::Logical:
    case DbfType::None:
        break;
    }
    return text;
}

bool DbfTable::ScanRawText(
    int field, std::uint32_t first, std::uint32_t last,
    const std::function<void(std::uint32_t record, std::string_view raw)>& visit) const
{
    if (!IsOpen() || field < 1 || field > FieldCount())
        return false;
    // Limits the range to existing record numbers; a range that is empty after this counts as
    // success without a visit.
    first = std::max<std::uint32_t>(first, 1);
    last = std::min(last, recordCount_);
    if (first > last)
        return true;

    const DbfField& f = Field(field);
    constexpr std::size_t blockSize = std::size_t{1} << 20;
    const std::uint64_t firstPos = FieldPosition(first, f);
    // Runs from the first field to the end of the last: records 1 to 3 of 50 bytes with a 20-byte
    // field span 2 * 50 + 20 = 120 bytes.
    const std::uint64_t span = std::uint64_t{last - first} * recordLength_ + f.length;
    ::posix_fadvise(fd_, static_cast<off_t>(firstPos), static_cast<off_t>(span),
                    POSIX_FADV_SEQUENTIAL);

    std::vector<char> block(blockSize);
    std::uint64_t blockStart = 0;
    std::size_t blockFill = 0;
    std::uint64_t pos = firstPos;
    // The counter is 64 bits wide because a 32-bit one would wrap and loop forever if last were
    // the largest 32-bit number.
    for (std::uint64_t r = first; r <= last; ++r, pos += recordLength_) {
        // Refills when the field is not wholly in the block. The new block starts at this field,
        // so one cut by the block's end is read again whole. With 50-byte records and a 20-byte
        // field, one full block serves 20972 records.
        if (pos < blockStart || pos + f.length > blockStart + blockFill) {
            const long long n = ReadAt(fd_, block.data(), block.size(), pos);
            // A block cut short by the end of the file is fine as long as it holds this field.
            // Otherwise the scan stops, with the earlier records already visited.
            if (n < static_cast<long long>(f.length))
                return false;
            blockStart = pos;
            blockFill = static_cast<std::size_t>(n);
        }
        // The view points into the block, which the next refill overwrites, so visit must copy
        // what it wants to keep.
        visit(static_cast<std::uint32_t>(r),
              std::string_view(block.data() + (pos - blockStart), f.length));
    }
    return true;
}

} // namespace vg
