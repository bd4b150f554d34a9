// The start-up of vignora, from the command line to the end of the message loop.
#pragma once

#include <cstdint>

namespace vg {

// Exit codes of the program.
inline constexpr int exitOk = 0;
inline constexpr int exitFailed = 1;         // no display, or the settings cannot be written
inline constexpr int exitUsage = 2;          // an unknown option, or one not available yet
inline constexpr int exitSecondInstance = 3; // another copy was running
inline constexpr int exitOldSystem = 4;      // the system's version is too old

inline constexpr const char* programKey = "vignora";
inline constexpr const char* splashResource = "Splash";
inline constexpr int splashMilliseconds = 5000;

// The system's version word (major number in the low byte, minor in the high byte) read as an
// unsigned number must be at least 3.10.
bool VersionSuffices(std::uint16_t versionWord);

// Tells that a copy is running already: a message box when there is a window system, otherwise
// (and always in addition) a line on the error output.
void ReportSecondInstance(bool withMessageBox);

// The whole program: checks, settings, splash, main frame, message loop. Returns the exit code.
int RunVignora(int argc, char** argv);

} // namespace vg
