/*
 * Tests the lookup of files whose stored names differ in case from the path asked for. Small trees
 * are made in a temporary folder, and the path returned must carry the names as they are on disk.
 * The last test covers the comparison of single names without touching the disk.
 */
#include "common/CaseInsensitivePath.h"

#include "support/FileFixtures.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
namespace CaseInsensitivePath = vg::CaseInsensitivePath;

TEST(CaseInsensitivePath, FindsEachComponentRegardlessOfCase)
{
    vg::test::TempFolder tmp;
    fs::create_directories(tmp / "Daten" / "\u00C4rger");
    vg::test::WriteAll(tmp / "Daten" / "\u00C4rger" / "Kunden.DBF", {1});
    const fs::path actual = tmp / "Daten" / "\u00C4rger" / "Kunden.DBF";

    EXPECT_EQ(CaseInsensitivePath::Find(actual), actual);
    EXPECT_EQ(CaseInsensitivePath::Find(tmp.path() / "daten" / "\u00E4rger" / "kunden.dbf"),
              actual);
    // The ".." stays in the result as a component of its own; the path is not shortened.
    EXPECT_EQ(CaseInsensitivePath::Find(tmp.path() / "DATEN" / ".." / "Daten" / "\u00C4RGER" /
                                        "KUNDEN.dbf"),
              tmp.path() / "Daten" / ".." / "Daten" / "\u00C4rger" / "Kunden.DBF");
    EXPECT_FALSE(CaseInsensitivePath::Find(tmp.path() / "daten" / "kunden.dbf").has_value());
    EXPECT_FALSE(CaseInsensitivePath::Find(tmp.path() / "nichts" / "kunden.dbf").has_value());
    // Where Find has no result, Resolve hands back the path it was given.
    EXPECT_EQ(CaseInsensitivePath::Resolve(tmp.path() / "x.dbf"), tmp.path() / "x.dbf");
}

TEST(CaseInsensitivePath, PrefersTheExactNameAndThenNameOrder)
{
    vg::test::TempFolder tmp;
    // These are three separate files, so the test needs a file system that tells case apart.
    vg::test::WriteAll(tmp / "logo.bmp", {1});
    vg::test::WriteAll(tmp / "LOGO.BMP", {2});
    vg::test::WriteAll(tmp / "Logo.bmp", {3});
    EXPECT_EQ(CaseInsensitivePath::Find(tmp / "Logo.bmp"), tmp / "Logo.bmp");
    // No exact match exists here. Capitals sort before small letters, so LOGO.BMP comes first.
    EXPECT_EQ(CaseInsensitivePath::Find(tmp / "lOgO.bmp"), tmp / "LOGO.BMP");
}

TEST(CaseInsensitivePath, NamesMatch)
{
    EXPECT_TRUE(CaseInsensitivePath::NamesMatch("KUNDEN.DBF", "kunden.dbf"));
    EXPECT_TRUE(CaseInsensitivePath::NamesMatch("\u00C4RGER", "\u00E4rger"));
    EXPECT_TRUE(CaseInsensitivePath::NamesMatch("\u6F22A", "\u6F22a"));
    EXPECT_FALSE(CaseInsensitivePath::NamesMatch("kunden.dbf", "kunden.dbt"));
    // Case is folded character by character, so a sharp s does not match two letters.
    EXPECT_FALSE(CaseInsensitivePath::NamesMatch("\u00DF", "ss"));
}
