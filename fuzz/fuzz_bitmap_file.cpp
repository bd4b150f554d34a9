// Feeds arbitrary bytes to the bitmap file reader.
#include "render/BitmapFile.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)vg::BitmapFile::Decode(std::span<const std::uint8_t>(data, size));
    return 0;
}
