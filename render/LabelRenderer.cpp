// The label renderer: border, picture and expanded lines of one label, in printer units or in
// preview pixels.
#include "render/LabelRenderer.h"

#include "common/ColourPalette.h"
#include "common/Cp1252.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace vg {

namespace {

constexpr double pageShortCm = 21.0;
constexpr double pageLongCm = 30.0;
constexpr double pointsPerPageCm = 30.25; // font points per centimetre of page height
constexpr double printInsetCm = 0.1;
constexpr double previewInsetCm = 0.12;
constexpr int previewCentreX = 240;
constexpr int previewCentreY = 130;
constexpr int previewMinTop = 20;

int Trunc(double value)
{
    return static_cast<int>(std::trunc(value));
}
int Round(double value)
{
    return static_cast<int>(std::lround(value));
}
double D(const Real6& value)
{
    return value.ToDouble();
}

bool IsDoubleBorder(int style)
{
    return style == 2 || style == 4;
}
bool IsRounded(int style)
{
    return style == 3 || style == 4 || style == 6;
}

// The style indexes the tables directly and must be 0 to 6; DrawBorder returns for 0 and for
// styles above 6 before it asks for a pen.
int PenWidth(int style, ExpansionMode mode)
{
    static constexpr int print[] = {0, 4, 3, 4, 3, 7, 7};
    static constexpr int preview[] = {0, 3, 2, 3, 2, 5, 5};
    return mode == ExpansionMode::Print ? print[style] : preview[style];
}

unsigned AlignmentFormat(int alignment)
{
    switch (alignment) {
    case 2:
        return DT_CENTER;
    case 3:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

// Everything DrawLabel places, in whole device units, worked out once per label.
struct Layout {
    int left = 0, top = 0, right = 0, bottom = 0; // outer figure as the device gets it
    int x0 = 0, y0 = 0;                           // the label's corner for the picture offsets
    int textLeft = 0;
    int textTopOffset = 0; // added to textY for the top of a line's rectangle
    int innerRight = 0, innerBottom = 0;
    int firstTextY = 0;
};

// Turns the box into whole units for the outer figure, the picture and the text. Printing adds
// fractional insets and truncates at the end; the preview computes in whole pixels with small
// corrections per border style.
Layout MakeLayout(ExpansionMode mode, const LabelBox& box, int style)
{
    Layout g;
    if (mode == ExpansionMode::Print) {
        const double l = D(box.left), t = D(box.top), r = D(box.right), b = D(box.bottom);
        const double dx = D(box.dx), dy = D(box.dy);
        g.left = Trunc(l);
        g.top = Trunc(t);
        g.right = Trunc(r);
        g.bottom = Trunc(b);
        g.x0 = g.left;
        g.y0 = g.top;
        // A double border takes two insets so that text clears the inner figure: at 100 units per
        // cm dx is 10, so text starts 20 units in for style 2 and 10 for style 1.
        const int insets = IsDoubleBorder(style) ? 2 : 1;
        // The inset is added before truncating: 10.6 + 9.7 gives 20, while truncating each part
        // first would give 19.
        g.textLeft = Trunc(l + insets * dx);
        g.textTopOffset = Trunc(insets * dy);
        g.innerRight = Trunc(r - insets * dx);
        g.innerBottom = Trunc(b - insets * dy);
        g.firstTextY = g.top;
    } else {
        const int l = Round(D(box.left)), t = Round(D(box.top));
        const int pw = Round(D(box.right)) - l, ph = Round(D(box.bottom)) - t;
        const int dx = Round(D(box.dx)), dy = Round(D(box.dy));
        g.left = l;
        g.top = t;
        g.right = l + pw;
        g.bottom = t + ph;
        g.x0 = l;
        g.y0 = t;
        // Unlike in print, styles 5 and 6 also take two insets here: their 5 pixel pen around l +
        // 2 reaches l + 4, beyond a single inset of 3 pixels.
        const bool twoInsets = style == 2 || style == 4 || style == 5 || style == 6;
        if (twoInsets) {
            g.textLeft = l + 2 * dx + 1;
            g.textTopOffset = 2 * dy;
            g.innerRight = l + pw - 2 * dx;
            g.innerBottom = t + ph - 2 * dy + 1;
        } else {
            g.textLeft = (style == 1 || style == 3) ? l + dx + 1 : l + dx;
            g.textTopOffset = dy;
            g.innerRight = l + pw - dx;
            g.innerBottom = t + ph - dy;
        }
        g.firstTextY = t - 1;
    }
    return g;
}

void DrawFigure(DeviceContext& dc, bool rounded, int l, int t, int r, int b, int ellipse)
{
    if (rounded)
        dc.RoundRect(l, t, r, b, ellipse, ellipse);
    else
        dc.Rectangle(l, t, r, b);
}

void DrawBorder(DeviceContext& dc, ExpansionMode mode, const LabelBox& box, const Layout& g,
                int style, Colour colour)
{
    const bool print = mode == ExpansionMode::Print;
    if (style == 0) {
        if (print)
            return;
        // Without a border the preview still shows where the label ends.
        const GdiObject oldPen =
            dc.SelectObject(DeviceContext::GetStockObject(StockObject::BlackPen));
        dc.Rectangle(g.left, g.top, g.right, g.bottom);
        dc.SelectObject(oldPen);
        return;
    }
    if (style > 6)
        return;

    const GdiObject pen = dc.CreatePen(PenWidth(style, mode), colour);
    const GdiObject oldPen = dc.SelectObject(pen);
    const bool rounded = IsRounded(style);
    if (print) {
        DrawFigure(dc, rounded, g.left, g.top, g.right, g.bottom, 20);
        if (IsDoubleBorder(style)) {
            const double l = D(box.left), t = D(box.top), r = D(box.right), b = D(box.bottom);
            const double dx = D(box.dx), dy = D(box.dy);
            DrawFigure(dc, rounded, Trunc(l + dx), Trunc(t + dy), Trunc(r - dx), Trunc(b - dy), 18);
        }
    } else {
        const int l = g.left, t = g.top, pw = g.right - g.left, ph = g.bottom - g.top;
        const int dx = Round(D(box.dx)), dy = Round(D(box.dy));
        switch (style) {
        case 1:
        case 3:
            DrawFigure(dc, rounded, l, t, l + pw - 1, t + ph - 1, 9);
            break;
        case 2:
        case 4:
            // Each inner edge lies exactly one inset inside its outer one: with l = 128 and dx = 3
            // the left edges are at 129 and 132.
            DrawFigure(dc, rounded, l + 1, t + 2, l + pw, t + ph + 1, 9);
            DrawFigure(dc, rounded, l + dx + 1, t + dy + 2, l + pw - dx, t + ph - dy + 1, 8);
            break;
        default: // 5, 6
            DrawFigure(dc, rounded, l + 2, t + 3, l + pw - 2, t + ph - 1, 9);
            break;
        }
    }
    // The old pen goes back first, because GDI does not delete a pen that is still selected.
    dc.SelectObject(oldPen);
    dc.DeleteObject(pen);
}

// Offset from the label's corner and size of the picture, before the border takes its share.
struct Placement {
    int xoff = 0, yoff = 0, w = 0, h = 0;
};

bool PicturePlacement(ExpansionMode mode, const LabelDocument& label, const DeviceScale& scale,
                      const Layout& g, Placement& p)
{
    const bool print = mode == ExpansionMode::Print;
    const int previewLess = print ? 0 : 1;
    const int printLess = print ? 1 : 0;
    const double xs = D(scale.xScale), ys = D(scale.yScale);
    const BitmapPlacement& b = label.bitmap;
    const double bw = D(b.widthCm), bh = D(b.lengthCm), x = D(b.xCm), y = D(b.yCm);
    const double width = D(label.widthCm), length = D(label.lengthCm);
    const int sizeW = Round(bw * xs), sizeH = Round(bh * ys);

    // Positions come in pairs: 1 and 2 give case 1, 3 and 4 case 2, up to 11 and 12 for case 6; 0
    // and anything from 13 up fall to the default, and no picture is drawn.
    switch ((b.position + 1) / 2) {
    case 1: // background
        if (print)
            p = {0, 0, Round(width * xs), Round(length * ys)};
        else
            p = {0, 0, (g.right - g.left) - 2, (g.bottom - g.top) - 2};
        return true;
    case 2: // top left
        p = {0, 0, sizeW, sizeH};
        return true;
    case 3: // left edge
        p = {0, Round(y * ys) - previewLess, sizeW, sizeH};
        return true;
    case 4: // top edge
        p = {Round(x * xs) - previewLess, 0, sizeW, sizeH};
        return true;
    case 5:
        p = {Round(x * xs) - previewLess, Round(y * ys) - previewLess, sizeW - printLess, sizeH};
        return true;
    case 6: // chosen position, cut back to the label
        p.xoff = Round(x * xs);
        p.yoff = Round(y * ys);
        // A picture 3 cm wide at x = 6 on an 8 cm label sticks out by 1 cm: printed at 100 units
        // per cm, 200 of its 300 units remain. With x beyond the label the size turns negative and
        // DrawPicture leaves the picture out.
        p.w = x + bw > width ? Round((width - x) * xs) - previewLess : sizeW;
        p.h = y + bh > length ? Round((length - y) * ys) - previewLess : sizeH;
        return true;
    default:
        return false;
    }
}

void DrawPicture(DeviceContext& dc, ExpansionMode mode, const LabelBox& box, const Layout& g,
                 const DeviceScale& scale, const LabelDocument& label, const Bitmap& picture)
{
    Placement p;
    if (!PicturePlacement(mode, label, scale, g, p))
        return;
    const bool print = mode == ExpansionMode::Print;
    int left = 0, top = 0, width = p.w, height = p.h;
    switch (label.borderStyle) {
    case 1:
    case 3:
        left = g.x0 + p.xoff + 2;
        top = g.y0 + p.yoff + 2;
        // A preview background already arrives 2 pixels smaller than the label, so in both modes a
        // background begins 2 in from the near edge and ends 3 before the far one.
        width = p.w - (print ? 5 : 3);
        height = p.h - (print ? 5 : 3);
        break;
    case 2:
    case 4:
    case 5:
    case 6:
        if (print) {
            const double dx = D(box.dx), dy = D(box.dy);
            left = Trunc(D(box.left) + dx) + p.xoff + 2;
            top = Trunc(D(box.top) + dy) + p.yoff + 2;
            // A background 500 units wide with dx = 10 starts 12 units in and is 500 - 20 - 4 =
            // 476 wide, which leaves 12 on the right as well.
            width = p.w - Round(2 * dx) - 4;
            height = p.h - Round(2 * dy) - 4;
        } else {
            const int dx = Round(D(box.dx)), dy = Round(D(box.dy));
            left = g.x0 + dx + 2 + p.xoff;
            top = g.y0 + dy + 3 + p.yoff;
            width = p.w - 2 * dx - 2;
            height = p.h - 2 * dy - 2;
        }
        break;
    default:
        // In the preview the shift by one pixel keeps the picture off the thin outline that
        // DrawBorder draws for style 0.
        left = g.x0 + p.xoff + (print ? 0 : 1);
        top = g.y0 + p.yoff + (print ? 0 : 1);
        break;
    }
    // A picture squeezed to nothing by the border is left out rather than drawn mirrored.
    if (width <= 0 || height <= 0)
        return;
    if (label.bitmap.fitToSize)
        dc.StretchBlt(left, top, width, height, picture, 0, 0, picture.Width(), picture.Height());
    else
        dc.BitBlt(left, top, width, height, picture, 0, 0);
}

// The rectangle of text measured as one line from (left, top).
Rect MeasuredRect(DeviceContext& dc, const std::string& text, int left, int top)
{
    // DT_CALCRECT draws nothing; it grows the empty rectangle to the text's size in the font now
    // selected, so the line's font must be in the context beforehand.
    Rect rect{left, top, left, top};
    dc.DrawText(text, rect, DT_SINGLELINE | DT_CALCRECT);
    return rect;
}

// Text runs to the label's inner right edge and never below its inner bottom edge; drawing is
// clipped to the rectangle, so that is where it is cut.
void FitToInnerEdges(Rect& rect, const Layout& g)
{
    // The right edge is set even for shorter text, since centring and right alignment need the
    // full width; the bottom is only ever moved up.
    rect.right = g.innerRight;
    if (rect.bottom >= g.innerBottom)
        rect.bottom = g.innerBottom;
}

// A piece of a mixed-colour line, drawn left-aligned from x; returns its width.
int DrawPiece(DeviceContext& dc, const std::string& text, int x, int top, Colour colour,
              const Layout& g)
{
    dc.SetTextColor(colour);
    Rect rect = MeasuredRect(dc, text, x, top);
    FitToInnerEdges(rect, g);
    dc.DrawText(text, rect, DT_SINGLELINE | DT_LEFT);
    // The full width is returned even where the rectangle cut the text, so the next piece starts
    // where this one would have ended.
    return dc.GetTextExtent(text).width;
}

// A line into which a variable entry of another colour went: the stored text before the "$",
// the entry in its own colour, and the stored text after the "$".
void DrawMixedLine(DeviceContext& dc, const LabelLine& line, const std::string& expanded,
                   const Rect& rect, Colour lineColour, Colour entryColour,
                   std::string_view entryText, const Layout& g)
{
    // Pieces are drawn left-aligned, so centring and right alignment are worked out here from the
    // width of the whole expanded line: in a rectangle from 100 to 400 a width of 120 starts at
    // 190 when centred and at 280 when right-aligned.
    const int width = dc.GetTextExtent(expanded).width;
    int x = rect.left;
    if (line.style.alignment == 2)
        x = rect.left + (rect.right - rect.left - width) / 2;
    else if (line.style.alignment == 3)
        x = rect.right - width;
    // A line wider than the rectangle would start left of it; it is pulled back to the left edge
    // and loses its end instead.
    x = std::max(x, rect.left);

    // The capacity counts code page 1252 bytes, one per character, and is applied before the
    // change to UTF-8, so no character is split.
    constexpr std::size_t pieceCapacity = 100;
    const std::string_view stored = line.text.view();
    // Only the first "$" divides the text: "Nr. $ kg" gives "Nr. " and " kg", and a later "$" is
    // drawn as it stands.
    const std::size_t dollar = stored.find('$');
    // Without a "$" the whole stored text follows the entry.
    const std::string_view prefix =
        dollar == std::string_view::npos ? std::string_view{} : stored.substr(0, dollar);
    const std::string_view suffix =
        dollar == std::string_view::npos ? stored : stored.substr(dollar + 1);

    if (!prefix.empty())
        x += DrawPiece(dc, Cp1252::ToUtf8(prefix.substr(0, pieceCapacity)), x, rect.top, lineColour,
                       g);
    x += DrawPiece(dc, Cp1252::ToUtf8(entryText), x, rect.top, entryColour, g);
    if (!suffix.empty())
        DrawPiece(dc, Cp1252::ToUtf8(suffix.substr(0, pieceCapacity)), x, rect.top, lineColour, g);
}

} // namespace

// The page counts as 21 by 30 cm, turned when it is wider than high, whatever the paper. 2100 x
// 3000 units give 100 per cm on both axes and about 3.306 per font point, so 12 points print 39
// units high; 3000 x 2100 gives the same.
DeviceScale ComputePrintScale(int pageWidth, int pageHeight)
{
    const bool landscape = pageWidth > pageHeight;
    DeviceScale scale;
    scale.xScale = Real6::FromDouble(pageWidth / (landscape ? pageLongCm : pageShortCm));
    scale.yScale = Real6::FromDouble(pageHeight / (landscape ? pageShortCm : pageLongCm));
    scale.fontScale = Real6::FromDouble(D(scale.yScale) / pointsPerPageCm);
    return scale;
}

DeviceScale PreviewScale()
{
    DeviceScale scale;
    scale.xScale = Real6::FromDouble(28.0);
    scale.yScale = Real6::FromDouble(29.0);
    scale.fontScale = Real6::FromDouble(1.0);
    return scale;
}

LabelBox PrintLabelBox(Real6 left, Real6 top, const LabelDocument& label, const DeviceScale& scale)
{
    LabelBox box;
    box.left = left;
    box.top = top;
    box.right = Real6::FromDouble(D(left) + D(label.widthCm) * D(scale.xScale));
    box.bottom = Real6::FromDouble(D(top) + D(label.lengthCm) * D(scale.yScale));
    box.dx = Real6::FromDouble(printInsetCm * D(scale.xScale));
    box.dy = Real6::FromDouble(printInsetCm * D(scale.yScale));
    box.textY = Trunc(D(top));
    return box;
}

LabelBox PreviewLabelBox(const LabelDocument& label)
{
    const DeviceScale scale = PreviewScale();
    const int pw = Round(D(label.widthCm) * D(scale.xScale)) + 1;
    const int ph = Round(D(label.lengthCm) * D(scale.yScale)) + 1;
    // The label is centred on (240, 130) but kept from going left of 0 or above 20: 8 cm wide and
    // 4 cm long gives 225 x 117 pixels with the corner at (128, 72); a length of 9 cm would start
    // at -1 and is moved to 20.
    const int l = std::max(0, previewCentreX - pw / 2);
    const int t = std::max(previewMinTop, previewCentreY - ph / 2);
    LabelBox box;
    box.left = Real6::FromDouble(l);
    box.top = Real6::FromDouble(t);
    box.right = Real6::FromDouble(l + pw);
    box.bottom = Real6::FromDouble(t + ph);
    // Insets are cut to whole pixels: 3.36 and 3.48 both become 3.
    box.dx = Real6::FromDouble(Trunc(previewInsetCm * D(scale.xScale)));
    box.dy = Real6::FromDouble(Trunc(previewInsetCm * D(scale.yScale)));
    box.textY = t - 1;
    return box;
}

Colour PaletteColour(int index, Colour previous)
{
    if (!ColourPalette::IsValid(index))
        return previous;
    const Rgb rgb = ColourPalette::colours[static_cast<std::size_t>(index)];
    return RgbColour(rgb.red, rgb.green, rgb.blue);
}

FontSpec LineFontSpec(const LineStyle& style, ExpansionMode mode, const DeviceScale& scale)
{
    FontSpec fontSpec;
    fontSpec.height =
        mode == ExpansionMode::Print ? Trunc(style.fontSize * D(scale.fontScale)) : style.fontSize;
    // Bold needs exactly 1, while italic and underline take any value but 0.
    fontSpec.weight = style.bold == 1 ? 700 : 400;
    fontSpec.italic = style.italic != 0;
    fontSpec.underline = style.underline != 0;
    fontSpec.strikeOut = false;
    fontSpec.charSet = style.charSet;
    fontSpec.pitchAndFamily = style.pitchAndFamily;
    fontSpec.faceName = Cp1252::ToUtf8(style.faceName);
    return fontSpec;
}

GdiObject LineFont(DeviceContext& dc, const LabelDocument& label, int line, ExpansionMode mode,
                   const DeviceScale& scale)
{
    // The caller owns the font and has to delete it, as DrawLabel does after each line.
    return dc.CreateFont(LineFontSpec(label.line(line).style, mode, scale));
}

void DrawLabel(DeviceContext& dc, ExpansionMode mode, const LabelBox& box, const DeviceScale& scale,
               ExpansionState& state, const ExpansionSources& sources, const RenderOptions& options)
{
    const LabelDocument& label = sources.label;
    const bool print = mode == ExpansionMode::Print;
    const bool blackOnly = print && !options.printColours;
    const Layout g = MakeLayout(mode, box, label.borderStyle);

    // The colour chosen last stands in for an index outside the palette.
    Colour chosen = dc.GetTextColor();
    auto pick = [&](int index) {
        chosen = blackOnly ? blackColour : PaletteColour(index, chosen);
        return chosen;
    };

    const int style = label.borderStyle;
    DrawBorder(dc, mode, box, g, style,
               style >= 1 && style <= 6 ? pick(label.borderColour) : blackColour);

    if (label.bitmap.present && options.picture && !options.picture->IsNull())
        DrawPicture(dc, mode, box, g, scale, label, *options.picture);

    dc.SetBkMode(BkMode::Transparent);

    int textY = g.firstTextY;
    // Lines are numbered from 1; a stored count below 0 or above maxLines is brought into range
    // before it is used to address them.
    const int lineCount = std::clamp<int>(label.lineCount, 0, maxLines);
    for (int i = 1; i <= lineCount; ++i) {
        const ExpandedLine expanded = ExpandLine(state, i, sources);
        const LabelLine& line = label.line(i);

        const GdiObject font = LineFont(dc, label, i, mode, scale);
        const GdiObject oldFont = dc.SelectObject(font);
        const TextMetrics metrics = dc.GetTextMetrics();

        const int top = textY + g.textTopOffset;
        const Colour lineColour =
            pick(expanded.variableOnly ? expanded.entryColour : line.style.colour);
        const std::string text = Cp1252::ToUtf8(expanded.text.view());
        const int list = expanded.mixedList;
        const bool mixed =
            expanded.mixedColour && !blackOnly && list >= 1 && list <= variableListCount;

        if (!mixed)
            dc.SetTextColor(lineColour);
        Rect rect = MeasuredRect(dc, text, g.textLeft, top);
        // The next line moves down by this font's height and spacing, even if the text is empty or
        // cut off at the bottom.
        textY += metrics.tmHeight + metrics.tmExternalLeading;
        FitToInnerEdges(rect, g);

        if (mixed) {
            // Lists and entries count from 1, the arrays from 0. An index outside the list gives a
            // default entry instead of a read past the array.
            const int index = state.variableIndex[list - 1];
            const VariableEntry entry = index >= 1 && index <= maxVariableEntries
                                            ? label.variableLists[list - 1].entries[index - 1]
                                            : VariableEntry{};
            const Colour entryColour = PaletteColour(entry.colour, lineColour);
            DrawMixedLine(dc, line, text, rect, lineColour, entryColour, entry.text.view(), g);
        } else {
            dc.DrawText(text, rect, DT_SINGLELINE | AlignmentFormat(line.style.alignment));
        }

        // A font is made anew for each line, so it is released here, once the old one is selected
        // again.
        dc.SelectObject(oldFont);
        dc.DeleteObject(font);
    }
}

} // namespace vg
