// Printing a label file from the command line (vignora --print): the label with its data file
// and picture, the page layout stored in it, the same job as the print dialog's OK, no window.
#pragma once

#include <cstdio>
#include <string>

namespace vg {

struct CommandLine;

// Exit codes of --print beside exitOk and exitUsage.
inline constexpr int exitPrintLabel = 10;     // the label file cannot be read or is no label
inline constexpr int exitPrintDataFile = 11;  // its data file is missing, no dBase file, unreadable
inline constexpr int exitPrintPicture = 12;   // its picture is missing or unreadable
inline constexpr int exitPrintPrinter = 13;   // the printer cannot be used or failed
inline constexpr int exitPrintEntries = 14;   // count, first position or layout refused
inline constexpr int exitPrintCancelled = 15; // stopped by Ctrl+C; nothing was printed

// Runs the print of options.fileName. Needs no display: the Qt application is made on the
// offscreen platform. Messages and progress go to err, one line at a time. The settings are
// read from settingsFolder without ever being written.
int RunCommandLinePrint(const CommandLine& options, const std::string& settingsFolder,
                        std::FILE* err);

} // namespace vg
