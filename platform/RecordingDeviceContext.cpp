// Writes down every drawing call in a structured and a readable form.
#include "platform/RecordingDeviceContext.h"

#include <algorithm>

namespace vg {

namespace {

// Turns each drawing call into a DrawCall holding an operation name, integer arguments, a text and
// a readable line, kept in call order in one list. An override formats its arguments with the
// helpers below, hands them to Add and passes the call on to DeviceContext, so handles, selections
// and return values still come from the base class while the empty Paint hooks leave nothing
// drawn. Most overrides record first; CreateFont and DrawText call the base first because their
// records hold its results. CallsOf and Log read the list back.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        // Quotes and backslashes get a backslash, so the closing quote stays recognisable: a"b is
        // written as "a\"b".
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Numbers(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) {
        // The separator depends on the output so far, so the first value gets no comma: 10, 20
        // gives 10,20.
        if (!out.empty())
            out += ',';
        out += std::to_string(v);
    }
    return out;
}

std::string ColourText(Colour c)
{
    return Numbers({c.red, c.green, c.blue});
}

std::string RectText(const Rect& r)
{
    return "{" + Numbers({r.left, r.top, r.right, r.bottom}) + "}";
}

// Spells the format bits as names joined by |, in the fixed order of the tests below and not in
// the caller's order. DT_SINGLELINE with DT_CENTER gives DT_SINGLELINE|DT_CENTER.
std::string FormatText(unsigned format)
{
    std::string out;
    auto add = [&](const char* name) {
        if (!out.empty())
            out += '|';
        out += name;
    };
    if (format & DT_CALCRECT)
        add("DT_CALCRECT");
    if (format & DT_SINGLELINE)
        add("DT_SINGLELINE");
    if (format & DT_NOCLIP)
        add("DT_NOCLIP");
    if (format & DT_NOPREFIX)
        add("DT_NOPREFIX");
    // One horizontal name is written in every case: centre wins over right, and DT_LEFT stands for
    // neither bit being set. Vertical alignment has no such default; without a bit nothing is
    // added.
    add(format & DT_CENTER ? "DT_CENTER" : format & DT_RIGHT ? "DT_RIGHT" : "DT_LEFT");
    if (format & DT_VCENTER)
        add("DT_VCENTER");
    else if (format & DT_BOTTOM)
        add("DT_BOTTOM");
    // Bits without a name here are gathered into one hexadecimal number at the end, so an
    // unexpected flag still shows in the log. A newly named flag must be added to this mask too,
    // or it appears twice.
    const unsigned known = DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | DT_CENTER |
                           DT_RIGHT | DT_VCENTER | DT_BOTTOM;
    if (format & ~known) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "0x%x", format & ~known);
        add(buffer);
    }
    return out;
}

const char* OpText(RasterOp op)
{
    return op == RasterOp::SrcAnd ? "SRCAND" : "SRCCOPY";
}

const char* KindName(GdiObjectKind kind)
{
    switch (kind) {
    case GdiObjectKind::Pen:
        return "Pen";
    case GdiObjectKind::Brush:
        return "Brush";
    case GdiObjectKind::Font:
        return "Font";
    case GdiObjectKind::None:
        // No default label, so a compiler can warn when a new kind is not handled; None falls
        // through to "Object".
        break;
    }
    return "Object";
}

} // namespace

// A resolution of zero or less is replaced by 96, so DpiX and DpiY always return a positive
// number.
RecordingDeviceContext::RecordingDeviceContext(int dpi) : dpi_(dpi > 0 ? dpi : 96) {}

RecordingDeviceContext::~RecordingDeviceContext() = default;

void RecordingDeviceContext::SetDpi(int dpi)
{
    dpi_ = dpi > 0 ? dpi : 96;
}

// Matches the whole operation name, so "Select" does not find "SelectPen". The result is a copy
// and stays usable after Clear.
std::vector<DrawCall> RecordingDeviceContext::CallsOf(std::string_view op) const
{
    std::vector<DrawCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [&](const DrawCall& c) { return c.op == op; });
    return out;
}

std::string RecordingDeviceContext::Log() const
{
    std::string out;
    // Every line ends in a newline, the last one too; without calls the result is empty.
    for (const DrawCall& c : calls_)
        out += c.line + "\n";
    return out;
}

void RecordingDeviceContext::Add(std::string op, std::vector<int> args, std::string text,
                                 std::string line)
{
    calls_.push_back(DrawCall{std::move(op), std::move(args), std::move(text), std::move(line)});
}

GdiObject RecordingDeviceContext::CreatePen(int width, Colour colour)
{
    Add("CreatePen", {width, colour.red, colour.green, colour.blue}, {},
        "CreatePen(width=" + std::to_string(width) + ",colour=" + ColourText(colour) + ")");
    return DeviceContext::CreatePen(width, colour);
}

GdiObject RecordingDeviceContext::CreateSolidBrush(Colour colour)
{
    Add("CreateSolidBrush", {colour.red, colour.green, colour.blue}, {},
        "CreateSolidBrush(colour=" + ColourText(colour) + ")");
    return DeviceContext::CreateSolidBrush(colour);
}

GdiObject RecordingDeviceContext::CreateFont(const FontSpec& fontSpec)
{
    // The font is created before it is recorded because Describe needs its handle. The face name
    // goes into the text field, the other attributes into the numbers.
    const GdiObject font = DeviceContext::CreateFont(fontSpec);
    Add("CreateFont",
        {fontSpec.height, fontSpec.weight, fontSpec.italic ? 1 : 0, fontSpec.underline ? 1 : 0,
         fontSpec.charSet, fontSpec.pitchAndFamily},
        fontSpec.faceName, "CreateFont(" + Describe(font) + ")");
    return font;
}

GdiObject RecordingDeviceContext::SelectObject(GdiObject object)
{
    const GdiObjectKind kind = KindOf(object);
    // The kind becomes part of the operation name: a pen is logged as SelectPen, a handle of no
    // known kind as SelectObject(invalid).
    const std::string op = std::string("Select") + KindName(kind);
    Add(op, {static_cast<int>(object.id)}, {},
        op + "(" + (kind == GdiObjectKind::None ? "invalid" : Describe(object)) + ")");
    return DeviceContext::SelectObject(object);
}

bool RecordingDeviceContext::DeleteObject(GdiObject object)
{
    // Kind and description are read before the base class deletes the object, while the handle can
    // still be looked up. A pen gives DeleteObject(pen,width=3,colour=0,0,0), an unknown handle
    // DeleteObject(invalid).
    const GdiObjectKind kind = KindOf(object);
    std::string what = kind == GdiObjectKind::None ? "invalid" : KindName(kind);
    std::transform(what.begin(), what.end(), what.begin(), ::tolower);
    if (kind != GdiObjectKind::None)
        what += "," + Describe(object);
    Add("DeleteObject", {static_cast<int>(object.id)}, {}, "DeleteObject(" + what + ")");
    return DeviceContext::DeleteObject(object);
}

Colour RecordingDeviceContext::SetTextColor(Colour colour)
{
    Add("SetTextColor", {colour.red, colour.green, colour.blue}, {},
        "SetTextColor(" + ColourText(colour) + ")");
    return DeviceContext::SetTextColor(colour);
}

Colour RecordingDeviceContext::SetBkColor(Colour colour)
{
    Add("SetBkColor", {colour.red, colour.green, colour.blue}, {},
        "SetBkColor(" + ColourText(colour) + ")");
    return DeviceContext::SetBkColor(colour);
}

BkMode RecordingDeviceContext::SetBkMode(BkMode mode)
{
    Add("SetBkMode", {static_cast<int>(mode)}, {},
        std::string("SetBkMode(") + (mode == BkMode::Transparent ? "Transparent" : "Opaque") + ")");
    return DeviceContext::SetBkMode(mode);
}

Point RecordingDeviceContext::SetViewportOrg(int x, int y)
{
    // Later calls are recorded with the coordinates they were given; this origin is not added to
    // them, so a reader of the log must apply it.
    Add("SetViewportOrg", {x, y}, {}, "SetViewportOrg(" + Numbers({x, y}) + ")");
    return DeviceContext::SetViewportOrg(x, y);
}

void RecordingDeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    Add("Rectangle", {left, top, right, bottom}, {},
        "Rectangle(" + Numbers({left, top, right, bottom}) + ")");
    DeviceContext::Rectangle(left, top, right, bottom);
}

void RecordingDeviceContext::RoundRect(int left, int top, int right, int bottom, int ellipseWidth,
                                       int ellipseHeight)
{
    Add("RoundRect", {left, top, right, bottom, ellipseWidth, ellipseHeight}, {},
        "RoundRect(" + Numbers({left, top, right, bottom, ellipseWidth, ellipseHeight}) + ")");
    DeviceContext::RoundRect(left, top, right, bottom, ellipseWidth, ellipseHeight);
}

void RecordingDeviceContext::FillRect(const Rect& rect, Colour colour)
{
    Add("FillRect",
        {rect.left, rect.top, rect.right, rect.bottom, colour.red, colour.green, colour.blue}, {},
        "FillRect(" + RectText(rect) + "," + ColourText(colour) + ")");
    DeviceContext::FillRect(rect, colour);
}

Point RecordingDeviceContext::MoveTo(int x, int y)
{
    Add("MoveTo", {x, y}, {}, "MoveTo(" + Numbers({x, y}) + ")");
    return DeviceContext::MoveTo(x, y);
}

void RecordingDeviceContext::LineTo(int x, int y)
{
    // Only the end point is recorded; where the line starts follows from the calls before it.
    Add("LineTo", {x, y}, {}, "LineTo(" + Numbers({x, y}) + ")");
    DeviceContext::LineTo(x, y);
}

void RecordingDeviceContext::TextOut(int x, int y, std::string_view text)
{
    // The text is copied because the view need not outlive the call, while the record does.
    Add("TextOut", {x, y}, std::string(text),
        "TextOut(" + Numbers({x, y}) + "," + Quoted(text) + ")");
    DeviceContext::TextOut(x, y, text);
}

int RecordingDeviceContext::DrawText(std::string_view text, Rect& rect, unsigned format)
{
    // rect is both input and output, so the given rectangle is saved before the base class may
    // change it.
    const Rect given = rect;
    const int height = DeviceContext::DrawText(text, rect, format);
    std::string line =
        "DrawText(" + Quoted(text) + "," + RectText(given) + "," + FormatText(format) + ")";
    // The readable line shows the resulting rectangle only when measuring was asked for. The
    // numbers hold it in either case: 0 to 3 the given rectangle, 4 the format, 5 to 8 the
    // rectangle afterwards, 9 the height.
    if (format & DT_CALCRECT)
        line += " -> " + RectText(rect);
    Add("DrawText",
        {given.left, given.top, given.right, given.bottom, static_cast<int>(format), rect.left,
         rect.top, rect.right, rect.bottom, height},
        std::string(text), std::move(line));
    return height;
}

void RecordingDeviceContext::BitBlt(int x, int y, int width, int height, const Bitmap& source,
                                    int srcX, int srcY, RasterOp op)
{
    // The source bitmap is recorded by its size, not its pixels, and the raster operation appears
    // only in the readable line. A test that checks SRCAND must therefore look at the line, not at
    // the numbers.
    Add("BitBlt", {x, y, width, height, source.Width(), source.Height(), srcX, srcY}, {},
        "BitBlt(" + Numbers({x, y, width, height}) + ",src=" + std::to_string(source.Width()) +
            "x" + std::to_string(source.Height()) + "," + Numbers({srcX, srcY}) + "," + OpText(op) +
            ")");
    DeviceContext::BitBlt(x, y, width, height, source, srcX, srcY, op);
}

void RecordingDeviceContext::StretchBlt(int x, int y, int width, int height, const Bitmap& source,
                                        int srcX, int srcY, int srcWidth, int srcHeight,
                                        RasterOp op)
{
    // Numbers 4 and 5 are the size of the whole bitmap, 6 to 9 the part of it that is stretched
    // onto the target.
    Add("StretchBlt",
        {x, y, width, height, source.Width(), source.Height(), srcX, srcY, srcWidth, srcHeight}, {},
        "StretchBlt(" + Numbers({x, y, width, height}) + ",src=" + std::to_string(source.Width()) +
            "x" + std::to_string(source.Height()) + "," +
            Numbers({srcX, srcY, srcWidth, srcHeight}) + "," + OpText(op) + ")");
    DeviceContext::StretchBlt(x, y, width, height, source, srcX, srcY, srcWidth, srcHeight, op);
}

} // namespace vg
