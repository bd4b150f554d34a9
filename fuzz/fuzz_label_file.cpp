// Feeds arbitrary bytes to the label file reader, the previous-format conversion and the
// settings reader, and writes what was read back out.
#include "document/LabelFile.h"
#include "settings/SettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    if (size >= vg::LabelFileLayout::recordSize) {
        vg::LabelDocument label = vg::LabelFile::ParseRecord(bytes);
        (void)vg::LabelFile::BuildRecord(label);
    }
    if (size >= vg::LabelFileLayout::previousRecordSize)
        (void)vg::LabelFile::ConvertPreviousRecord(
            bytes.first(vg::LabelFileLayout::previousRecordSize));
    if (size >= vg::SettingsLayout::recordSize) {
        vg::SettingsFile settings;
        settings.FromRecord(bytes.first(vg::SettingsLayout::recordSize));
        (void)settings.ToRecord();
    }
    return 0;
}
