// The options and the label file name that vignora takes from its command line.
#pragma once

#include <string>
#include <vector>

namespace vg {

struct CommandLine {
    bool noSplash = false; // --no-splash: start without the splash picture
    bool print = false;    // --print: print the label file without the window, then end
    bool help = false;     // --help or -h: print the usage and end
    // Values of the print options, as given; empty when not given.
    std::string printCount;   // --count N: how many labels
    std::string printFirst;   // --first N: the first position on the sheet
    std::string printOutput;  // --output FILE.pdf: the PDF file printer writing this file
    std::string printPrinter; // --printer NAME: the printer queue to print on
    std::string fileName;     // first parameter that is not an option; empty when none
    std::string error;        // an unknown option, in German; empty when the line is good

    bool HasFile() const { return !fileName.empty(); }
};

// Reads the parameters after the program name. "--" ends the options, so a file whose name
// starts with "-" can still be named. Parameters after the file name are ignored.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The German usage text that --help prints, ending in a line break.
std::string CommandLineUsage();

} // namespace vg
