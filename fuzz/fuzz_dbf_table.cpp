// Writes arbitrary bytes to a file, opens it as a dBase file and reads every field of every
// record it claims, as the record viewer and the print job would.
#include "dbase/DbfTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("vg-fuzz-" + std::to_string(getpid()) + ".dbf"))
            .string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    vg::DbfTable table;
    if (table.Open(path) == vg::DbfOpenResult::Success) {
        const std::uint32_t records = std::min<std::uint32_t>(table.RecordCount(), 64);
        for (std::uint32_t r = 0; r <= records + 1; ++r)
            for (int field = 0; field <= table.FieldCount() + 1; ++field) {
                (void)table.LabelText(r, field);
                (void)table.DisplayText(r, field);
            }
    }
    return 0;
}
