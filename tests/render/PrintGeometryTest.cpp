/*
 * Checks the layout arithmetic of printing without a printer. Geometry() builds a PrintGeometry
 * for labels 7 cm wide on a page of 3000 units, and Walk() lets a PlacementWalker place a run of
 * labels on it and writes the positions as text.
 */
#include "render/PrintGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vg;

namespace {

// 100 device units per centimetre on a 30 cm page keeps the numbers readable.
DeviceScale Scale()
{
    return {Real6::FromDouble(100), Real6::FromDouble(100), Real6::FromDouble(100 / 30.25)};
}

PrintGeometry Geometry(int columns, double lengthCm, bool bordered = false, double topCm = 0,
                       double rowGapCm = 0)
{
    PrintLayout layout;
    layout.columns = columns;
    layout.topMarginCm = Real6::FromDouble(topCm);
    layout.rowGapCm = Real6::FromDouble(rowGapCm);
    return PrintGeometry(Scale(), 3000, Real6::FromDouble(7), Real6::FromDouble(lengthCm), bordered,
                         layout);
}

// "page:row:column" of every label, in print order.
std::vector<std::string> Walk(const PrintGeometry& g, int first, int count)
{
    // Next() is called only while Done() is false.
    std::vector<std::string> out;
    PlacementWalker w(g, first, count);
    while (!w.Done()) {
        const LabelPlacement p = w.Next();
        out.push_back(std::to_string(p.page) + ":" + std::to_string(p.rowOnPage) + ":" +
                      std::to_string(p.column));
    }
    return out;
}

using V = std::vector<std::string>;

} // namespace

TEST(PrintGeometry, MarginsKeepBorderedLabelsOffTheEdge)
{
    EXPECT_DOUBLE_EQ(Geometry(3, 4).Y0().ToDouble(), 0);
    // With no margin a bordered label moves in by 0.05 cm, 5 units. A margin that is set replaces
    // this: 1 cm gives 100, not 105.
    EXPECT_NEAR(Geometry(3, 4, true).Y0().ToDouble(), 5, 1e-9);
    EXPECT_NEAR(Geometry(3, 4, true).X0().ToDouble(), 5, 1e-9);
    EXPECT_NEAR(Geometry(3, 4, true, 1.0).Y0().ToDouble(), 100, 1e-9);
    // Two labels of 700 units lie to the left of column 3.
    EXPECT_NEAR(Geometry(3, 4).ColumnLeft(3).ToDouble(), 1400, 1e-6);
    EXPECT_EQ(Geometry(3, 4, false, 0, 0.2).RowsPerPage(), 7); // 3000 / 420
}

TEST(PrintGeometry, ColumnsAndRowGapAreKeptSafe)
{
    EXPECT_EQ(Geometry(0, 4).Columns(), 1);
    EXPECT_EQ(Geometry(25, 4).Columns(), 20);
    EXPECT_EQ(Geometry(3, 4, false, 0, -4).RowsPerPage(), 0); // pitch 0: no division by zero
    EXPECT_EQ(Geometry(3, 31).RowsPerPage(), 0);
}

TEST(PlacementWalker, FillsRowsFromTheFirstPosition)
{
    const PrintGeometry g = Geometry(3, 4); // 7 rows a page
    EXPECT_EQ(Walk(g, 1, 7), (V{"1:1:1", "1:1:2", "1:1:3", "1:2:1", "1:2:2", "1:2:3", "1:3:1"}));
    // Position 5 in three columns: 4 / 3 = 1 remainder 1, so row 2, column 2.
    EXPECT_EQ(Walk(g, 5, 7), (V{"1:2:2", "1:2:3", "1:3:1", "1:3:2", "1:3:3", "1:4:1", "1:4:2"}));
    EXPECT_EQ(Walk(g, 6, 2), (V{"1:2:3", "1:3:1"}));
    EXPECT_EQ(Walk(g, 2, 1), (V{"1:1:2"}));
}

TEST(PlacementWalker, BreaksPagesAndKeepsColumnsOfAStartBeyondThePage)
{
    const PrintGeometry g = Geometry(3, 4);
    // Position 19 starts row 7, the last on the page, so the fourth label goes to page 2.
    EXPECT_EQ(Walk(g, 19, 6), (V{"1:7:1", "1:7:2", "1:7:3", "2:1:1", "2:1:2", "2:1:3"}));
    // Position 23 lies in row 8: the first page stays blank and the labels keep columns 2, 3.
    EXPECT_EQ(Walk(g, 23, 3), (V{"2:1:2", "2:1:3", "2:2:1"}));
}

TEST(PlacementWalker, LabelTallerThanThePageGetsAPageForEveryRow)
{
    const PrintGeometry g = Geometry(2, 31);
    // No row fits, so page 1 stays blank and the first row already goes to page 2.
    EXPECT_EQ(Walk(g, 1, 3), (V{"2:1:1", "2:1:2", "3:1:1"}));
}
