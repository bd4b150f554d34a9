// A device context that draws nothing and writes down every call, for tests. Text is measured
// with the real fonts at the set resolution, as a picture of that resolution would measure it.
#pragma once

#include "platform/DeviceContext.h"

#include <string>
#include <vector>

namespace vg {

struct DrawCall {
    std::string op; // "Rectangle", "SelectPen", "DrawText", ...
    // The numbers in the order of the text form. DrawText: the rectangle given, the format, the
    // rectangle afterwards and the returned height. Select and DeleteObject: the handle.
    std::vector<int> args;
    std::string text; // the text argument of TextOut, DrawText, GetTextExtent and fonts
    std::string line; // the readable form, e.g. Rectangle(10,20,300,400)
};

class RecordingDeviceContext : public DeviceContext {
public:
    explicit RecordingDeviceContext(int dpi = 96);
    ~RecordingDeviceContext() override;

    void SetDpi(int dpi);
    int DpiX() const override { return dpi_; }
    int DpiY() const override { return dpi_; }

    const std::vector<DrawCall>& Calls() const { return calls_; }
    // The calls of one kind, in order.
    std::vector<DrawCall> CallsOf(std::string_view op) const;
    // The readable forms, one a line.
    std::string Log() const;
    void Clear() { calls_.clear(); }

    // Logged forms (numbers are device units; colours r,g,b):
    //   CreatePen(width=3,colour=0,0,0)  CreateSolidBrush(colour=192,192,192)
    //   CreateFont(height=15,weight=700,italic=0,underline=0,charSet=0,pitch=34,face=Arial)
    //   SelectPen(width=3,colour=0,0,0) / SelectPen(null)   SelectBrush(colour=255,255,255)
    //   SelectFont(height=15,...,face=Arial)   DeleteObject(pen,width=3,colour=0,0,0),
    //   DeleteObject(font,height=..) SetTextColor(255,0,0)  SetBkColor(255,255,255)
    //   SetBkMode(Transparent) SetViewportOrg(0,-20)  Rectangle(10,20,300,400)
    //   RoundRect(10,20,300,400,20,20) FillRect({0,0,230,170},192,192,192)  MoveTo(35,23)
    //   LineTo(596,23)  TextOut(2,0,"cm") DrawText("abc",{l,t,r,b},DT_SINGLELINE|DT_CENTER) ->
    //   {l,t,r,b} BitBlt(x,y,w,h,src=bw x bh,srcX,srcY,SRCCOPY) StretchBlt(x,y,w,h,src=bw x
    //   bh,srcX,srcY,srcW,srcH,SRCCOPY)
    GdiObject CreatePen(int width, Colour colour) override;
    GdiObject CreateSolidBrush(Colour colour) override;
    GdiObject CreateFont(const FontSpec& fontSpec) override;
    GdiObject SelectObject(GdiObject object) override;
    bool DeleteObject(GdiObject object) override;
    Colour SetTextColor(Colour colour) override;
    Colour SetBkColor(Colour colour) override;
    BkMode SetBkMode(BkMode mode) override;
    Point SetViewportOrg(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth,
                   int ellipseHeight) override;
    void FillRect(const Rect& rect, Colour colour) override;
    Point MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, std::string_view text) override;
    int DrawText(std::string_view text, Rect& rect, unsigned format) override;
    void BitBlt(int x, int y, int width, int height, const Bitmap& source, int srcX, int srcY,
                RasterOp op = RasterOp::SrcCopy) override;
    void StretchBlt(int x, int y, int width, int height, const Bitmap& source, int srcX, int srcY,
                    int srcWidth, int srcHeight, RasterOp op = RasterOp::SrcCopy) override;

protected:
    void PaintRectangle(const Rect&, int, int, const PenInfo&, const BrushInfo&) override {}
    void PaintFill(const Rect&, Colour) override {}
    void PaintLine(Point, Point, const PenInfo&) override {}
    void PaintText(Point, std::string_view, const FontFace&, const Rect*) override {}
    void PaintBitmap(const Rect&, const Bitmap&, const Rect&, RasterOp) override {}

private:
    void Add(std::string op, std::vector<int> args, std::string text, std::string line);
    int dpi_;
    std::vector<DrawCall> calls_;
};

} // namespace vg
