/*
 * Scales a centimetre layout to device units once, in the PrintGeometry constructor, and answers
 * position queries from the stored results. PlacementWalker takes only the column and row counts
 * and the starting cell from it, then counts labels down row by row. The caller joins the two by
 * passing a placement's column and row to ColumnLeft and RowTop.
 */
#include "render/PrintGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vg {

namespace {
constexpr double borderMarginCm = 0.05;

double D(Real6 r)
{
    return r.ToDouble();
}
} // namespace

PrintGeometry::PrintGeometry(const DeviceScale& scale, double pageLength, Real6 labelWidthCm,
                             Real6 labelLengthCm, bool bordered, const PrintLayout& layout)
    : columns_(std::clamp(layout.columns, 1, maxPrintColumns))
{
    const double xs = D(scale.xScale);
    const double ys = D(scale.yScale);
    double x0 = D(layout.leftMarginCm) * xs;
    // Only a margin of exactly 0 is moved; a small one such as 0.01 cm is kept as entered.
    if (x0 == 0 && bordered)
        x0 = borderMarginCm * xs;
    double y0 = D(layout.topMarginCm) * ys;
    if (y0 == 0 && bordered)
        y0 = borderMarginCm * ys;
    x0_ = Real6::FromDouble(x0);
    y0_ = Real6::FromDouble(y0);
    labelWidth_ = Real6::FromDouble(D(labelWidthCm) * xs);
    labelHeight_ = Real6::FromDouble(D(labelLengthCm) * ys);
    columnGap_ = Real6::FromDouble(D(layout.columnGapCm) * xs);
    rowGap_ = Real6::FromDouble(D(layout.rowGapCm) * ys);

    // Columns count from 1, so element 0 stays unused. With a left edge of 10, a width of 100 and
    // a gap of 5, column 3 starts at 10 + 200 + 10 = 220.
    colX_[1] = x0_;
    for (int c = 2; c <= columns_; ++c)
        colX_[c] = Real6::FromDouble(D(x0_) + (c - 1) * D(labelWidth_) + (c - 1) * D(columnGap_));

    // A row pitch of zero or less (a gap of minus the label length) fits no row at all rather
    // than dividing by zero.
    const double pitch = D(labelHeight_) + D(rowGap_);
    if (pitch > 0) {
        // A page of 1000 with a top of 20 and a pitch of 100 gives 9.8, hence 9 rows. A top margin
        // beyond the page gives a negative number, which becomes 0, and the upper bound keeps the
        // cast to int in range.
        const double rows = std::trunc((pageLength - D(y0_)) / pitch);
        rowsPerPage_ = static_cast<int>(std::clamp(rows, 0.0, 32767.0));
    }
}

Real6 PrintGeometry::ColumnLeft(int column) const
{
    return colX_[std::clamp(column, 1, columns_)];
}

Real6 PrintGeometry::RowTop(int rowOnPage) const
{
    return Real6::FromDouble(D(y0_) + (rowOnPage - 1) * (D(labelHeight_) + D(rowGap_)));
}

PlacementWalker::PlacementWalker(const PrintGeometry& geometry, int firstLabel, int labelCount)
    : columns_(geometry.Columns()), rowsPerPage_(geometry.RowsPerPage()),
      remaining_(std::max(0, labelCount))
{
    const int first = std::max(1, firstLabel);
    // With three columns, position 8 is row 3, column 2. Two labels from there end their row at
    // column 3.
    rowOnPage_ = geometry.RowOfPosition(first);
    column_ = geometry.ColumnOfPosition(first);
    rowEnd_ = std::min(columns_, column_ + remaining_ - 1);
}

LabelPlacement PlacementWalker::Next()
{
    LabelPlacement p;
    // Tested only at the start of a row, so a row is never split between pages. With 4 rows per
    // page, a start in row 9 moves to row 1 of page 2, not page 3.
    if (atRowStart_ && rowsPerPage_ < rowOnPage_) {
        ++page_;
        rowOnPage_ = 1;
        p.newPage = true;
    }
    p.page = page_;
    p.rowOnPage = rowOnPage_;
    p.column = column_;
    --remaining_;
    atRowStart_ = false;
    if (column_ < rowEnd_) {
        ++column_;
    } else {
        ++rowOnPage_;
        column_ = 1;
        // The label just given is already subtracted, so a last row with 2 labels left under 3
        // columns ends at column 2.
        rowEnd_ = std::min(columns_, remaining_);
        atRowStart_ = true;
    }
    return p;
}

} // namespace vg
