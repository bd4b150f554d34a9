// A device context that draws with a QPainter: on a widget, a picture or a printer.
#pragma once

#include "platform/DeviceContext.h"

class QPainter;

namespace vg {

class PainterDeviceContext : public DeviceContext {
public:
    // The painter must be active and outlive this object; its device gives the resolution.
    // The painter's state is saved here and restored when this object goes.
    explicit PainterDeviceContext(QPainter* painter);
    ~PainterDeviceContext() override;

    int DpiX() const override;
    int DpiY() const override;

protected:
    void PaintRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight, const PenInfo& pen,
                        const BrushInfo& brush) override;
    void PaintFill(const Rect& rect, Colour colour) override;
    void PaintLine(Point from, Point to, const PenInfo& pen) override;
    void PaintText(Point topLeft, std::string_view text, const FontFace& face,
                   const Rect* clip) override;
    void PaintBitmap(const Rect& dest, const Bitmap& source, const Rect& src, RasterOp op) override;

private:
    QPainter* painter_;
};

} // namespace vg
