/*
 * Checks how the settings become a fixed record of 1813 bytes, kept as vgnr.ini in a given folder,
 * and how they are read back. Load fills an object from the file and puts the defaults in place of
 * one that is missing or too short, while Save writes the current values. ToRecord, FromRecord and
 * DefaultRecord handle the bytes alone, so tests can patch single offsets. The record has 13
 * leading bytes, then 20 label names from 13, 20 print slot names from 433, 20 label sizes from
 * 853 and 20 sets of print values from 1093.
 */
#include "settings/SettingsFile.h"

#include "support/FileFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using vg::Real6;
using vg::SettingsFile;
using vg::SettingsLoadStatus;
using vg::test::ReadAll;
using vg::test::TempFolder;
using vg::test::WriteAll;

namespace {
using Bytes = std::vector<std::uint8_t>;

// The range must lie inside b: the iterators are not checked, so a file's size has to be known
// before it is sliced.
Bytes Slice(const Bytes& b, std::size_t offset, std::size_t size)
{
    return Bytes(b.begin() + offset, b.begin() + offset + size);
}

Bytes R6(double v)
{
    const auto b = Real6::FromDouble(v).bytes();
    return Bytes(b.begin(), b.end());
}

// A name field: length byte, text, zeros up to 21 bytes.
Bytes Name(const std::string& text)
{
    // The text can have at most 20 characters, since its length takes the first of the 21 bytes;
    // "Standard Einstellung" uses all 20.
    Bytes b(21, 0);
    b[0] = static_cast<std::uint8_t>(text.size());
    std::copy(text.begin(), text.end(), b.begin() + 1);
    return b;
}

std::string Folder(const TempFolder& t)
{
    return t.path().string();
}
} // namespace

TEST(SettingsFile, MissingFileIsCreatedWithTheDefaults)
{
    TempFolder tmp;
    SettingsFile settings;
    const auto result = settings.Load(Folder(tmp));
    EXPECT_EQ(result.status, SettingsLoadStatus::Created);
    EXPECT_TRUE(result.ok());

    const Bytes file = ReadAll(tmp / "vgnr.ini");
    // ASSERT stops the test here, because the slices below reach up to byte 1813 and would run
    // past the end of a shorter file.
    ASSERT_EQ(file.size(), 1813u);
    // Bytes 0 to 5 hold the print-area length 0, byte 7 the size 15, and bytes 11 and 12 preselect
    // slot 1 in both lists.
    EXPECT_EQ(Slice(file, 0, 13), (Bytes{0, 0, 0, 0, 0, 0, 0, 0x0F, 0, 0, 0, 1, 1}));

    const struct {
        const char* name;
        double width, length;
    } formats[] = {{"4.8 X 2.3", 4.8, 2.3}, {"2.5 X 1.4", 2.5, 1.4}, {"3.5 X 1.9", 3.5, 1.9},
                   {"3.8 X 2.3", 3.8, 2.3}, {"4.0 X 1.4", 4.0, 1.4}, {"7.1 X 6.9", 7.1, 6.9},
                   {"8.9 X 2.3", 8.9, 2.3}, {"8.9 X 3.6", 8.9, 3.6}, {"8.9 X 4.8", 8.9, 4.8}};
    for (int k = 1; k <= 20; ++k) {
        SCOPED_TRACE(k);
        // Slots count from 1: for k = 20 the name starts at 13 + 21 * 19 = 412 and ends where the
        // next block begins, at 433.
        const std::size_t name = 13 + 21 * (k - 1), size = 853 + 12 * (k - 1);
        if (k <= 9) {
            EXPECT_EQ(Slice(file, name, 21), Name(formats[k - 1].name));
            EXPECT_EQ(Slice(file, size, 6), R6(formats[k - 1].width));
            EXPECT_EQ(Slice(file, size + 6, 6), R6(formats[k - 1].length));
        } else {
            EXPECT_EQ(Slice(file, name, 21), Bytes(21, 0));
            EXPECT_EQ(Slice(file, size, 12), Bytes(12, 0));
        }
        // Print slot 1 has default content and is compared separately below.
        if (k >= 2) {
            EXPECT_EQ(Slice(file, 433 + 21 * (k - 1), 21), Bytes(21, 0));
            EXPECT_EQ(Slice(file, 1093 + 36 * (k - 1), 36), Bytes(36, 0));
        }
    }
    // Literal bytes check the number format itself, which R6 cannot, as it relies on Real6 too.
    // For 4.8 = 1.2 * 2^2 the first byte is the exponent 129 + 2 = 0x83, and the mantissa follows
    // with its lowest byte first.
    EXPECT_EQ(Slice(file, 853, 12),
              (Bytes{0x83, 0x9A, 0x99, 0x99, 0x99, 0x19, 0x82, 0x33, 0x33, 0x33, 0x33, 0x13}));

    EXPECT_EQ(Slice(file, 433, 21), Name("Standard Einstellung"));
    Bytes values;
    for (double v : {2.0, 0.3, 0.0, 0.0, 0.2, 1.0}) {
        const Bytes b = R6(v);
        values.insert(values.end(), b.begin(), b.end());
    }
    EXPECT_EQ(Slice(file, 1093, 36), values);

    EXPECT_EQ(settings.ToRecord(), file);
    EXPECT_EQ(settings.defaultFaceName(), "Arial");
    EXPECT_EQ(settings.defaultPitchAndFamily(), 34);
    EXPECT_EQ(settings.defaultWeight(), 400);
    EXPECT_EQ(settings.printSlot(1).RowCount(), 2);
    EXPECT_EQ(SettingsFile::DefaultRecord(), file);
}

TEST(SettingsFile, FaceNumbersGiveNamePitchAndWeight)
{
    EXPECT_EQ(SettingsFile::FaceName(0), "Arial");
    EXPECT_EQ(SettingsFile::FaceName(1), "Courier New");
    EXPECT_EQ(SettingsFile::FaceName(2), "Times New Roman");
    EXPECT_EQ(SettingsFile::PitchAndFamily(0), 34);
    EXPECT_EQ(SettingsFile::PitchAndFamily(1), 49);
    EXPECT_EQ(SettingsFile::PitchAndFamily(2), 18);
    EXPECT_EQ(SettingsFile::Weight(true), 700);
    EXPECT_EQ(SettingsFile::Weight(false), 400);
}

// A separator goes in only where the folder does not already end in one, so the root does not
// become "//vgnr.ini".
TEST(SettingsFile, FileNameInFolder)
{
    EXPECT_EQ(SettingsFile::FilePathIn("/"), "/vgnr.ini");
    EXPECT_EQ(SettingsFile::FilePathIn("/home/anna/etiketten"), "/home/anna/etiketten/vgnr.ini");
    EXPECT_EQ(SettingsFile::FilePathIn("/home/anna/etiketten/"), "/home/anna/etiketten/vgnr.ini");
}

TEST(SettingsFile, ChangedValuesSurviveSaveAndReload)
{
    TempFolder tmp;
    SettingsFile settings;
    settings.Load(Folder(tmp));
    settings.setPrintAreaLength(Real6::FromDouble(29.7));
    settings.setDefaultFace(2);
    settings.setDefaultSize(100);
    settings.setDefaultColour(11);
    settings.setDefaultBold(true);
    settings.setDefaultItalic(true);
    // Label slot 10 and print slot 2 are empty in the defaults. They are filled below, or else the
    // reload would reset both choices to 1.
    settings.setDefaultLabelFormat(10);
    settings.setDefaultPrintSetting(2);
    // The name holds \xFC as a single byte, so the record must keep bytes above 0x7F as they are.
    settings.setLabelFormat(
        10, {vg::ShortString<20>("Ordner \xFC"), Real6::FromDouble(19.9), Real6::FromDouble(25)});
    vg::SettingsPrintSlot slot;
    slot.name.Assign("Zweckform 3474");
    slot.rows = Real6::FromDouble(3);
    slot.rowSpacingCm = Real6::FromDouble(0.25);
    slot.topMarginCm = Real6::FromDouble(1.5);
    slot.leftMarginCm = Real6::FromDouble(0.7);
    slot.labelSpacingCm = Real6::FromDouble(0.1);
    slot.printColours = Real6::FromDouble(0);
    settings.setPrintSlot(2, slot);
    ASSERT_EQ(settings.Save(), "");

    const Bytes saved = ReadAll(tmp / "vgnr.ini");
    EXPECT_EQ(saved.size(), 1813u);
    SettingsFile reloaded;
    const auto result = reloaded.Load(Folder(tmp));
    EXPECT_EQ(result.status, SettingsLoadStatus::Loaded);
    EXPECT_FALSE(result.repaired);
    EXPECT_EQ(reloaded.ToRecord(), settings.ToRecord());
    EXPECT_EQ(reloaded.labelFormat(10), settings.labelFormat(10));
    EXPECT_EQ(reloaded.printSlot(2), slot);
    EXPECT_EQ(reloaded.defaultFaceName(), "Times New Roman");
    EXPECT_EQ(reloaded.defaultWeight(), 700);
    EXPECT_EQ(ReadAll(tmp / "vgnr.ini"), saved); // loading did not rewrite it

    // Slot numbers run from 1 to 20, so 0 and 21 throw.
    EXPECT_THROW(settings.labelFormat(0), std::out_of_range);
    EXPECT_THROW(settings.setPrintSlot(21, slot), std::out_of_range);
}

TEST(SettingsFile, LongerFileLoadsAndIsCutOnlyBySave)
{
    TempFolder tmp;
    Bytes file = SettingsFile::DefaultRecord();
    file[7] = 20;
    // This adds 187 bytes beyond the record. Load ignores them and leaves them on disk; Save drops
    // them by writing just 1813 bytes.
    file.resize(2000, 0xAB);
    WriteAll(tmp / "vgnr.ini", file);

    SettingsFile settings;
    EXPECT_EQ(settings.Load(Folder(tmp)).status, SettingsLoadStatus::Loaded);
    EXPECT_EQ(settings.defaultSize(), 20);
    EXPECT_EQ(ReadAll(tmp / "vgnr.ini"), file);

    ASSERT_EQ(settings.Save(), "");
    EXPECT_EQ(ReadAll(tmp / "vgnr.ini"), Slice(file, 0, 1813));
}

TEST(SettingsFile, ShortOrUnreadableFileIsReplacedByDefaults)
{
    // 1812 is one byte short of a whole record, and even such a file is treated like a missing
    // one, hence Created.
    for (const Bytes& content : {Bytes(100, 0xFF), Bytes(1812, 0x07), Bytes{}}) {
        SCOPED_TRACE(content.size());
        TempFolder tmp;
        WriteAll(tmp / "vgnr.ini", content);
        SettingsFile settings;
        // Set before Load to show that older values in memory are replaced as well.
        settings.setDefaultSize(99);
        EXPECT_EQ(settings.Load(Folder(tmp)).status, SettingsLoadStatus::Created);
        EXPECT_EQ(settings.ToRecord(), SettingsFile::DefaultRecord());
        EXPECT_EQ(ReadAll(tmp / "vgnr.ini"), SettingsFile::DefaultRecord());
    }
}

TEST(SettingsFile, OutOfRangeBytesAreRepairedInMemoryOnly)
{
    struct Case {
        std::size_t offset;
        std::uint8_t value;
        bool repaired;
    };
    // The face may be 0 to 2, the size 1 to 100 and the colour 0 to 11. Bytes 11 and 12 must also
    // name a used slot: label slot 9 passes, while 10 is within 1 to 20 but empty and is reset.
    const Case cases[] = {
        {6, 3, true},    {6, 2, false},  {7, 0, true},   {7, 101, true},  {7, 100, false},
        {8, 12, true},   {8, 11, false}, {9, 2, true},   {10, 255, true}, {11, 0, true},
        {11, 21, true},  {11, 10, true}, {11, 9, false}, {12, 2, true},   {12, 0, true},
        {0, 0x90, true}, // print-area length 2^15 cm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " value " << int(c.value));
        TempFolder tmp;
        Bytes file = SettingsFile::DefaultRecord();
        file[c.offset] = c.value;
        WriteAll(tmp / "vgnr.ini", file);

        SettingsFile settings;
        const auto result = settings.Load(Folder(tmp));
        EXPECT_EQ(result.status, SettingsLoadStatus::Loaded);
        EXPECT_EQ(result.repaired, c.repaired);
        const Bytes expected = c.repaired ? SettingsFile::DefaultRecord() : file;
        EXPECT_EQ(settings.ToRecord(), expected);
        EXPECT_EQ(ReadAll(tmp / "vgnr.ini"), file);
    }
}

TEST(SettingsFile, DefaultSlotBehindAGapIsRepaired)
{
    // Slot 2 free, slot 3 used and preselected: a list of the used names has only two entries.
    Bytes file = SettingsFile::DefaultRecord();
    // Offset 34 is the name of label slot 2. Slots 3 to 9 keep their names, yet 3 is reset to 1:
    // having a name is not enough while a slot before it is free.
    std::fill_n(file.begin() + 13 + 21, 21, 0);
    file[11] = 3;
    SettingsFile settings;
    EXPECT_TRUE(settings.FromRecord(file));
    EXPECT_EQ(settings.defaultLabelFormat(), 1);
}

TEST(SettingsFile, BadRowsOfAUsedPrintSlotAreRepaired)
{
    for (double rows : {0.0, 0.5, 21.0, -2.0}) {
        SCOPED_TRACE(rows);
        Bytes file = SettingsFile::DefaultRecord();
        const Bytes r = R6(rows);
        // Offset 1093 is the row count of print slot 1. A bad one becomes 1, not the 2 that the
        // default slot has.
        std::copy(r.begin(), r.end(), file.begin() + 1093);
        SettingsFile settings;
        EXPECT_TRUE(settings.FromRecord(file));
        EXPECT_EQ(settings.printSlot(1).RowCount(), 1);
    }
}

TEST(SettingsFile, FailedSaveKeepsTheOldFile)
{
    TempFolder tmp;
    SettingsFile settings;
    settings.Load(Folder(tmp));
    const Bytes before = ReadAll(tmp / "vgnr.ini");
    settings.setDefaultSize(42);
    {
        // The inner braces end the blocking before the folder is examined.
        vg::test::WritesBlocked blocked(tmp.path());
        EXPECT_NE(settings.Save(), "");
    }
    EXPECT_EQ(ReadAll(tmp / "vgnr.ini"), before);
    EXPECT_EQ(vg::test::EntryCount(tmp.path()), 1u); // no temporary file left behind
    EXPECT_EQ(settings.defaultSize(), 42);
}

TEST(SettingsFile, FailureToCreateAtStartIsReported)
{
    TempFolder tmp;
    SettingsFile settings;
    // Load does not make the folder itself. It reports the failure with a text, and the object
    // still holds the defaults.
    const auto result = settings.Load((tmp / "missing-folder").string());
    EXPECT_EQ(result.status, SettingsLoadStatus::CreateFailed);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error, "");
    EXPECT_EQ(settings.ToRecord(), SettingsFile::DefaultRecord());
}
