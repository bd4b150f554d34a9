// A picture in memory, kept in a QImage whose pixels copies share.
#include "platform/Bitmap.h"
#include "platform/QtBitmap.h"

#include <QImage>

namespace vg {

namespace {
// Pictures larger than this are refused rather than risking the memory of the machine.
constexpr long long maxPixels = 64LL * 1024 * 1024;
constexpr int maxSide = 32767;
constexpr int dotsPerMeterAt96Dpi = 3780;

bool SizeIsSound(int width, int height)
{
    // The two limits work together: 32767 x 2048 is 67,106,816 pixels and passes, while 32767 x
    // 2049 keeps both sides in range but goes over the pixel limit.
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
           static_cast<long long>(width) * height <= maxPixels;
}

QImage NewImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // QImage comes back null when its memory cannot be had; callers pass that on as the null
    // picture.
    if (image.isNull())
        return image;
    image.setDotsPerMeterX(dotsPerMeterAt96Dpi);
    image.setDotsPerMeterY(dotsPerMeterAt96Dpi);
    return image;
}
} // namespace

struct Bitmap::Impl {
    QImage image;
};

Bitmap::Bitmap() : impl_(std::make_unique<Impl>()) {}

Bitmap::Bitmap(int width, int height) : Bitmap()
{
    // The delegated constructor has already made the Impl, so returning here leaves a usable null
    // picture.
    if (!SizeIsSound(width, height))
        return;
    impl_->image = NewImage(width, height);
    // A new QImage holds whatever was in its memory, so the white has to be written.
    impl_->image.fill(Qt::white);
}

Bitmap Bitmap::FromPixels(int width, int height, const std::vector<std::uint32_t>& pixels)
{
    Bitmap bitmap;
    // SizeIsSound must come first: a negative side cast to size_t would turn into a huge number.
    if (!SizeIsSound(width, height) ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return bitmap;
    QImage image = NewImage(width, height);
    if (image.isNull())
        return bitmap;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint32_t* from = pixels.data() + static_cast<std::size_t>(y) * width;
        // The top byte is unused in Format_RGB32 but has to be ff, so 0x00123456 is stored as
        // 0xff123456.
        for (int x = 0; x < width; ++x)
            row[x] = 0xff000000u | (from[x] & 0x00ffffffu);
    }
    bitmap.impl_->image = std::move(image);
    return bitmap;
}

Bitmap Bitmap::FromRgbRows(int width, int height, const std::uint8_t* rgb, std::size_t size)
{
    Bitmap bitmap;
    // Dividing the size avoids a product that could overflow. For 2 x 2 pixels, 12 bytes give 12 /
    // 3 / 2 = 2 rows and pass; 11 bytes give 1 and fail. SizeIsSound has already ruled out a width
    // of 0.
    if (!SizeIsSound(width, height) || rgb == nullptr ||
        size / 3 / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
        return bitmap;
    QImage image = NewImage(width, height);
    if (image.isNull())
        return bitmap;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint8_t* from = rgb + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x, from += 3)
            row[x] = qRgb(from[0], from[1], from[2]);
    }
    bitmap.impl_->image = std::move(image);
    return bitmap;
}

// Copying the Impl copies the QImage handle, which shares its pixels until one side is written to.
Bitmap::Bitmap(const Bitmap& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other)
        impl_->image = other.impl_->image;
    return *this;
}

// A moved-from bitmap is the null picture, so every member may assume an Impl.
Bitmap::Bitmap(Bitmap&& other) noexcept : impl_(std::make_unique<Impl>())
{
    impl_->image.swap(other.impl_->image);
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    if (this != &other) {
        // Dropping the old picture before the swap leaves the other bitmap null instead of holding
        // this one's former picture.
        impl_->image = QImage();
        impl_->image.swap(other.impl_->image);
    }
    return *this;
}

Bitmap::~Bitmap() = default;

bool Bitmap::IsNull() const
{
    return impl_->image.isNull();
}
int Bitmap::Width() const
{
    return impl_->image.width();
}
int Bitmap::Height() const
{
    return impl_->image.height();
}

Colour Bitmap::Pixel(int x, int y) const
{
    if (!impl_->image.valid(x, y))
        return blackColour;
    const QRgb p = impl_->image.pixel(x, y);
    return RgbColour(qRed(p), qGreen(p), qBlue(p));
}

void Bitmap::SetPixel(int x, int y, Colour colour)
{
    // setPixel detaches shared pixels first, so other copies keep their picture.
    if (impl_->image.valid(x, y))
        impl_->image.setPixel(x, y, qRgb(colour.red, colour.green, colour.blue));
}

Bitmap Bitmap::Copy() const
{
    Bitmap copy;
    copy.impl_->image = impl_->image.copy();
    return copy;
}

bool Bitmap::SharesPixelsWith(const Bitmap& other) const
{
    // The cache key is equal for copies of one QImage and changes once a copy is altered. Two null
    // pictures do not count as sharing.
    return !IsNull() && impl_->image.cacheKey() == other.impl_->image.cacheKey();
}

const QImage& BitmapAccess::Image(const Bitmap& bitmap)
{
    return bitmap.impl_->image;
}

QImage& BitmapAccess::MutableImage(Bitmap& bitmap)
{
    return bitmap.impl_->image;
}

Bitmap BitmapAccess::FromImage(const QImage& image)
{
    Bitmap bitmap;
    if (image.isNull() || !SizeIsSound(image.width(), image.height()))
        return bitmap;
    // An image already in the common format is shared, not copied; other formats are converted,
    // since the pixel code here relies on 32 bits a pixel.
    if (image.format() == QImage::Format_RGB32)
        bitmap.impl_->image = image;
    else
        bitmap.impl_->image = image.convertToFormat(QImage::Format_RGB32);
    return bitmap;
}

} // namespace vg
