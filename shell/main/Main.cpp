// vignora, the label designer.
#include "shell/CommandLine.h"
#include "shell/CommandLinePrint.h"
#include "shell/Session.h"
#include "shell/Startup.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Printing from the command line needs no display and no window: it is answered here,
    // before the program's start-up.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const vg::CommandLine options = vg::ParseCommandLine(args);
    if (options.print && !options.help) {
        if (!options.error.empty()) {
            std::fprintf(stderr, "vignora: %s\n", options.error.c_str());
            std::fputs(vg::CommandLineUsage().c_str(), stderr);
            return vg::exitUsage;
        }
        std::error_code ec;
        const std::string folder = std::filesystem::current_path(ec).string();
        return vg::RunCommandLinePrint(options, vg::StartDirectoryFrom(folder), stderr);
    }
    return vg::RunVignora(argc, argv);
}
