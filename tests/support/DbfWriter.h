// Writes small dBase III+ files the way other programs do, for test fixtures and tools.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vg {

// Builds a dBase III table in memory and writes it out in one go. Field and Record return the
// writer itself, so calls can be chained. Record lays its values out at once with the columns
// known at that moment, so the fields must be declared before the first record. Bytes then joins
// the header, the stored records and the optional end marker, and WriteTo puts that string into a
// file.
class DbfWriter {
public:
    struct Column {
        std::string name; // at most 10 characters are written
        char type = 'C';
        std::uint8_t length = 10;
        std::uint8_t decimals = 0;
    };

    DbfWriter& Version(std::uint8_t version)
    {
        version_ = version;
        return *this;
    }
    DbfWriter& Field(std::string name, char type, std::uint8_t length, std::uint8_t decimals = 0)
    {
        columns_.push_back(Column{std::move(name), type, length, decimals});
        return *this;
    }
    // One value per field, in bytes as stored. N fields are right-aligned, all others
    // left-aligned, padded with spaces and cut to the field length.
    DbfWriter& Record(const std::vector<std::string>& values, bool deleted = false)
    {
        records_.push_back(RecordBytes(values, deleted));
        return *this;
    }
    // A record given whole, deletion flag included.
    DbfWriter& RawRecord(std::string bytes)
    {
        // The length is not compared with RecordLength(); whatever its size, the string counts as
        // one record in the header.
        records_.push_back(std::move(bytes));
        return *this;
    }
    DbfWriter& EndOfFileMarker(bool on)
    {
        endOfFile_ = on;
        return *this;
    }
    // Header values other than the ones the fields and records give, for broken files.
    DbfWriter& RecordCountInHeader(std::uint32_t count)
    {
        recordCount_ = count;
        return *this;
    }
    DbfWriter& HeaderLengthInHeader(std::uint16_t length)
    {
        headerLength_ = length;
        return *this;
    }

    std::uint16_t HeaderLength() const
    {
        // 32 bytes of file header, 32 per column and 1 for the terminator: nine columns give 321.
        // A forced value changes only this number, not the bytes that Header() lays out.
        return headerLength_.value_or(static_cast<std::uint16_t>(32 + 32 * columns_.size() + 1));
    }
    std::uint16_t RecordLength() const
    {
        // Starts at 1 for the deletion flag in front of the fields.
        std::size_t length = 1;
        for (const Column& c : columns_)
            length += c.length;
        return static_cast<std::uint16_t>(length);
    }

    // Header, descriptors and the 0x0D terminator.
    std::string Header(std::uint32_t recordCount) const
    {
        std::string out(32, '\0');
        out[0] = static_cast<char>(version_);
        out[1] = 96; // 1996-03-15
        out[2] = 3;
        out[3] = 15;
        Put32(out, 4, recordCount_.value_or(recordCount));
        Put16(out, 8, HeaderLength());
        Put16(out, 10, RecordLength());
        for (const Column& c : columns_) {
            std::string d(32, '\0');
            // At most 10 of the 11 name bytes are filled, so a zero byte always ends the name.
            // Both lengths are cut alike, which keeps the descriptor at 32 bytes.
            d.replace(0, std::min<std::size_t>(c.name.size(), 10), c.name.substr(0, 10));
            d[11] = c.type;
            d[16] = static_cast<char>(c.length);
            d[17] = static_cast<char>(c.decimals);
            out += d;
        }
        out += '\x0D';
        return out;
    }

    std::string RecordBytes(const std::vector<std::string>& values, bool deleted = false) const
    {
        std::string out(1, deleted ? '*' : ' ');
        for (std::size_t k = 0; k < columns_.size(); ++k) {
            const Column& c = columns_[k];
            // A missing value becomes a blank field, and values beyond the last column are
            // ignored.
            std::string v = k < values.size() ? values[k] : std::string();
            // Cutting first keeps the subtraction for the padding from going below zero.
            v = v.substr(0, std::min<std::size_t>(v.size(), c.length));
            const std::string pad(c.length - v.size(), ' ');
            // In an N field of length 6, "1001" becomes two spaces and "1001". The decimals are
            // not applied here, so the text must already carry them.
            out += c.type == 'N' ? pad + v : v + pad;
        }
        return out;
    }

    std::string Bytes() const
    {
        std::string out = Header(static_cast<std::uint32_t>(records_.size()));
        for (const std::string& r : records_)
            out += r;
        if (endOfFile_)
            out += '\x1A';
        return out;
    }

    bool WriteTo(const std::filesystem::path& path) const
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        const std::string bytes = Bytes();
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(file);
    }

private:
    static void Put16(std::string& out, std::size_t at, std::uint16_t v)
    {
        // Low byte first, as the format demands: 321 is 0x0141 and is stored as 41 01.
        out[at] = static_cast<char>(v & 0xFF);
        out[at + 1] = static_cast<char>(v >> 8);
    }
    static void Put32(std::string& out, std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }

    std::uint8_t version_ = 0x03;
    std::vector<Column> columns_;
    std::vector<std::string> records_;
    bool endOfFile_ = true;
    // Empty means "use the computed value", so that even 0 can be forced into the header.
    std::optional<std::uint32_t> recordCount_;
    std::optional<std::uint16_t> headerLength_;
};

} // namespace vg
