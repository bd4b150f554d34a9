/*
 * Covers how a label refers to its data file and picture through name slots of 40 characters.
 * StoredNameFor picks the text to store, ResolveStoredName turns stored text back into a path, and
 * PrepareNamesForSave rewrites the names when a label moves to another folder. Real temporary
 * folders are used because the lookup depends on which files exist and how their names are spelt.
 */
#include "document/LabelPaths.h"

#include "support/FileFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace LabelPaths = vg::LabelPaths;
using vg::test::TempFolder;
using vg::test::WriteAll;

namespace {
// A folder whose absolute path is longer than a name slot.
fs::path DeepFolder(const TempFolder& tmp)
{
    // The two folder names alone take 30 + 1 + 15 = 46 characters, so the absolute path exceeds 40
    // wherever the temporary folder lies.
    const fs::path deep = tmp.path() / "etiketten-fuer-die-buchhaltung" / "jahresabschluss";
    fs::create_directories(deep);
    return deep;
}
} // namespace

TEST(LabelPaths, StoresTheAbsolutePathOrElseTheRelativeOne)
{
    TempFolder tmp;
    const fs::path deep = DeepFolder(tmp);
    EXPECT_EQ(LabelPaths::StoredNameFor("/daten/kunden.dbf", deep), "/daten/kunden.dbf");
    // The path is normalised before it is stored. No label folder is needed as long as the
    // absolute path fits.
    EXPECT_EQ(LabelPaths::StoredNameFor("/daten/./alt/../kunden.dbf", {}), "/daten/kunden.dbf");
    EXPECT_EQ(LabelPaths::StoredNameFor(deep / "kunden.dbf", deep), "kunden.dbf");
    EXPECT_EQ(LabelPaths::StoredNameFor(deep / "bilder" / "logo.bmp", deep), "bilder/logo.bmp");
    EXPECT_EQ(LabelPaths::StoredNameFor(deep.parent_path() / "k.dbf", deep), "../k.dbf");
    // Code page 1252 in the record: "ü" is one byte.
    EXPECT_EQ(LabelPaths::StoredNameFor(deep / "m\u00FCller.dbf", deep), "m\xFCller.dbf");

    // Too long even relative to the label, or not storable: the caller is told.
    const std::string longName(41, 'x');
    EXPECT_FALSE(LabelPaths::StoredNameFor(deep / longName, deep).has_value());
    // Without a label folder there is no relative name to fall back on.
    EXPECT_FALSE(LabelPaths::StoredNameFor(deep / "kunden.dbf", {}).has_value());
    // Short enough, but the character does not exist in code page 1252.
    EXPECT_FALSE(LabelPaths::StoredNameFor("/daten/\u6F22.dbf", deep).has_value());
}

TEST(LabelPaths, FindsStoredNamesFromTheLabelFolder)
{
    TempFolder tmp;
    fs::create_directories(tmp / "Bilder");
    // The mixed case is deliberate: the stored names below are spelt differently and must still
    // find these files.
    WriteAll(tmp / "Kunden.DBF", {1});
    WriteAll(tmp / "Bilder" / "Logo.BMP", {1});
    const fs::path folder = tmp.path();

    struct Case {
        std::string stored;
        fs::path expected;
    };
    // For a path with a drive letter, the old folders are dropped and the file is looked for
    // beside the label. An absolute path without one is kept even if nothing is there, although
    // the label folder has a file of that name.
    const Case cases[] = {
        {"kunden.dbf", folder / "Kunden.DBF"},
        {"bilder/logo.bmp", folder / "Bilder" / "Logo.BMP"},
        {"C:\\DATEN\\KUNDEN.DBF", folder / "Kunden.DBF"},
        {"c:\\daten\\kunden.dbf", folder / "Kunden.DBF"},
        {"BILDER\\LOGO.BMP", folder / "Bilder" / "Logo.BMP"},
        {"A:LOGO.BMP", folder / "LOGO.BMP"}, // not there: the candidate is named
        {(folder / "kunden.dbf").string(), folder / "Kunden.DBF"},
        {"/nirgends/kunden.dbf", "/nirgends/kunden.dbf"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(LabelPaths::ResolveStoredName(c.stored, folder), c.expected);
    }
    EXPECT_TRUE(LabelPaths::IsDosPath("C:KUNDEN.DBF"));
    EXPECT_FALSE(LabelPaths::IsDosPath("/daten/kunden.dbf"));
}

TEST(LabelPaths, SaveInAnotherFolderKeepsNamesPointingAtTheSameFiles)
{
    TempFolder tmp;
    const fs::path deep = DeepFolder(tmp);
    const fs::path other = tmp.path() / "anders";
    fs::create_directories(other);

    vg::LabelDocument label;
    label.dataFileLinked = true;
    label.dataFileName.Assign("kunden.dbf");
    label.bitmap.present = true;
    label.bitmap.fileName.Assign("C:\\BILDER\\LOGO.BMP");
    // The absolute path is too long, so the name is rewritten relative to the new folder. The DOS
    // path does not depend on the label folder and stays as it is.
    EXPECT_TRUE(LabelPaths::PrepareNamesForSave(label, deep, deep.parent_path()).empty());
    EXPECT_EQ(label.dataFileName.str(), "jahresabschluss/kunden.dbf");
    EXPECT_EQ(label.bitmap.fileName.str(), "C:\\BILDER\\LOGO.BMP");

    // From there to a folder from which neither the absolute nor the relative name fits.
    const fs::path far = other / std::string(30, 'y');
    fs::create_directories(far);
    const vg::LabelDocument before = label;
    const auto tooLong = LabelPaths::PrepareNamesForSave(label, deep.parent_path(), far);
    ASSERT_EQ(tooLong.size(), 1u);
    EXPECT_EQ(tooLong[0], "jahresabschluss/kunden.dbf");
    // A name that does not fit is returned to the caller, and the label is left unchanged.
    EXPECT_TRUE(label == before);

    // A name that is not in use is left alone.
    label.dataFileLinked = false;
    EXPECT_TRUE(LabelPaths::PrepareNamesForSave(label, deep.parent_path(), far).empty());
}
