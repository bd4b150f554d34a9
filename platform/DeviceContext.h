// A drawing surface with the habits of a Windows device context: selected pen, brush and font,
// text colour and background mode, coordinates in device units with y growing downwards.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Colour.h"
#include "platform/FontSpec.h"
#include "platform/GdiObject.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vg {

// Format bits of DrawText (single-line drawing only; multi-line layout is not offered).
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800; // accepted; "&" is never treated as a mnemonic

enum class BkMode { Transparent = 1, Opaque = 2 };

// How a blit combines the picture with what is on the device.
enum class RasterOp { SrcCopy, SrcAnd };

class DeviceContext {
public:
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // A device context that draws into the picture (a memory device context). The picture
    // must outlive it; what is drawn is in the picture once the context is gone.
    static std::unique_ptr<DeviceContext> ForBitmap(Bitmap& target);

    // Resolution in dots per inch.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;

    // Objects. They belong to no device context and stay until DeleteObject. A font asked for
    // with the same FontSpec as before comes from a cache, so one font per line drawn is cheap.
    virtual GdiObject CreatePen(int width, Colour colour); // solid; width 0 draws 1 unit wide
    virtual GdiObject CreateSolidBrush(Colour colour);
    virtual GdiObject CreateFont(const FontSpec& fontSpec);
    static GdiObject GetStockObject(StockObject which);
    // Selects a pen, brush or font and returns the one of that kind it replaces; the null
    // handle for a handle that names no live object (nothing changes then).
    virtual GdiObject SelectObject(GdiObject object);
    // Deletes a pen, brush or font; a stock object is left alone. An object still selected
    // somewhere lives on until it is replaced there. False for a handle of no live object.
    virtual bool DeleteObject(GdiObject object);
    GdiObject CurrentPen() const { return pen_; }
    GdiObject CurrentBrush() const { return brush_; }
    GdiObject CurrentFont() const { return font_; }

    // State. Each setter returns the previous value.
    virtual Colour SetTextColor(Colour colour);
    virtual Colour SetBkColor(Colour colour);
    virtual BkMode SetBkMode(BkMode mode);
    Colour GetTextColor() const { return textColour_; }
    Colour GetBkColor() const { return bkColour_; }
    BkMode GetBkMode() const { return bkMode_; }
    // Moves the origin: device point (x, y) is where logical (0, 0) is drawn. Returns the old one.
    virtual Point SetViewportOrg(int x, int y);

    // Figures, outlined with the pen and filled with the brush. As in GDI the figure covers
    // left..right-1 and top..bottom-1 for a pen one unit wide.
    virtual void Rectangle(int left, int top, int right, int bottom);
    virtual void RoundRect(int left, int top, int right, int bottom, int ellipseWidth,
                           int ellipseHeight);
    virtual void FillRect(const Rect& rect, Colour colour); // no outline; right, bottom excluded
    virtual Point MoveTo(int x, int y);                     // returns the previous position
    virtual void LineTo(int x, int y);                      // the end point itself is not drawn

    // Text, UTF-8. (x, y) is the top left corner of the text's cell.
    virtual void TextOut(int x, int y, std::string_view text);
    // One line of text in the rectangle, aligned by DT_LEFT / DT_CENTER / DT_RIGHT (and
    // DT_TOP / DT_VCENTER / DT_BOTTOM), clipped to the rectangle unless DT_NOCLIP. With
    // DT_CALCRECT nothing is drawn: the rectangle's right edge becomes left + text width and its
    // bottom edge top + text height. Returns the text height. Line breaks are drawn as blanks.
    virtual int DrawText(std::string_view text, Rect& rect, unsigned format);
    TextMetrics GetTextMetrics() const;
    Size GetTextExtent(std::string_view text) const;
    // The face that the selected font was matched to on this system ("Liberation Sans" for
    // "Arial").
    std::string GetTextFace() const;

    // Pictures. BitBlt copies width x height pixels from (srcX, srcY) of the picture;
    // StretchBlt scales the source rectangle into the destination rectangle.
    virtual void BitBlt(int x, int y, int width, int height, const Bitmap& source, int srcX,
                        int srcY, RasterOp op = RasterOp::SrcCopy);
    virtual void StretchBlt(int x, int y, int width, int height, const Bitmap& source, int srcX,
                            int srcY, int srcWidth, int srcHeight, RasterOp op = RasterOp::SrcCopy);

    // How many fonts were realised (built and measured) so far, process-wide; a font taken
    // from the cache does not count.
    static long FontRealisations();

    struct FontFace; // a realised font, private to the platform
    // The selected pen and brush as a backend paints them.
    struct PenInfo {
        bool null = false;
        int width = 1;
        Colour colour;
    };
    struct BrushInfo {
        bool null = false;
        Colour colour;
    };

protected:
    DeviceContext();

    // What a backend paints. Coordinates already include the viewport origin.
    virtual void PaintRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight,
                                const PenInfo& pen, const BrushInfo& brush) = 0;
    virtual void PaintFill(const Rect& rect, Colour colour) = 0;
    virtual void PaintLine(Point from, Point to, const PenInfo& pen) = 0;
    // Text whose cell starts at topLeft; clip is null for no clipping.
    virtual void PaintText(Point topLeft, std::string_view text, const FontFace& face,
                           const Rect* clip) = 0;
    virtual void PaintBitmap(const Rect& dest, const Bitmap& source, const Rect& src,
                             RasterOp op) = 0;

    const FontFace& SelectedFace() const;
    static GdiObjectKind KindOf(GdiObject object); // None for a handle of no live object
    // The object's values as the recording device writes them: "width=3,colour=0,0,0",
    // "colour=255,255,255", "null", or the font description; empty for no live object.
    static std::string Describe(GdiObject object);
    PenInfo SelectedPen() const;
    BrushInfo SelectedBrush() const;
    Point ViewportOrg() const { return origin_; }
    // Deselects everything; backends call it from their destructors.
    void ReleaseSelections();

private:
    GdiObject pen_, brush_, font_;
    Colour textColour_ = blackColour;
    Colour bkColour_ = whiteColour;
    BkMode bkMode_ = BkMode::Opaque;
    Point position_;
    Point origin_;
    mutable const FontFace* face_ = nullptr;
    mutable int faceDpi_ = 0;
    bool released_ = false;
};

} // namespace vg
