// The device context's bookkeeping: the process-wide object table, font realisation and cache,
// the GDI rules of figures and single-line text. Backends only paint.
#include "platform/DeviceContext.h"
#include "platform/QtFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace vg {

// A font built for one resolution, together with its numbers. The cache in FaceFor owns it until
// the process ends, which is why a device context can keep a bare pointer to it.
struct DeviceContext::FontFace {
    QFont font;
    TextMetrics metrics;
    QFontMetricsF fontMetrics;
    // Not owned: it points into the map of MetricsDevice, whose entries neither move nor go away.
    const QImage* device;
    // Widths of texts measured in this font: a line is measured and then drawn, and the same
    // lines come back label after label in a print job.
    mutable std::unordered_map<std::string, int> widths;
};

const QFont& QFontOf(const DeviceContext::FontFace& face)
{
    return face.font;
}
const TextMetrics& MetricsOf(const DeviceContext::FontFace& face)
{
    return face.metrics;
}

namespace {

struct PenData {
    bool null = false;
    int width = 1;
    Colour colour;
};
struct BrushData {
    bool null = false;
    Colour colour;
};
// The kind tells which of pen, brush and font counts; the other two keep their defaults. An entry
// with deletePending set is hidden from Find and lives only until its last selection ends.
struct ObjectEntry {
    GdiObjectKind kind = GdiObjectKind::None;
    bool stock = false;
    PenData pen;
    BrushData brush;
    FontSpec font;
    int selections = 0;
    bool deletePending = false;
};

FontSpec StockFontSpec(bool bold)
{
    FontSpec fontSpec;
    fontSpec.height = 16;
    fontSpec.weight = bold ? 700 : 400;
    fontSpec.pitchAndFamily = variablePitch | ffSwiss;
    fontSpec.faceName = "Arial";
    return fontSpec;
}

// One table for the process, as GDI objects are not tied to a device context. Everything runs
// in the UI thread, so it needs no lock.
class ObjectTable {
public:
    ObjectTable()
    {
        auto addPen = [&](StockObject s, bool null, Colour c) {
            ObjectEntry& e = Stock(s, GdiObjectKind::Pen);
            e.pen = PenData{null, 1, c};
        };
        auto addBrush = [&](StockObject s, bool null, Colour c) {
            ObjectEntry& e = Stock(s, GdiObjectKind::Brush);
            e.brush = BrushData{null, c};
        };
        addBrush(StockObject::WhiteBrush, false, whiteColour);
        addBrush(StockObject::LightGrayBrush, false, RgbColour(192, 192, 192));
        addBrush(StockObject::GrayBrush, false, RgbColour(128, 128, 128));
        addBrush(StockObject::BlackBrush, false, blackColour);
        addBrush(StockObject::NullBrush, true, whiteColour);
        addPen(StockObject::WhitePen, false, whiteColour);
        addPen(StockObject::BlackPen, false, blackColour);
        addPen(StockObject::NullPen, true, blackColour);
        Stock(StockObject::SystemFont, GdiObjectKind::Font).font = StockFontSpec(true);
        Stock(StockObject::AnsiVarFont, GdiObjectKind::Font).font = StockFontSpec(false);
    }

    static GdiObject StockHandle(StockObject s)
    {
        // The handle follows from the enumerator alone, without a lookup. Stock ids have to stay
        // below 1000, where the ids of created objects begin.
        return GdiObject{static_cast<std::uint32_t>(s) + 1};
    }

    GdiObject Add(ObjectEntry entry)
    {
        // Ids count upwards and a deleted one is not given out again at once, so a stale handle
        // finds nothing rather than a newer object.
        const GdiObject handle{next_++};
        entries_.emplace(handle.id, std::move(entry));
        return handle;
    }

    ObjectEntry* Find(GdiObject handle)
    {
        // The pointer returned stays good while other entries are added, because unordered_map
        // does not move its elements, but not after this entry is erased.
        auto it = entries_.find(handle.id);
        if (it == entries_.end() || it->second.deletePending)
            return nullptr;
        return &it->second;
    }

    void Select(GdiObject handle)
    {
        auto it = entries_.find(handle.id);
        if (it != entries_.end())
            ++it->second.selections;
    }

    void Deselect(GdiObject handle)
    {
        auto it = entries_.find(handle.id);
        if (it == entries_.end())
            return;
        // The count may fall below zero for stock objects, as a new device context holds its
        // defaults without calling Select: replacing the first BlackPen takes its count from 0 to
        // -1. That is harmless because Delete never marks a stock object as pending.
        if (--it->second.selections <= 0 && it->second.deletePending)
            entries_.erase(it);
    }

    bool Delete(GdiObject handle)
    {
        auto it = entries_.find(handle.id);
        // An object already waiting for deletion counts as gone, so deleting it a second time
        // gives false.
        if (it == entries_.end() || it->second.deletePending)
            return false;
        if (it->second.stock)
            return true;
        // A selected object must keep its values, since device contexts look them up again for
        // each figure they paint. The last Deselect then erases it.
        if (it->second.selections > 0)
            it->second.deletePending = true;
        else
            entries_.erase(it);
        return true;
    }

    // Selection bookkeeping of a deleted but still selected object needs its values.
    const ObjectEntry* FindEvenIfPending(GdiObject handle) const
    {
        auto it = entries_.find(handle.id);
        return it == entries_.end() ? nullptr : &it->second;
    }

private:
    ObjectEntry& Stock(StockObject s, GdiObjectKind kind)
    {
        ObjectEntry& e = entries_[StockHandle(s).id];
        e.kind = kind;
        e.stock = true;
        return e;
    }

    std::unordered_map<std::uint32_t, ObjectEntry> entries_;
    std::uint32_t next_ = 1000;
};

ObjectTable& Objects()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are set up.
    static ObjectTable table;
    return table;
}

// --- fonts ---

long fontRealisations = 0;

// A picture of the device's resolution to measure fonts on, so that measuring and painting at
// one resolution give the same numbers.
const QImage* MetricsDevice(int dpi)
{
    // Map entries keep their address when others are added, so the pointers given out stay good.
    static auto* devices = new std::map<int, QImage>; // never destroyed, like the font cache
    auto it = devices->find(dpi);
    if (it == devices->end()) {
        QImage image(1, 1, QImage::Format_RGB32);
        // QImage takes its resolution in dots per metre: 600 dpi becomes 600 / 0.0254, rounded to
        // 23622.
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        it = devices->emplace(dpi, image).first;
    }
    return &it->second;
}

QFont::StyleHint HintFor(const FontSpec& fontSpec)
{
    // The high four bits carry the family and the low two the pitch. Fixed pitch is tested first
    // and wins over whatever family is named.
    const int family = fontSpec.pitchAndFamily & 0xf0;
    if ((fontSpec.pitchAndFamily & 0x03) == fixedPitch || family == ffModern)
        return QFont::TypeWriter;
    if (family == ffRoman)
        return QFont::Serif;
    if (family == ffScript)
        return QFont::Cursive;
    if (family == ffDecorative)
        return QFont::Decorative;
    return QFont::SansSerif;
}

// The Windows core faces are not on Linux; Liberation has the same metrics. Faces that are
// installed are used as they are. For any other face fontconfig picks the substitute: its
// metric aliases for the faces it knows ("Arial Narrow"), else its preferred face of the generic
// family that the pitch and family bits name. Without a face those bits choose a Liberation face.
QString FamilyFor(const FontSpec& fontSpec)
{
    const QString face = QString::fromUtf8(fontSpec.faceName.data(),
                                           static_cast<qsizetype>(fontSpec.faceName.size()))
                             .trimmed();
    static const std::map<QString, QString> metricTwins = {
        {"arial", "Liberation Sans"},         {"helvetica", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"}, {"courier new", "Liberation Mono"},
        {"courier", "Liberation Mono"},       {"times new roman", "Liberation Serif"},
        {"times", "Liberation Serif"},        {"ms serif", "Liberation Serif"},
    };
    // The table is keyed in lower case, so the spelling of the face does not matter. If the twin
    // is not installed, the search goes on with the face itself.
    auto twin = metricTwins.find(face.toLower());
    if (twin != metricTwins.end() && QFontDatabase::hasFamily(twin->second))
        return twin->second;
    if (!face.isEmpty() && QFontDatabase::hasFamily(face))
        return face;
    if (!face.isEmpty()) {
        QFont wanted(face);
        wanted.setStyleHint(HintFor(fontSpec));
        // QFontInfo reports the family Qt really matched, not the one asked for. It is taken only
        // if the font database lists it.
        const QString substitute = QFontInfo(wanted).family();
        if (!substitute.isEmpty() && QFontDatabase::hasFamily(substitute))
            return substitute;
    }
    const int family = fontSpec.pitchAndFamily & 0xf0;
    // The tests match those in HintFor, except that script and decorative families have no
    // Liberation face of their own and end up as Sans.
    if ((fontSpec.pitchAndFamily & 0x03) == fixedPitch || family == ffModern)
        return "Liberation Mono";
    if (family == ffRoman)
        return "Liberation Serif";
    return "Liberation Sans";
}

// The size in pixels at which a font's proportions are taken. Realise scales them to the wanted
// size, so they do not suffer from the rounding of small sizes.
constexpr double referencePixels = 100.0;
constexpr int maxPixels = 8000;

struct FontKey {
    FontSpec fontSpec;
    int dpi;
    bool operator<(const FontKey& o) const
    {
        // Each FontSpec field that Realise reads has to be compared here. If one were left out,
        // two fonts differing only in that field would share one cached face.
        return std::tie(fontSpec.height, fontSpec.weight, fontSpec.italic, fontSpec.underline,
                        fontSpec.strikeOut, fontSpec.charSet, fontSpec.pitchAndFamily,
                        fontSpec.faceName, dpi) <
               std::tie(o.fontSpec.height, o.fontSpec.weight, o.fontSpec.italic,
                        o.fontSpec.underline, o.fontSpec.strikeOut, o.fontSpec.charSet,
                        o.fontSpec.pitchAndFamily, o.fontSpec.faceName, o.dpi);
    }
};

int Round(double v)
{
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return static_cast<int>(std::lround(v));
}

std::unique_ptr<DeviceContext::FontFace> Realise(const FontSpec& fontSpec, int dpi)
{
    // FaceFor calls this only on a cache miss, so the counter shows how well the cache works.
    ++fontRealisations;
    const QImage* device = MetricsDevice(dpi);
    QFont font(FamilyFor(fontSpec));
    font.setStyleHint(HintFor(fontSpec));
    // A weight of 0 or below means no preference and becomes normal, 400. The upper bound is the
    // highest weight Qt accepts.
    int weight = fontSpec.weight <= 0 ? 400 : std::min(fontSpec.weight, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    font.setStrikeOut(fontSpec.strikeOut);
    // Without kerning a letter's advance does not depend on its neighbour, as in plain GDI text
    // output.
    font.setKerning(false);
    // Sizes are set in points because Qt takes whole numbers only for pixel sizes. At 600 dpi, 100
    // pixels are 100 * 72 / 600 = 12 points, which the device's resolution turns back into 100
    // pixels.
    auto setPixels = [&](double pixels) { font.setPointSizeF(pixels * 72.0 / dpi); };

    // The font's proportions at a reference size give the em size for a wanted cell height.
    setPixels(referencePixels);
    // The metrics object keeps the font as it is now, so the later change of size does not affect
    // it.
    const QFontMetricsF reference(font, device);
    // Cell height for each pixel of em: an ascent of 90 and a descent of 22 at 100 pixels give
    // 1.12. The lower bound keeps the division by it further down sound for a font that reports no
    // height.
    const double cellPerEm =
        std::max(0.1, (reference.ascent() + reference.descent()) / referencePixels);
    const double ascentShare =
        reference.ascent() / std::max(0.01, reference.ascent() + reference.descent());

    TextMetrics m;
    double em;
    int height = fontSpec.height;
    // A negative height asks for an em size, so the default is negative too: -16 at 96 dpi and
    // -100 at 600 dpi.
    if (height == 0)
        height = -Round(12.0 * dpi / 72.0); // 12 points when no height is asked for
    // As in a Windows font description, a positive height is that of the whole cell and a negative
    // one that of the em. With 1.12 cells per em, 56 gives an em of 50, and -50 gives a cell
    // height of 56.
    if (height > 0) {
        height = std::min(height, maxPixels);
        em = height / cellPerEm;
        m.tmHeight = height;
    } else {
        // The conversion to double comes before the minus sign, because the lowest int has no
        // positive counterpart.
        em = std::min(-static_cast<double>(height), static_cast<double>(maxPixels));
        m.tmHeight = std::max(1, Round(em * cellPerEm));
    }
    // Qt refuses point sizes of 0 or below. The cell height in the metrics is not touched by this
    // bound.
    em = std::max(em, 0.5);
    setPixels(em);
    const double scale = em / referencePixels;
    // The descent is the remainder and not rounded by itself, so the two always add up to the cell
    // height. With the proportions above and a height of 56, the ascent is 45 and the descent 11.
    m.tmAscent = std::clamp(Round(m.tmHeight * ascentShare), 0, m.tmHeight);
    m.tmDescent = m.tmHeight - m.tmAscent;
    m.tmInternalLeading = std::max(0, m.tmHeight - Round(em));
    m.tmExternalLeading = std::max(0, Round(reference.leading() * scale));
    m.tmAveCharWidth = std::max(1, Round(reference.averageCharWidth() * scale));
    m.tmMaxCharWidth = std::max(1, Round(reference.maxWidth() * scale));
    m.tmWeight = weight;
    m.tmItalic = fontSpec.italic;
    m.tmUnderlined = fontSpec.underline;
    m.tmCharSet = fontSpec.charSet;
    m.tmPitchAndFamily = fontSpec.pitchAndFamily;
    // The metrics object for measuring text is made here, after the final size was set; made
    // earlier it would measure at the reference size.
    return std::unique_ptr<DeviceContext::FontFace>(
        new DeviceContext::FontFace{font, m, QFontMetricsF(font, device), device, {}});
}

const DeviceContext::FontFace& FaceFor(const FontSpec& fontSpec, int dpi)
{
    // Kept until the process ends and never destroyed: Qt's font engines are gone by the time
    // static objects are destroyed.
    static auto* cache = new std::map<FontKey, std::unique_ptr<DeviceContext::FontFace>>;
    // The key holds the values of the font and not its handle, so a font that is deleted and
    // created anew with the same values finds its old face. The resolution belongs to it because
    // one FontSpec gives different metrics on different devices.
    FontKey key{fontSpec, dpi};
    auto it = cache->find(key);
    if (it == cache->end())
        it = cache->emplace(std::move(key), Realise(fontSpec, dpi)).first;
    return *it->second;
}

QString ToQString(std::string_view text)
{
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // One line only: line breaks and tabs take the room of a blank.
    for (QChar& c : s)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return s;
}

int TextWidth(const DeviceContext::FontFace& face, std::string_view text)
{
    if (text.empty())
        return 0;
    constexpr std::size_t keptWidths = 4096;
    auto found = face.widths.find(std::string(text));
    if (found != face.widths.end())
        return found->second;
    // A full table is emptied as a whole, which bounds the memory; the widths still needed are
    // measured again.
    if (face.widths.size() >= keptWidths)
        face.widths.clear();
    // The advance of the whole text is rounded once. Three letters of 5.4 units give 16, where
    // rounding each letter would give 15.
    const int width = Round(face.fontMetrics.horizontalAdvance(ToQString(text)));
    face.widths.emplace(std::string(text), width);
    return width;
}

Rect Offset(Rect r, Point o)
{
    return Rect{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

Rect Normalised(int left, int top, int right, int bottom)
{
    // Callers may name the corners in either order: (30, 5, 10, 20) becomes left 10, top 5, right
    // 30, bottom 20.
    return Rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

std::string ColourText(Colour c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

} // namespace

// --- life ---

DeviceContext::DeviceContext()
    : pen_(ObjectTable::StockHandle(StockObject::BlackPen)),
      brush_(ObjectTable::StockHandle(StockObject::WhiteBrush)),
      font_(ObjectTable::StockHandle(StockObject::SystemFont))
{
}

DeviceContext::~DeviceContext()
{
    // Does nothing if the backend's destructor has already released the selections.
    ReleaseSelections();
}

void DeviceContext::ReleaseSelections()
{
    if (released_)
        return;
    // From here on SelectObject refuses everything, so no selection can be added that nobody would
    // take back.
    released_ = true;
    // Only objects created by someone need the count; stock objects never go.
    Objects().Deselect(pen_);
    Objects().Deselect(brush_);
    Objects().Deselect(font_);
}

long DeviceContext::FontRealisations()
{
    return fontRealisations;
}

// --- objects ---

GdiObject DeviceContext::CreatePen(int width, Colour colour)
{
    ObjectEntry e;
    e.kind = GdiObjectKind::Pen;
    // Negative widths become 1 as well.
    e.pen = PenData{false, std::max(1, width), colour};
    return Objects().Add(std::move(e));
}

GdiObject DeviceContext::CreateSolidBrush(Colour colour)
{
    ObjectEntry e;
    e.kind = GdiObjectKind::Brush;
    e.brush = BrushData{false, colour};
    return Objects().Add(std::move(e));
}

GdiObject DeviceContext::CreateFont(const FontSpec& fontSpec)
{
    ObjectEntry e;
    e.kind = GdiObjectKind::Font;
    e.font = fontSpec;
    return Objects().Add(std::move(e));
}

GdiObject DeviceContext::GetStockObject(StockObject which)
{
    Objects(); // the stock objects exist from the first use of the table
    return ObjectTable::StockHandle(which);
}

GdiObject DeviceContext::SelectObject(GdiObject object)
{
    // Find does not see an object waiting for deletion, so it cannot be selected again, not even
    // where it is still in use.
    const ObjectEntry* e = Objects().Find(object);
    if (e == nullptr || released_)
        return GdiObject{};
    GdiObject* slot = nullptr;
    switch (e->kind) {
    case GdiObjectKind::Pen:
        slot = &pen_;
        break;
    case GdiObjectKind::Brush:
        slot = &brush_;
        break;
    case GdiObjectKind::Font:
        slot = &font_;
        break;
    case GdiObjectKind::None:
        return GdiObject{};
    }
    const GdiObject previous = *slot;
    // Selecting the current object again must not raise its count, or the one Deselect that
    // follows later would leave it alive.
    if (previous == object)
        return previous;
    Objects().Select(object);
    *slot = object;
    // The cached face belongs to the font being replaced; SelectedFace looks up the new one when
    // it is next needed.
    if (e->kind == GdiObjectKind::Font)
        face_ = nullptr;
    // If the previous object was deleted while selected and this was its last place, it is erased
    // now, and the handle returned names no live object.
    Objects().Deselect(previous);
    return previous;
}

bool DeviceContext::DeleteObject(GdiObject object)
{
    return Objects().Delete(object);
}

GdiObjectKind DeviceContext::KindOf(GdiObject object)
{
    const ObjectEntry* e = Objects().Find(object);
    return e == nullptr ? GdiObjectKind::None : e->kind;
}

std::string DeviceContext::Describe(GdiObject object)
{
    // Pending objects are included, so a pen deleted while still selected can be described.
    const ObjectEntry* e = Objects().FindEvenIfPending(object);
    if (e == nullptr)
        return {};
    switch (e->kind) {
    case GdiObjectKind::Pen:
        if (e->pen.null)
            return "null";
        return "width=" + std::to_string(e->pen.width) + ",colour=" + ColourText(e->pen.colour);
    case GdiObjectKind::Brush:
        if (e->brush.null)
            return "null";
        return "colour=" + ColourText(e->brush.colour);
    case GdiObjectKind::Font: {
        const FontSpec& f = e->font;
        return "height=" + std::to_string(f.height) + ",weight=" + std::to_string(f.weight) +
               ",italic=" + std::to_string(f.italic ? 1 : 0) +
               ",underline=" + std::to_string(f.underline ? 1 : 0) +
               ",charSet=" + std::to_string(f.charSet) +
               ",pitch=" + std::to_string(f.pitchAndFamily) + ",face=" + f.faceName;
    }
    case GdiObjectKind::None:
        break;
    }
    return {};
}

DeviceContext::PenInfo DeviceContext::SelectedPen() const
{
    // A pen deleted while selected still paints with its own values until it is replaced.
    const ObjectEntry* e = Objects().FindEvenIfPending(pen_);
    if (e == nullptr)
        return PenInfo{};
    return PenInfo{e->pen.null, e->pen.width, e->pen.colour};
}

DeviceContext::BrushInfo DeviceContext::SelectedBrush() const
{
    const ObjectEntry* e = Objects().FindEvenIfPending(brush_);
    if (e == nullptr)
        return BrushInfo{false, whiteColour};
    return BrushInfo{e->brush.null, e->brush.colour};
}

const DeviceContext::FontFace& DeviceContext::SelectedFace() const
{
    const int dpi = DpiY();
    // The resolution is asked for on each call, and a change of it leads to a new face even though
    // the font stayed the same.
    if (face_ == nullptr || faceDpi_ != dpi) {
        const ObjectEntry* e = Objects().FindEvenIfPending(font_);
        face_ = &FaceFor(e != nullptr ? e->font : StockFontSpec(true), dpi);
        faceDpi_ = dpi;
    }
    return *face_;
}

// --- state ---

Colour DeviceContext::SetTextColor(Colour colour)
{
    return std::exchange(textColour_, colour);
}
Colour DeviceContext::SetBkColor(Colour colour)
{
    return std::exchange(bkColour_, colour);
}

BkMode DeviceContext::SetBkMode(BkMode mode)
{
    // A value outside the two modes changes nothing, and the current mode is returned.
    if (mode != BkMode::Transparent && mode != BkMode::Opaque)
        return bkMode_;
    return std::exchange(bkMode_, mode);
}

Point DeviceContext::SetViewportOrg(int x, int y)
{
    return std::exchange(origin_, Point{x, y});
}

// --- figures ---

void DeviceContext::Rectangle(int left, int top, int right, int bottom)
{
    // The corners are put in order before the origin is added. Corner ellipses of size 0 tell the
    // backend to paint square corners.
    PaintRectangle(Offset(Normalised(left, top, right, bottom), origin_), 0, 0, SelectedPen(),
                   SelectedBrush());
}

void DeviceContext::RoundRect(int left, int top, int right, int bottom, int ellipseWidth,
                              int ellipseHeight)
{
    PaintRectangle(Offset(Normalised(left, top, right, bottom), origin_), std::max(0, ellipseWidth),
                   std::max(0, ellipseHeight), SelectedPen(), SelectedBrush());
}

void DeviceContext::FillRect(const Rect& rect, Colour colour)
{
    // Unlike in Rectangle the corners are not put in order here.
    if (!rect.IsEmpty())
        PaintFill(Offset(rect, origin_), colour);
}

Point DeviceContext::MoveTo(int x, int y)
{
    return std::exchange(position_, Point{x, y});
}

void DeviceContext::LineTo(int x, int y)
{
    const Point from = position_;
    // The position is kept without the origin, which is added only for painting. Moving the origin
    // between MoveTo and LineTo therefore shifts both ends of the line.
    position_ = Point{x, y};
    if (from == position_)
        return;
    PaintLine(Point{from.x + origin_.x, from.y + origin_.y}, Point{x + origin_.x, y + origin_.y},
              SelectedPen());
}

// --- text ---

TextMetrics DeviceContext::GetTextMetrics() const
{
    return SelectedFace().metrics;
}

Size DeviceContext::GetTextExtent(std::string_view text) const
{
    const FontFace& face = SelectedFace();
    // The height is that of the cell whatever the text, so an empty text measures 0 wide but a
    // full line high.
    return Size{TextWidth(face, text), face.metrics.tmHeight};
}

std::string DeviceContext::GetTextFace() const
{
    return QFontInfo(SelectedFace().font).family().toStdString();
}

void DeviceContext::TextOut(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    const FontFace& face = SelectedFace();
    const Point at{x + origin_.x, y + origin_.y};
    // The background has to go down before the text, or it would cover the glyphs.
    if (bkMode_ == BkMode::Opaque)
        PaintFill(Rect{at.x, at.y, at.x + TextWidth(face, text), at.y + face.metrics.tmHeight},
                  bkColour_);
    PaintText(at, text, face, nullptr);
}

int DeviceContext::DrawText(std::string_view text, Rect& rect, unsigned format)
{
    const FontFace& face = SelectedFace();
    const int height = face.metrics.tmHeight;
    const int width = TextWidth(face, text);
    // The alignment bits play no part here: left and top stay as they are, and only right and
    // bottom are written.
    if (format & DT_CALCRECT) {
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        return height;
    }
    int x = rect.left;
    // Centring wins if both bits are set. A text wider than the rectangle sticks out on both
    // sides: 130 units in a width of 100 start at (100 - 130) / 2 = -15 from the left edge.
    if (format & DT_CENTER)
        x = rect.left + (rect.Width() - width) / 2;
    else if (format & DT_RIGHT)
        x = rect.right - width;
    int y = rect.top;
    if (format & DT_VCENTER)
        y = rect.top + (rect.Height() - height) / 2;
    else if (format & DT_BOTTOM)
        y = rect.bottom - height;

    const bool clip = !(format & DT_NOCLIP);
    const Rect bounds = Offset(rect, origin_);
    // The height is returned even if nothing is painted, so a caller can still move on by a line.
    if ((clip && bounds.IsEmpty()) || text.empty())
        return height;
    const Point at{x + origin_.x, y + origin_.y};
    if (bkMode_ == BkMode::Opaque) {
        Rect box{at.x, at.y, at.x + width, at.y + height};
        // The background is cut to the rectangle here, since PaintFill takes no clip of its own.
        if (clip)
            box = Rect{std::max(box.left, bounds.left), std::max(box.top, bounds.top),
                       std::min(box.right, bounds.right), std::min(box.bottom, bounds.bottom)};
        if (!box.IsEmpty())
            PaintFill(box, bkColour_);
    }
    // A text well inside the rectangle needs no clipping; leaving it out keeps the clip
    // operations out of a printer's output for every line that fits.
    const int slack = height / 2; // room for a glyph reaching past its advance
    // With a height of 20 the slack is 10. In a rectangle from 0 to 100, a text at 0 that is 85
    // wide reaches 95 and goes unclipped, while one 95 wide reaches 105 and is clipped.
    const bool inside = at.x >= bounds.left && at.y >= bounds.top &&
                        at.x + width + slack <= bounds.right && at.y + height <= bounds.bottom;
    PaintText(at, text, face, clip && !inside ? &bounds : nullptr);
    return height;
}

// --- pictures ---

void DeviceContext::BitBlt(int x, int y, int width, int height, const Bitmap& source, int srcX,
                           int srcY, RasterOp op)
{
    if (source.IsNull() || width <= 0 || height <= 0)
        return;
    // Only the destination moves with the origin; the source rectangle counts in the picture's own
    // pixels. Both have the same size, so nothing is scaled.
    const Rect dest = Offset(Rect{x, y, x + width, y + height}, origin_);
    PaintBitmap(dest, source, Rect{srcX, srcY, srcX + width, srcY + height}, op);
}

void DeviceContext::StretchBlt(int x, int y, int width, int height, const Bitmap& source, int srcX,
                               int srcY, int srcWidth, int srcHeight, RasterOp op)
{
    // Sizes of 0 or below draw nothing, so a negative width does not mirror the picture as it
    // would in GDI.
    if (source.IsNull() || width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return;
    const Rect dest = Offset(Rect{x, y, x + width, y + height}, origin_);
    PaintBitmap(dest, source, Rect{srcX, srcY, srcX + srcWidth, srcY + srcHeight}, op);
}

} // namespace vg
