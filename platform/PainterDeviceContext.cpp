// Painting with a QPainter: figures, lines and text by the GDI rules, pictures unscaled or
// stretched. Anti-aliasing is off for figures so that edges land on whole device units.
#include "platform/PainterDeviceContext.h"
#include "platform/QtBitmap.h"
#include "platform/QtFont.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdlib>

namespace vg {

namespace {

QColor ToQColor(Colour c)
{
    return QColor(c.red, c.green, c.blue);
}

QPen ToQPen(const DeviceContext::PenInfo& pen)
{
    if (pen.null)
        return QPen(Qt::NoPen);
    QPen p(ToQColor(pen.colour));
    p.setWidth(std::max(1, pen.width));
    // Wide GDI pens have round ends and joins.
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(pen.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    return p;
}

// A picture device context owns its painter; the holder comes first so that the painter is
// there before the device context is built and ends after it is gone.
struct PainterHolder {
    explicit PainterHolder(QImage* image) : painter(std::make_unique<QPainter>())
    {
        if (image != nullptr && !image->isNull())
            painter->begin(image);
    }
    std::unique_ptr<QPainter> painter;
};

class BitmapDeviceContext : private PainterHolder, public PainterDeviceContext {
public:
    explicit BitmapDeviceContext(Bitmap& target)
        : PainterHolder(target.IsNull() ? nullptr : &BitmapAccess::MutableImage(target)),
          PainterDeviceContext(painter.get())
    {
    }
};

} // namespace

std::unique_ptr<DeviceContext> DeviceContext::ForBitmap(Bitmap& target)
{
    return std::make_unique<BitmapDeviceContext>(target);
}

PainterDeviceContext::PainterDeviceContext(QPainter* painter) : painter_(painter)
{
    if (painter_ != nullptr && painter_->isActive()) {
        painter_->save();
        painter_->setRenderHint(QPainter::Antialiasing, false);
    }
}

PainterDeviceContext::~PainterDeviceContext()
{
    ReleaseSelections();
    if (painter_ != nullptr && painter_->isActive())
        painter_->restore();
}

int PainterDeviceContext::DpiX() const
{
    if (painter_ == nullptr || painter_->device() == nullptr)
        return 96;
    return painter_->device()->logicalDpiX();
}

int PainterDeviceContext::DpiY() const
{
    if (painter_ == nullptr || painter_->device() == nullptr)
        return 96;
    return painter_->device()->logicalDpiY();
}

void PainterDeviceContext::PaintRectangle(const Rect& rect, int ellipseWidth, int ellipseHeight,
                                          const PenInfo& pen, const BrushInfo& brush)
{
    if (painter_ == nullptr || !painter_->isActive() || rect.IsEmpty())
        return;
    painter_->save();
    painter_->setPen(ToQPen(pen));
    painter_->setBrush(brush.null ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.colour)));
    // Qt strokes a QRect one unit to the right and below its width and height, so the figure
    // covers left..right-1 and top..bottom-1 as a GDI rectangle does.
    const QRect r(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
    if (ellipseWidth > 0 && ellipseHeight > 0)
        painter_->drawRoundedRect(r, ellipseWidth / 2.0, ellipseHeight / 2.0, Qt::AbsoluteSize);
    else
        painter_->drawRect(r);
    painter_->restore();
}

void PainterDeviceContext::PaintFill(const Rect& rect, Colour colour)
{
    if (painter_ == nullptr || !painter_->isActive() || rect.IsEmpty())
        return;
    painter_->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(colour));
}

void PainterDeviceContext::PaintLine(Point from, Point to, const PenInfo& pen)
{
    if (painter_ == nullptr || !painter_->isActive() || pen.null)
        return;
    painter_->save();
    painter_->setPen(ToQPen(pen));
    if (pen.width <= 1) {
        // GDI leaves out the end point; Qt draws it, so stop one step short on the long axis.
        const int dx = to.x - from.x, dy = to.y - from.y;
        const int steps = std::max(std::abs(dx), std::abs(dy));
        if (steps > 1) {
            const QPointF end(from.x + dx * (steps - 1.0) / steps,
                              from.y + dy * (steps - 1.0) / steps);
            painter_->drawLine(QPointF(from.x, from.y),
                               QPointF(std::round(end.x()), std::round(end.y())));
        } else {
            painter_->drawPoint(from.x, from.y);
        }
    } else {
        painter_->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    }
    painter_->restore();
}

void PainterDeviceContext::PaintText(Point topLeft, std::string_view text, const FontFace& face,
                                     const Rect* clip)
{
    if (painter_ == nullptr || !painter_->isActive())
        return;
    painter_->save();
    if (clip != nullptr)
        painter_->setClipRect(QRect(clip->left, clip->top, clip->Width(), clip->Height()),
                              Qt::IntersectClip);
    painter_->setFont(QFontOf(face));
    painter_->setPen(ToQColor(GetTextColor()));
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar& c : s)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    painter_->drawText(QPointF(topLeft.x, topLeft.y + MetricsOf(face).tmAscent), s);
    painter_->restore();
}

void PainterDeviceContext::PaintBitmap(const Rect& dest, const Bitmap& source, const Rect& src,
                                       RasterOp op)
{
    if (painter_ == nullptr || !painter_->isActive())
        return;
    const QImage& image = BitmapAccess::Image(source);
    if (image.isNull())
        return;
    painter_->save();
    if (op == RasterOp::SrcAnd && painter_->paintEngine() != nullptr &&
        painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        painter_->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter_->setClipRect(QRect(dest.left, dest.top, dest.Width(), dest.Height()),
                          Qt::IntersectClip);
    // The whole picture is always handed over, placed and scaled so that the source rectangle
    // lands on the destination: a printer that stores pictures (PDF) then keeps one copy of it
    // however often and however cut it is drawn.
    const double sx = static_cast<double>(dest.Width()) / src.Width();
    const double sy = static_cast<double>(dest.Height()) / src.Height();
    const QRectF target(dest.left - src.left * sx, dest.top - src.top * sy, image.width() * sx,
                        image.height() * sy);
    if (sx == 1.0 && sy == 1.0)
        painter_->drawImage(QPoint(dest.left - src.left, dest.top - src.top), image);
    else
        painter_->drawImage(target, image);
    painter_->restore();
}

} // namespace vg
