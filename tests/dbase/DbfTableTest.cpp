/*
 * Tests reading of dBase files through files that DbfWriter builds byte by byte. Each case writes
 * a file into the fixture's folder, opens it with DbfTable and checks the structure or the texts
 * of single fields. Raw text gives the stored bytes, while label and display texts are converted
 * by field type. The rest covers refused headers, files shorter than their header says, and files
 * without records. Records and fields are numbered from 1.
 */
#include "dbase/DbfTable.h"

#include "DbfFixture.h"

#include <tuple>

namespace vg {
namespace {

class DbfTableTest : public DbfFixture {};

// One field of every kind, as dBase, Clipper and FoxPro write them.
DbfWriter AllTypes(std::uint8_t version)
{
    // NOTIZ and WERT carry decimals on purpose: the reader is expected to report 0 for both and to
    // keep decimals for the number field alone.
    DbfWriter w;
    w.Version(version)
        .Field("NAME", 'C', 30)
        .Field("BETRAG", 'N', 8, 2)
        .Field("GEBURT", 'D', 8)
        .Field("AKTIV", 'L', 1)
        .Field("NOTIZ", 'M', 10, 3)
        .Field("WERT", 'F', 10, 2);
    return w;
}

TEST_F(DbfTableTest, ReadsFieldTableOfFilesWithAndWithoutMemo)
{
    // 0x03 marks a file without memo and 0x83 one with memo; both must give the same structure.
    for (const auto& [version, endMarker] :
         {std::tuple{0x03, true}, {0x03, false}, {0x83, true}, {0x83, false}}) {
        SCOPED_TRACE(version);
        DbfWriter w = AllTypes(static_cast<std::uint8_t>(version));
        w.EndOfFileMarker(endMarker).Record({"Hans"}).Record({"Eva"}, true);
        DbfTable table;
        ASSERT_EQ(table.Open(Write("a.dbf", w)), DbfOpenResult::Success);
        EXPECT_TRUE(table.IsOpen());
        EXPECT_EQ(table.RecordCount(), 2u);
        EXPECT_EQ(table.FieldCount(), 6);
        // A 32-byte header, 32 bytes for each field and one terminator byte: 225.
        EXPECT_EQ(table.HeaderLength(), 32 + 6 * 32 + 1);
        // The leading 1 is the deletion mark in front of each record; together 68 bytes.
        EXPECT_EQ(table.RecordLength(), 1 + 30 + 8 + 8 + 1 + 10 + 10);
        // 225 + 1 + 2 * 68 = 362. The same size is expected with and without the end marker.
        EXPECT_EQ(table.FileSize(), 32u + 6 * 32 + 1 + 1 + 68 * 2);

        // In the structure line the length is right-aligned to four places and the decimals to
        // two. A field of unknown type has no type word and no tab after it.
        const std::tuple<const char*, DbfType, int, int, const char*> expected[] = {
            {"NAME      ", DbfType::Text, 30, 0, "NAME      \t\tTEXT\t  30\t 0"},
            {"BETRAG    ", DbfType::Number, 8, 2, "BETRAG    \t\tZAHLEN\t   8\t 2"},
            {"GEBURT    ", DbfType::Date, 8, 0, "GEBURT    \t\tDATUM\t   8\t 0"},
            {"AKTIV     ", DbfType::Logical, 1, 0, "AKTIV     \t\tLOGISCH\t   1\t 0"},
            {"NOTIZ     ", DbfType::Memo, 10, 0, "NOTIZ     \t\tMEMO\t  10\t 0"},
            {"WERT      ", DbfType::None, 10, 0, "WERT      \t\t  10\t 0"},
        };
        for (int k = 1; k <= 6; ++k) {
            const auto& [name, type, length, decimals, line] = expected[k - 1];
            const DbfField& f = table.Field(k);
            EXPECT_EQ(f.name.str(), name);
            EXPECT_EQ(f.typeCode, type);
            EXPECT_EQ(f.length, length);
            EXPECT_EQ(f.decimals, decimals);
            EXPECT_EQ(f.structureLine.str(), line);
        }
        // Numbers on either side of 1 to 6 give an empty field description, so a caller may ask
        // without checking first.
        EXPECT_EQ(table.Field(0).typeCode, DbfType::None);
        EXPECT_EQ(table.Field(7).length, 0);
    }
}

TEST_F(DbfTableTest, NameStopsAtZeroByteAndTakesTenCharacters)
{
    DbfWriter w;
    w.Field("ABCDEFGHIJ", 'C', 2).Field("X", 'C', 2);
    DbfTable table;
    ASSERT_EQ(table.Open(Write("n.dbf", w)), DbfOpenResult::Success);
    EXPECT_EQ(table.Field(1).name.str(), "ABCDEFGHIJ");
    EXPECT_EQ(table.Field(2).name.str(), "X         ");
}

TEST_F(DbfTableTest, TextsByFieldType)
{
    DbfWriter w = AllTypes(0x83);
    w.Field("LANG", 'C', 60);
    // 20 characters and 40 spaces fill the field exactly. The runs of 2, 3 and 40 spaces leave 0,
    // 1 and 0, which gives "Zeilemit Abstand" on the label.
    const std::string lang = "Zeile  mit   Abstand" + std::string(40, ' ');
    w.Record({"M\x81ller      Hans", "12.50", "19960315", "T", "0000000001", "3.14", lang});
    w.Record({"Hans     ", "  12,50", "", "F", "", "", ""}, true);
    w.Record({"Max  Muster", "", "", "?", "", "", ""});
    DbfTable table;
    ASSERT_EQ(table.Open(Write("t.dbf", w)), DbfOpenResult::Success);

    // Pairs of adjacent spaces go, so a run of n spaces leaves n mod 2, padding included.
    struct Case {
        std::uint32_t record;
        int field;
        std::string label, display;
    };
    // "Hans" has 26 spaces of padding and loses them all, while "Max  Muster" has 19 and keeps
    // one. The display text keeps the padding. For numbers both texts drop the leading spaces, but
    // a decimal comma becomes a point in the display text alone.
    const Case cases[] = {
        {1, 1, "M\xFCllerHans", "M\xFCller      Hans" + std::string(14, ' ')},
        {2, 1, "Hans", "Hans" + std::string(26, ' ')},
        {3, 1, "MaxMuster ", "Max  Muster" + std::string(19, ' ')},
        {1, 2, "12.50", "12.50"},
        {2, 2, "12,50", "12.50"},
        {3, 2, "", ""},
        {1, 3, "15.03.1996", "15.03.1996"},
        {2, 3, "  .  .    ", "  .  .    "},
        {1, 4, "T", "T"},
        {1, 5, "Memo-Feld", "Memo-Feld"},
        {1, 6, "3.14      ", "3.14      "},
        {1, 7, "Zeilemit Abstand", lang},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << "/" << c.field);
        EXPECT_EQ(table.LabelText(c.record, c.field), c.label);
        EXPECT_EQ(table.DisplayText(c.record, c.field), c.display);
    }
    // Record 2 is marked deleted and still read; selection sees the stored bytes.
    EXPECT_EQ(table.RawText(1, 1), "M\x81ller      Hans" + std::string(14, ' '));
    // The raw number keeps its right alignment and its comma.
    EXPECT_EQ(table.RawText(2, 2), "   12,50");
}

TEST(DbfCharacters, SevenDosBytesBecomeWindowsCharacters)
{
    EXPECT_EQ(ConvertDosToWindows("\x81\x84\x8E\x94\x99\x9A\xE1"), "\xFC\xE4\xC4\xF6\xD6\xDC\xDF");
    // Everything else stays, including other DOS letters and the Windows umlauts.
    const std::string others = "Az09 \x82\x85\x90\xA0\xFC\xE4\xDF\x01\xFF";
    EXPECT_EQ(ConvertDosToWindows(others), others);
}

TEST_F(DbfTableTest, RefusesOtherFormatsAndBrokenHeaders)
{
    DbfWriter good;
    good.Field("NAME", 'C', 10).Record({"a"});
    const std::string bytes = good.Bytes();

    // The version is the first byte of the file.
    auto withVersion = [&](char v) {
        std::string b = bytes;
        b[0] = v;
        return b;
    };
    auto withHeaderLength = [&](std::uint16_t length) {
        std::string b = bytes;
        // Bytes 8 and 9 hold the header length, low byte first. The reader gets the number of
        // fields from it, so a changed length is enough to fake a wrong field table.
        b[8] = static_cast<char>(length & 0xFF);
        b[9] = static_cast<char>(length >> 8);
        return b;
    };
    // Length 33 leaves room for the header and the terminator but for no field. The last case
    // announces three descriptors, 96 bytes, and holds 40 bytes of them.
    const std::pair<const char*, std::string> cases[] = {
        {"FoxPro", withVersion('\x30')},
        {"dBase IV", withVersion('\x04')},
        {"dBase II", withVersion('\x02')},
        {"dBase IV memo", withVersion('\x8B')},
        {"empty file", ""},
        {"header cut short", bytes.substr(0, 10)},
        {"no fields", withHeaderLength(33)},
        {"header length below 32", withHeaderLength(5)},
        {"129 fields", withHeaderLength(32 + 129 * 32 + 1)},
        {"descriptors cut short", withHeaderLength(32 + 3 * 32 + 1).substr(0, 32 + 40)},
    };
    for (const auto& [what, content] : cases) {
        SCOPED_TRACE(what);
        DbfTable table;
        // A good table is opened first, so the checks below also prove that a failed Open drops
        // the table that was open before.
        ASSERT_EQ(table.Open(Write("ok.dbf", good)), DbfOpenResult::Success);
        EXPECT_EQ(table.Open(Write("bad.dbf", content)), DbfOpenResult::NotDbase);
        EXPECT_FALSE(table.IsOpen());
        EXPECT_EQ(table.FieldCount(), 0);
        EXPECT_EQ(table.LabelText(1, 1), std::nullopt);
    }
}

TEST_F(DbfTableTest, AcceptsTheMostFieldsDbaseHolds)
{
    DbfWriter w;
    for (int k = 1; k <= 128; ++k)
        w.Field("F" + std::to_string(k), 'C', 1);
    w.Record(std::vector<std::string>(128, "x"));
    DbfTable table;
    ASSERT_EQ(table.Open(Write("wide.dbf", w)), DbfOpenResult::Success);
    EXPECT_EQ(table.FieldCount(), 128);
    EXPECT_EQ(table.LabelText(1, 128), "x");
}

TEST_F(DbfTableTest, CannotOpenMissingFileOrFolder)
{
    DbfTable table;
    EXPECT_EQ(table.Open(folder_ / "missing.dbf"), DbfOpenResult::CannotOpen);
    // A folder exists under that name but is no file, so the answer is CannotOpen and not
    // NotDbase.
    EXPECT_EQ(table.Open(folder_), DbfOpenResult::CannotOpen);
    EXPECT_FALSE(table.IsOpen());
}

TEST_F(DbfTableTest, LowerCasePathOpensFileWithCapitals)
{
    DbfWriter w;
    w.Field("NAME", 'C', 4).Record({"Ulla"});
    Write("ADRESSEN.DBF", w);
    DbfTable table;
    const auto lower = folder_ / "adressen.dbf";
    ASSERT_EQ(table.Open(lower), DbfOpenResult::Success);
    // The name shown stays as the caller wrote it, although the file on disk has capitals.
    EXPECT_EQ(table.DisplayName(), lower.string());
    EXPECT_EQ(table.LabelText(1, 1), "Ulla");
}

TEST_F(DbfTableTest, NeverReadsOutsideRecordsOrPastTheEnd)
{
    DbfWriter w;
    // The header claims five records and the file holds two. RecordCount repeats the claim;
    // RecordsInFile tells what is really there.
    w.Field("NAME", 'C', 4).Record({"eins"}).Record({"zwei"}).RecordCountInHeader(5);
    DbfTable table;
    ASSERT_EQ(table.Open(Write("cut.dbf", w)), DbfOpenResult::Success);
    EXPECT_EQ(table.RecordCount(), 5u);
    EXPECT_EQ(table.RecordsInFile(), 2u);
    EXPECT_EQ(table.LabelText(2, 1), "zwei");
    // Record 3 would reach into the end marker and beyond the end of the file.
    for (std::uint32_t record : {0u, 3u, 5u, 6u})
        EXPECT_EQ(table.RawText(record, 1), std::nullopt) << record;
    for (int field : {0, 2})
        EXPECT_EQ(table.LabelText(1, field), std::nullopt) << field;
    std::vector<std::uint32_t> seen;
    // The scan reports failure only after it has delivered the records it could read, so a caller
    // must be ready to throw away a partial result.
    EXPECT_FALSE(
        table.ScanRawText(1, 1, 5, [&](std::uint32_t r, std::string_view) { seen.push_back(r); }));
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2}));

    // A header whose record length is 0 holds none of the records it counts.
    std::string zeroLength = DbfWriter().Field("NAME", 'C', 4).Record({"eins"}).Bytes();
    // Bytes 10 and 11 hold the record length. Zero must not be used as a divisor when the records
    // in the file are counted.
    zeroLength[10] = zeroLength[11] = '\0';
    ASSERT_EQ(table.Open(Write("zero.dbf", zeroLength)), DbfOpenResult::Success);
    EXPECT_EQ(table.RecordCount(), 1u);
    EXPECT_EQ(table.RecordsInFile(), 0u);
}

TEST_F(DbfTableTest, FileWithoutRecordsOpens)
{
    DbfWriter w;
    w.Field("NAME", 'C', 20).Field("PLZ", 'C', 5);
    DbfTable table;
    ASSERT_EQ(table.Open(Write("empty.dbf", w)), DbfOpenResult::Success);
    EXPECT_EQ(table.RecordCount(), 0u);
    // 32 + 64 + 1 + 1 = 98 bytes, with no record among them.
    EXPECT_EQ(table.FileSize(), 32u + 2 * 32 + 1 + 1);
    EXPECT_EQ(table.LabelText(1, 1), std::nullopt);
    table.Close();
    EXPECT_FALSE(table.IsOpen());
    EXPECT_EQ(table.RecordCount(), 0u);
}

} // namespace
} // namespace vg
