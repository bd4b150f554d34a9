// Where the labels of a print job lie on the pages: margins, columns, rows per page, and the
// order in which a job from a given first position fills them. Used by the job and the chooser.
#pragma once

#include "common/Real6.h"
#include "render/DeviceScale.h"

#include <array>

namespace vg {

inline constexpr int maxPrintColumns = 20;
inline constexpr int maxPrintLabels = 32000;

// Whether a label's border style draws a frame that the 0.05 cm margin keeps off the page edge
// (styles 1..6; 0 is none).
inline bool HasPrintedBorder(int borderStyle)
{
    return borderStyle >= 1 && borderStyle <= 6;
}

// The layout entries of the print dialog, in centimetres.
struct PrintLayout {
    int columns = 1; // labels side by side, 1..20
    Real6 columnGapCm, topMarginCm, leftMarginCm, rowGapCm;
};

class PrintGeometry {
public:
    // pageLength is the physical page height in device units. A bordered label keeps 0.05 cm
    // from a page edge whose margin is 0.
    PrintGeometry(const DeviceScale& scale, double pageLength, Real6 labelWidthCm,
                  Real6 labelLengthCm, bool bordered, const PrintLayout& layout);

    int Columns() const { return columns_; }
    // Whole rows that fit below the top margin; 0 when not even one does (every row then
    // starts a page of its own).
    int RowsPerPage() const { return rowsPerPage_; }
    Real6 X0() const { return x0_; }
    Real6 Y0() const { return y0_; }
    Real6 LabelWidth() const { return labelWidth_; }
    Real6 LabelHeight() const { return labelHeight_; }
    Real6 ColumnLeft(int column) const; // 1..Columns()
    Real6 RowTop(int rowOnPage) const;  // 1-based

    // The first row and column of a sheet position counted row by row from 1.
    int RowOfPosition(int position) const { return (position - 1) / columns_ + 1; }
    int ColumnOfPosition(int position) const { return (position - 1) % columns_ + 1; }

private:
    int columns_;
    int rowsPerPage_ = 0;
    Real6 x0_, y0_, labelWidth_, labelHeight_, columnGap_, rowGap_;
    std::array<Real6, maxPrintColumns + 1> colX_{};
};

// One label of a job: the page it lands on (pages counted from 1, blank ones included), its
// row on that page and its column.
struct LabelPlacement {
    int page = 1;
    int rowOnPage = 1;
    int column = 1;
    bool newPage = false; // the page was begun for this label's row (a frame ends before it)
};

// Walks the labels of a job in print order. A job that starts at position n first skips the
// rows above n's row; when that row lies beyond the page, the page is ended and the row moves to
// the top of the next page, keeping its columns.
class PlacementWalker {
public:
    PlacementWalker(const PrintGeometry& geometry, int firstLabel, int labelCount);

    bool Done() const { return remaining_ <= 0; }
    // The next label; call only while !Done().
    LabelPlacement Next();
    // True when the label that Next() gives next begins a new row.
    bool AtRowStart() const { return atRowStart_; }

private:
    int columns_, rowsPerPage_;
    int remaining_;
    int page_ = 1;
    int rowOnPage_ = 1;
    int column_ = 1;
    int rowEnd_ = 1; // last column of the current row
    bool atRowStart_ = true;
};

} // namespace vg
