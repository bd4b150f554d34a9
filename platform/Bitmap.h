// A picture in memory, 32 bits a pixel. Copies share the pixels until one of them is drawn on.
#pragma once

#include "platform/Colour.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vg {

class Bitmap {
public:
    Bitmap(); // the null picture
    // A white picture of the given size; a size of 0 or below (or too large) gives the null
    // picture.
    Bitmap(int width, int height);
    // Pixels row by row from the top, each 0x00RRGGBB; too few pixels give the null picture.
    static Bitmap FromPixels(int width, int height, const std::vector<std::uint32_t>& pixels);
    // Rows from the top, three bytes red, green, blue a pixel, rows packed without padding.
    static Bitmap FromRgbRows(int width, int height, const std::uint8_t* rgb, std::size_t size);

    Bitmap(const Bitmap&);
    Bitmap& operator=(const Bitmap&);
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;
    ~Bitmap();

    bool IsNull() const;
    int Width() const;
    int Height() const;
    // Outside the picture: black.
    Colour Pixel(int x, int y) const;
    void SetPixel(int x, int y, Colour colour);

    // A copy with pixels of its own (the drawing source a print job prepares once per job).
    Bitmap Copy() const;
    // Two bitmaps that share their pixels are one picture to a device: a PDF printer stores a
    // shared picture once, however often it is drawn.
    bool SharesPixelsWith(const Bitmap& other) const;

    struct Impl;

private:
    friend struct BitmapAccess; // the platform's own drawing code, see platform/QtBitmap.h
    std::unique_ptr<Impl> impl_;
};

} // namespace vg
