// Reading the compiled-in resources.
#include "platform/Resources.h"

#include "platform/QtBitmap.h"
#include "platform/WindowImpl.h"

#include <QFile>
#include <QImage>

namespace vg {

// Fetches compiled-in data through Qt's ":/" resource paths, either as raw bytes or as a decoded
// picture.
std::optional<std::string> ReadResource(const std::string& path)
{
    QFile file(QStringLiteral(":/") + ToQ(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

Bitmap LoadBitmapResource(const std::string& name)
{
    // The .bmp wins when both exist; a missing or undecodable file gives a null image and the loop
    // moves on.
    for (const char* ext : {".bmp", ".png"}) {
        QImage image(QStringLiteral(":/bitmaps/") + ToQ(name) + QLatin1String(ext));
        if (!image.isNull())
            return BitmapAccess::FromImage(image);
    }
    return Bitmap();
}

} // namespace vg
