/*
 * Pins down the 33345-byte label record and the way files holding it are read, written and
 * converted. Sample supplies a filled label and IndependentRecord lays it out a second time from
 * literal offsets. BuildRecord is compared with those bytes and ParseRecord is fed them, so a
 * wrong offset shared by both cannot cancel out. The file tests add what the record alone cannot
 * show: sizes, missing files, blocked writes and leftover temporary files. PreviousFormat cuts a
 * current record down to the older 33292-byte layout, which has to go through
 * ConvertPreviousFormat before Read accepts it.
 */
#include "document/LabelFile.h"

#include "support/FileFixtures.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace vg;
using vg::test::ReadAll;
using vg::test::TempFolder;
using vg::test::WriteAll;

namespace {
using Bytes = std::vector<std::uint8_t>;

Real6 R(double v)
{
    return Real6::FromDouble(v);
}

// A label with a different value in every field, only three lines in use but all 100 filled.
LabelDocument Sample()
{
    // Tests compare against this label after a round trip, so every value has to fit its slot and
    // stay within the limits the reader enforces, such as 100 for counts and line numbers.
    // Otherwise the label read back would differ.
    LabelDocument d;
    d.lineCount = 3;
    d.widthCm = R(8.9);
    d.lengthCm = R(3.6);
    d.borderStyle = 4;
    d.borderColour = 11;
    for (int i = 1; i <= 100; ++i) {
        LabelLine& l = d.line(i);
        l.text.Assign("Zeile " + std::to_string(i) + " \xE4\xF6\xFC " + std::string(i, '#'));
        l.style.faceName = std::string(i % 41, static_cast<char>('A' + i % 26));
        l.style.charSet = static_cast<std::uint8_t>(i);
        l.style.fontSize = static_cast<std::uint8_t>(i + 1);
        l.style.italic = i % 2;
        l.style.underline = (i / 2) % 2;
        l.style.bold = (i / 3) % 2;
        l.style.alignment = static_cast<std::uint8_t>(1 + i % 3);
        l.style.colour = static_cast<std::uint8_t>(i % 12);
        l.style.pitchAndFamily = static_cast<std::uint8_t>(34 + i);
    }
    for (int l = 1; l <= 3; ++l) {
        VariableList& list = d.variableLists[l - 1];
        for (int e = 1; e <= 100; ++e) {
            // The longest entry is number 99 with "L1E99" and 19 more characters, 24 in all, which
            // stays within the 25 an entry holds.
            list.entries[e - 1].text.Assign("L" + std::to_string(l) + "E" + std::to_string(e) +
                                            std::string(e % 20, 'v'));
            list.entries[e - 1].colour = static_cast<std::uint8_t>((l * e) % 12);
        }
        list.entryCount = static_cast<std::uint8_t>(10 * l);
        list.line = static_cast<std::uint8_t>(l + 3);
    }
    for (int s = 1; s <= 3; ++s) {
        NumberSeries& n = d.numberSeries[s - 1];
        n.start = R(s);
        n.step = R(0.5 * s);
        n.end = R(100.0 * s);
        n.digits = static_cast<std::uint8_t>(s + 1);
        n.decimals = static_cast<std::uint8_t>(s);
        n.line = static_cast<std::uint8_t>(10 + s);
    }
    d.dataFileLinked = true;
    d.dataFileName.Assign("/daten/kunden.dbf");
    d.bitmap.present = true;
    // The empty-slot test relies on this not being 1, because it expects writing without a picture
    // to set the position to 1.
    d.bitmap.position = 7;
    d.bitmap.fitToSize = false;
    d.bitmap.widthCm = R(2.5);
    d.bitmap.lengthCm = R(1.5);
    d.bitmap.xCm = R(0.5);
    d.bitmap.yCm = R(0.25);
    d.bitmap.fileName.Assign("bilder/logo.bmp");
    d.printSetting.name.Assign("Zweckform 3474");
    d.printSetting.rows = 3;
    d.printSetting.printColours = 1;
    d.printSetting.rowSpacingCm = R(0.3);
    d.printSetting.topMarginCm = R(1.0);
    d.printSetting.leftMarginCm = R(0.5);
    d.printSetting.labelSpacingCm = R(0.2);
    return d;
}

// A second writer, written from the byte table alone, for a label with a data file and a picture.
struct Writer {
    // The zero fill matters: the text and face name writers leave the rest of a slot untouched,
    // and the expected record has zeros there. at() throws on an offset past the end instead of
    // writing outside the buffer.
    Bytes b = Bytes(33345, 0);
    void U8(std::size_t at, int v) { b.at(at) = static_cast<std::uint8_t>(v); }
    void Real(std::size_t at, const Real6& v)
    {
        for (int i = 0; i < 6; ++i)
            b.at(at + i) = v.bytes()[i];
    }
    void Text(std::size_t at, const std::string& s)
    {
        // A text slot is one length byte followed by the characters, so it takes one byte more
        // than its capacity: 201 for a line, 26 for a variable entry, 41 for a file name, 21 for
        // the print setting name.
        U8(at, static_cast<int>(s.size()));
        for (std::size_t i = 0; i < s.size(); ++i)
            U8(at + 1 + i, static_cast<std::uint8_t>(s[i]));
    }
};

Bytes IndependentRecord(const LabelDocument& d)
{
    Writer w;
    // The line count is stored as a six-byte real, not as an integer, which is why the reader has
    // to cope with fractions, negative and huge values.
    w.Real(0, R(d.lineCount));
    w.Real(6, d.widthCm);
    w.Real(12, d.lengthCm);
    // Style and colour share one byte as units and tens: style 4 in colour 11 gives 4 + 110 = 114.
    // This only works while the style stays below 10.
    w.U8(18, d.borderStyle + 10 * d.borderColour);
    for (int i = 1; i <= 100; ++i) {
        const LabelLine& l = d.line(i);
        // Face names have no length byte. They are 41-byte slots ended by a zero, which the
        // zero-filled buffer provides even for a name of 40 characters.
        for (std::size_t c = 0; c < l.style.faceName.size(); ++c)
            w.U8(19 + (i - 1) * 41 + c, static_cast<std::uint8_t>(l.style.faceName[c]));
        // Names, styles and texts are three separate arrays, not one block per line. The 100 names
        // end at 19 + 4100 = 4119, the 100 eight-byte styles at 4919 and the texts at 4919 + 20100
        // = 25019.
        const std::size_t s = 4119 + (i - 1) * 8;
        w.U8(s, l.style.charSet);
        w.U8(s + 1, l.style.fontSize);
        w.U8(s + 2, l.style.italic);
        w.U8(s + 3, l.style.underline);
        w.U8(s + 4, l.style.bold);
        w.U8(s + 5, l.style.alignment);
        w.U8(s + 6, l.style.colour);
        w.U8(s + 7, l.style.pitchAndFamily);
        w.Text(4919 + (i - 1) * 201, l.text.str());
    }
    for (int l = 1; l <= 3; ++l) {
        const VariableList& list = d.variableLists[l - 1];
        for (int e = 1; e <= 100; ++e) {
            w.Text(25019 + (l - 1) * 2600 + (e - 1) * 26, list.entries[e - 1].text.str());
            // The colours follow in an array of their own after all 300 texts: 25019 + 3 * 2600 =
            // 32819.
            w.U8(32819 + (l - 1) * 100 + (e - 1), list.entries[e - 1].colour);
        }
        w.U8(33179 + (l - 1), list.entryCount);
        w.U8(33182 + (l - 1), list.line);
    }
    for (int s = 1; s <= 3; ++s) {
        const NumberSeries& n = d.numberSeries[s - 1];
        // The three reals of a series lie together, 18 bytes per series, while its digits,
        // decimals and line number are kept in later arrays.
        w.Real(33119 + (s - 1) * 18, n.start);
        w.Real(33125 + (s - 1) * 18, n.step);
        w.Real(33131 + (s - 1) * 18, n.end);
        w.U8(33173 + (s - 1) * 2, n.digits);
        w.U8(33174 + (s - 1) * 2, n.decimals);
        w.U8(33185 + (s - 1), n.line);
    }
    // Both presence flags are written as a constant 1, so this function only fits labels that have
    // a data file and a picture.
    w.U8(33188, 1);
    w.Text(33189, d.dataFileName.str());
    w.U8(33230, 1);
    w.U8(33231, d.bitmap.position);
    w.U8(33232, d.bitmap.fitToSize);
    w.Real(33233, d.bitmap.widthCm);
    w.Real(33239, d.bitmap.lengthCm);
    w.Real(33245, d.bitmap.xCm);
    w.Real(33251, d.bitmap.yCm);
    w.Text(33257, d.bitmap.fileName.str());
    w.Text(33298, d.printSetting.name.str());
    w.U8(33319, d.printSetting.rows);
    w.U8(33320, d.printSetting.printColours);
    w.Real(33321, d.printSetting.rowSpacingCm);
    w.Real(33327, d.printSetting.topMarginCm);
    w.Real(33333, d.printSetting.leftMarginCm);
    w.Real(33339, d.printSetting.labelSpacingCm);
    return w.b;
}

// The first offset where two records differ, for readable failures.
std::string FirstDifference(const Bytes& a, const Bytes& b)
{
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "offset " + std::to_string(i) + ": " + std::to_string(a[i]) + " vs " +
                   std::to_string(b[i]);
    return "";
}

// The previous format of a record: without the series formats and the print setting.
Bytes PreviousFormat(const Bytes& current)
{
    Bytes old;
    old.reserve(33292);
    // Two pieces are dropped: the six bytes of digits and decimals at 33173 and the 47 bytes of
    // print setting at the end. That leaves 33173 + 119 = 33292 bytes.
    old.insert(old.end(), current.begin(), current.begin() + 33173);
    old.insert(old.end(), current.begin() + 33179, current.begin() + 33298);
    return old;
}
} // namespace

TEST(LabelFile, WritesEveryFieldAtItsOffset)
{
    const LabelDocument label = Sample();
    const Bytes record = LabelFile::BuildRecord(label);
    EXPECT_EQ(FirstDifference(record, IndependentRecord(label)), "");
    EXPECT_EQ(record[18], 114); // border style 4 in colour 11
    // Only three lines are in use, but line 100 is written all the same.
    EXPECT_EQ(record[4919 + 99 * 201], label.line(100).text.length());
}

TEST(LabelFile, ReadsEveryFieldFromItsOffset)
{
    const LabelDocument label = Sample();
    // The input does not come from BuildRecord, so this test still finds a reader fault when the
    // writer has the same one.
    const LabelDocument read = LabelFile::ParseRecord(IndependentRecord(label));
    EXPECT_EQ(read.lineCount, 3);
    EXPECT_EQ(read.borderStyle, 4);
    EXPECT_EQ(read.borderColour, 11);
    EXPECT_EQ(read.line(100), label.line(100));
    EXPECT_EQ(read.variableLists, label.variableLists);
    EXPECT_EQ(read.numberSeries, label.numberSeries);
    EXPECT_EQ(read.bitmap, label.bitmap);
    EXPECT_EQ(read.printSetting, label.printSetting);
    EXPECT_TRUE(read == label);
}

TEST(LabelFile, WriteReadWriteGivesTheSameBytes)
{
    TempFolder tmp;
    LabelDocument label = Sample();
    ASSERT_EQ(LabelFile::Write(tmp / "a.efw", label), "");
    LabelDocument read;
    ASSERT_EQ(LabelFile::Read(tmp / "a.efw", read), LabelReadStatus::Ok);
    EXPECT_TRUE(read == label);
    // Writing what was read shows that nothing is lost on the way, including fields the comparison
    // of two labels might not cover.
    ASSERT_EQ(LabelFile::Write(tmp / "b.efw", read), "");
    const Bytes first = ReadAll(tmp / "a.efw");
    EXPECT_EQ(first.size(), 33345u);
    EXPECT_EQ(FirstDifference(first, ReadAll(tmp / "b.efw")), "");
    EXPECT_EQ(vg::test::EntryCount(tmp.path()), 2u); // no temporary files left
}

TEST(LabelFile, LabelWithoutDataFileOrPictureWritesEmptySlots)
{
    TempFolder tmp;
    LabelDocument label = Sample();
    label.dataFileLinked = false; // the names stay in memory but are not written
    label.bitmap.present = false;
    ASSERT_EQ(LabelFile::Write(tmp / "a.efw", label), "");
    const Bytes r = ReadAll(tmp / "a.efw");
    EXPECT_EQ(r[33188], 0);
    EXPECT_EQ(Bytes(r.begin() + 33189, r.begin() + 33230), Bytes(41, 0));
    EXPECT_EQ(r[33230], 0);
    EXPECT_EQ(r[33231], 0);
    // An absent picture is not all zeros: the fit flag is stored as 1 although the sample has it
    // off, while the position byte is 0.
    EXPECT_EQ(r[33232], 1);
    EXPECT_EQ(Bytes(r.begin() + 33233, r.begin() + 33298), Bytes(65, 0));
    // Write also changes the label it is given: the position in memory goes from 7 to 1, although
    // the file holds 0.
    EXPECT_EQ(label.bitmap.position, 1);
    // Everything else is as with a picture and a data file.
    const Bytes full = LabelFile::BuildRecord(Sample());
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 33188), Bytes(full.begin(), full.begin() + 33188));
    EXPECT_EQ(Bytes(r.begin() + 33298, r.end()), Bytes(full.begin() + 33298, full.end()));
}

TEST(LabelFile, ValuesThatWouldBeIndexedAreMadeSafeOnRead)
{
    const Bytes good = IndependentRecord(Sample());
    // Patches a few bytes into an otherwise valid record, so that a changed result can only come
    // from those bytes.
    auto readWith = [&](std::size_t offset, std::vector<std::uint8_t> bytes) {
        Bytes r = good;
        std::copy(bytes.begin(), bytes.end(), r.begin() + offset);
        return LabelFile::ParseRecord(r);
    };
    auto real = [](double v) {
        const auto b = Real6::FromDouble(v).bytes();
        return Bytes(b.begin(), b.end());
    };
    struct CountCase {
        double stored;
        int lineCount;
    };
    // The count is cut to a whole number and held between 0 and 100: 3.7 gives 3, -5 gives 0, and
    // 1e30, far beyond an int, gives 100.
    for (const CountCase c : {CountCase{250, 100}, {100, 100}, {3.7, 3}, {-5, 0}, {1e30, 100}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(readWith(0, real(c.stored)).lineCount, c.lineCount);
    }
    // Entry counts above 100 become 100, so a loop up to the count stays inside the 100 entries.
    EXPECT_EQ(readWith(33179, {200, 100, 101}).variableLists[0].entryCount, 100);
    EXPECT_EQ(readWith(33179, {200, 100, 101}).variableLists[1].entryCount, 100);
    // Line numbers are treated differently from counts: one above 100 becomes 0 rather than 100,
    // so a bad number does not attach the list to the last line. 100 itself is still valid.
    EXPECT_EQ(readWith(33182, {150, 100, 0}).variableLists[0].line, 0);
    EXPECT_EQ(readWith(33182, {150, 100, 0}).variableLists[1].line, 100);
    EXPECT_EQ(readWith(33185, {101, 255, 7}).numberSeries[0].line, 0);
    EXPECT_EQ(readWith(33185, {101, 255, 7}).numberSeries[2].line, 7);

    // Kept as stored: the consumers tolerate these.
    const LabelDocument odd = readWith(18, {255});
    EXPECT_EQ(odd.borderStyle, 5);
    EXPECT_EQ(odd.borderColour, 25);
    EXPECT_EQ(readWith(4119, {0, 0, 0, 0, 0, 9, 200, 0}).line(1).style.alignment, 9);
    EXPECT_EQ(readWith(4119, {0, 0, 0, 0, 0, 9, 200, 0}).line(1).style.colour, 200);

    // Lengths above the capacity read as the capacity; a face name without its zero as 40
    // characters.
    EXPECT_EQ(readWith(4919, {255}).line(1).text.length(), 200u);
    EXPECT_EQ(readWith(33298, {255}).printSetting.name.length(), 20u);
    EXPECT_EQ(readWith(19, Bytes(41, 'x')).line(1).style.faceName, std::string(40, 'x'));
}

TEST(LabelFile, ReadUsesTheFirstRecordOfALongerFile)
{
    TempFolder tmp;
    Bytes file = LabelFile::BuildRecord(Sample());
    file.resize(40000, 0x5A);
    WriteAll(tmp / "lang.efw", file);
    LabelDocument read;
    ASSERT_EQ(LabelFile::Read(tmp / "lang.efw", read), LabelReadStatus::Ok);
    EXPECT_TRUE(read == Sample());
}

TEST(LabelFile, ShortOrMissingFilesLeaveTheLabelAlone)
{
    TempFolder tmp;
    Bytes file = LabelFile::BuildRecord(Sample());
    // One byte less than a record is already too short.
    file.resize(33344);
    WriteAll(tmp / "kurz.efw", file);
    LabelDocument label;
    label.lineCount = 7;
    EXPECT_EQ(LabelFile::Read(tmp / "kurz.efw", label), LabelReadStatus::WrongFormat);
    EXPECT_EQ(LabelFile::Read(tmp / "fehlt.efw", label), LabelReadStatus::CannotOpen);
    EXPECT_EQ(LabelFile::Read(tmp.path(), label), LabelReadStatus::CannotOpen);
    // Opening a pipe for reading normally waits until someone writes to it, so Read has to turn it
    // down without blocking. A folder is refused with the same status.
    ASSERT_EQ(::mkfifo((tmp / "pipe.efw").c_str(), 0600), 0);
    EXPECT_EQ(LabelFile::Read(tmp / "pipe.efw", label), LabelReadStatus::CannotOpen);
    // A value set before the failed reads shows that none of them stored a partial result.
    EXPECT_EQ(label.lineCount, 7);
    EXPECT_THROW(LabelFile::ParseRecord(file), std::invalid_argument);
}

TEST(LabelFile, FailedWriteKeepsTheOldFile)
{
    TempFolder tmp;
    LabelDocument label = Sample();
    ASSERT_EQ(LabelFile::Write(tmp / "a.efw", label), "");
    const Bytes before = ReadAll(tmp / "a.efw");
    // The label must differ from the saved one, otherwise a write that went through would leave
    // the same bytes and go unnoticed.
    label.lineCount = 1;
    {
        // The block ends with this scope, before the folder is inspected.
        vg::test::WritesBlocked blocked(tmp.path());
        EXPECT_NE(LabelFile::Write(tmp / "a.efw", label), "");
    }
    EXPECT_EQ(ReadAll(tmp / "a.efw"), before);
    // Only the label itself may remain; a second entry would be a temporary file the failed write
    // left behind.
    EXPECT_EQ(vg::test::EntryCount(tmp.path()), 1u);
}

TEST(LabelFile, ConvertsAFileOfThePreviousFormat)
{
    TempFolder tmp;
    const Bytes old = PreviousFormat(LabelFile::BuildRecord(Sample()));
    ASSERT_EQ(old.size(), 33292u);
    WriteAll(tmp / "alt.efw", old);

    LabelDocument label;
    // Read does not convert by itself. The caller has to call ConvertPreviousFormat, which
    // replaces the file in place, and then read again.
    EXPECT_EQ(LabelFile::Read(tmp / "alt.efw", label), LabelReadStatus::WrongFormat);
    EXPECT_TRUE(LabelFile::ConvertPreviousFormat(tmp / "alt.efw").ok());
    EXPECT_EQ(fs::file_size(tmp / "alt.efw"), 33345u);
    ASSERT_EQ(LabelFile::Read(tmp / "alt.efw", label), LabelReadStatus::Ok);

    LabelDocument expected = Sample();
    for (NumberSeries& s : expected.numberSeries) {
        // The old layout has no digits or decimals, so the conversion fills in 100 and 0, the same
        // digits a new label has.
        s.digits = 100;
        s.decimals = 0;
    }
    expected.printSetting = PrintSetting{};
    EXPECT_TRUE(label == expected);
    const Bytes converted = ReadAll(tmp / "alt.efw");
    // A default print setting is stored as zeros throughout, 33345 - 33298 = 47 bytes.
    EXPECT_EQ(Bytes(converted.begin() + 33298, converted.end()), Bytes(47, 0));

    // A file of one record and some bytes more converts from its first record.
    Bytes longer = old;
    // 66583 is one byte less than two old records, the largest size that still converts. The extra
    // bytes are dropped, which makes the result identical to the one above.
    longer.resize(66583, 0x33);
    WriteAll(tmp / "lang.efw", longer);
    EXPECT_TRUE(LabelFile::ConvertPreviousFormat(tmp / "lang.efw").ok());
    EXPECT_EQ(ReadAll(tmp / "lang.efw"), converted);
}

TEST(LabelFile, ConversionRefusesWrongSizesAndKeepsTheFile)
{
    TempFolder tmp;
    const Bytes old = PreviousFormat(LabelFile::BuildRecord(Sample()));
    // These sizes lie just outside the accepted range: 33291 is one byte short of a record and
    // 66584 is exactly two.
    for (std::size_t size : {std::size_t{0}, std::size_t{33291}, std::size_t{66584}}) {
        SCOPED_TRACE(size);
        Bytes file = old;
        file.resize(size, 0x11);
        WriteAll(tmp / "x.efw", file);
        EXPECT_EQ(LabelFile::ConvertPreviousFormat(tmp / "x.efw").status, ConvertStatus::WrongSize);
        EXPECT_EQ(ReadAll(tmp / "x.efw"), file);
    }
    // A missing file is reported as a wrong size; there is no separate status for it.
    EXPECT_EQ(LabelFile::ConvertPreviousFormat(tmp / "fehlt.efw").status, ConvertStatus::WrongSize);

    WriteAll(tmp / "x.efw", old);
    {
        vg::test::WritesBlocked blocked(tmp.path());
        const ConvertResult result = LabelFile::ConvertPreviousFormat(tmp / "x.efw");
        EXPECT_EQ(result.status, ConvertStatus::CannotWrite);
        EXPECT_NE(result.error, "");
    }
    EXPECT_EQ(ReadAll(tmp / "x.efw"), old);
}

TEST(LabelFile, RandomAndTruncatedFilesNeverCrash)
{
    TempFolder tmp;
    // A fixed seed makes every run use the same bytes, so a failure can be repeated.
    std::mt19937 random(20240601);
    auto randomBytes = [&](std::size_t n) {
        Bytes b(n);
        for (auto& x : b)
            x = static_cast<std::uint8_t>(random());
        return b;
    };
    for (int round = 0; round < 200; ++round) {
        const LabelDocument label = LabelFile::ParseRecord(randomBytes(33345));
        ASSERT_GE(label.lineCount, 0);
        ASSERT_LE(label.lineCount, 100);
        for (const VariableList& l : label.variableLists) {
            ASSERT_LE(l.entryCount, 100);
            ASSERT_LE(l.line, 100);
        }
        for (const NumberSeries& s : label.numberSeries)
            ASSERT_LE(s.line, 100);
        for (const LabelLine& l : label.lines)
            ASSERT_LE(l.style.faceName.size(), 40u);
        // What was read writes and reads back to the same record.
        const Bytes once = LabelFile::BuildRecord(label);
        ASSERT_EQ(FirstDifference(LabelFile::BuildRecord(LabelFile::ParseRecord(once)), once), "");

        // The result is not looked at: converting and parsing arbitrary bytes just has to finish
        // without an exception.
        LabelFile::ParseRecord(LabelFile::ConvertPreviousRecord(randomBytes(33292)));
    }
    for (int round = 0; round < 20; ++round) {
        // The remainder gives sizes from 0 to 33344, so each of these files is too short for a
        // record.
        WriteAll(tmp / "t.efw", randomBytes(random() % 33345));
        LabelDocument label;
        ASSERT_EQ(LabelFile::Read(tmp / "t.efw", label), LabelReadStatus::WrongFormat);
    }
}

TEST(LabelFile, LabelFileNamesContainEfw)
{
    // The match ignores case and accepts the extension anywhere in the name, as in "alt.efw.bak".
    // The dot is part of it, so a bare "efw" does not count.
    EXPECT_TRUE(LabelFile::IsLabelFileName("etikett.efw"));
    EXPECT_TRUE(LabelFile::IsLabelFileName("/home/anna/ETIKETT.EFW"));
    EXPECT_TRUE(LabelFile::IsLabelFileName("alt.efw.bak"));
    EXPECT_FALSE(LabelFile::IsLabelFileName("etikett.dat"));
    EXPECT_FALSE(LabelFile::IsLabelFileName("efw"));
}
