// Platform-internal: the QImage behind a Bitmap, for the platform's own .cpp files.
#pragma once

#include "platform/Bitmap.h"

class QImage;

namespace vg {

struct BitmapAccess {
    static const QImage& Image(const Bitmap& bitmap); // a null QImage for the null picture
    static QImage& MutableImage(Bitmap& bitmap);      // detaches shared pixels
    static Bitmap FromImage(const QImage& image);     // shares the image's pixels
};

} // namespace vg
