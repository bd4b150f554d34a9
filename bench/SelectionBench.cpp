// Times a "contains" search over a million records of 200 bytes against reading the same file
// with cat, both from the page cache.
#include "dbase/CriterionBuilder.h"
#include "dbase/RecordSelection.h"
#include "tests/support/DbfWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The header states this count before any record is written, so the loop in WriteFile has to
// produce exactly as many.
constexpr std::uint32_t recordCount = 1'000'000;

// The fields add up to 199 bytes, and the deletion mark that dBase puts before each record makes
// 200. WriteFile and the closing report both take the layout from here.
vg::DbfWriter Layout()
{
    vg::DbfWriter w;
    w.Field("NAME", 'C', 30)
        .Field("VORNAME", 'C', 20)
        .Field("STRASSE", 'C', 40)
        .Field("PLZ", 'C', 5)
        .Field("ORT", 'C', 40)
        .Field("KUNDENNR", 'N', 8)
        .Field("SEIT", 'D', 8)
        .Field("BEMERKUNG", 'C', 48);
    return w;
}

bool WriteFile(const std::filesystem::path& path)
{
    const vg::DbfWriter w = Layout();
    std::ofstream out(path, std::ios::binary);
    out << w.Header(recordCount);
    // The umlaut and the sharp s below are DOS code page bytes. One record in five has Heidelberg,
    // which makes 200,000 with "berg" in small letters; Bergisch Gladbach has it only with a
    // capital.
    const char* towns[] = {"Hamburg", "Bergisch Gladbach", "M\x81nchen", "Heidelberg", "Kiel"};
    std::string chunk;
    for (std::uint32_t r = 1; r <= recordCount; ++r) {
        // The street literal is split because a hex escape takes in all hex digits that follow,
        // and the "e" would otherwise become part of it.
        chunk += w.RecordBytes({"Name" + std::to_string(r), "Vorname",
                                "Hauptstra\xE1"
                                "e 1",
                                "12345", towns[r % 5], std::to_string(r), "19960315", ""});
        // Records are collected to just over 1 MiB before each write, which saves stream calls
        // without holding the whole file in memory. The rest goes out after the loop, followed by
        // the dBase end mark.
        if (chunk.size() > (1u << 20)) {
            out << chunk;
            chunk.clear();
        }
    }
    out << chunk << '\x1A';
    // A stream that has failed stays failed, so this one test also covers the earlier writes.
    return static_cast<bool>(out);
}

} // namespace

int main()
{
    // The process id keeps two runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vg_selection_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "bench.dbf";
    if (!WriteFile(file)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        return 1;
    }
    const auto bytes = std::filesystem::file_size(file);

    const std::string cat = "cat '" + file.string() + "' | wc -c > /dev/null";
    if (std::system(cat.c_str()) != 0) // warm the page cache
        return 1;
    double catBest = 1e9;
    // The fastest of three runs is kept, here and for the search, so that a passing disturbance
    // counts less.
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        if (std::system(cat.c_str()) != 0)
            return 1;
        catBest = std::min(catBest, SecondsSince(start));
    }

    vg::DbfTable table;
    if (table.Open(file) != vg::DbfOpenResult::Success)
        return 1;
    vg::RecordSelection selection;
    selection.ResetSelection(table.RecordCount());
    // The builder works on the selection's own criterion, so the choices made below are what
    // Evaluate runs.
    vg::CriterionBuilder builder(selection.Criterion(), table);
    // Fields count from 1 here, and ORT is the fifth in Layout.
    builder.ChooseField(5); // ORT
    builder.ChooseOperator(vg::OperatorGroup::TextLogical, vg::opContains);
    builder.EnterValue("berg");
    double evalBest = 1e9;
    std::uint32_t found = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        const auto result = selection.Evaluate(table, false);
        evalBest = std::min(evalBest, SecondsSince(start));
        found = result.foundCount;
    }
    table.Close();
    std::filesystem::remove_all(folder);

    std::printf("file: %u records of %u bytes, %.1f MB\n", recordCount,
                unsigned{Layout().RecordLength()}, bytes / 1e6);
    std::printf("cat | wc -c:           %.3f s\n", catBest);
    std::printf("Enthaelt \"berg\" (ORT): %.3f s, %.0f records/s, %u found\n", evalBest,
                recordCount / evalBest, found);
    // A value of 1 means the search takes as long as cat needs to pass the same bytes through a
    // pipe.
    std::printf("ratio to cat:          %.2f\n", evalBest / catBest);
    return 0;
}
