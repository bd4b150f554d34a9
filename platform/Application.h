// The application object: the Qt application, the message loop, the system's version word,
// the splash picture and whether a display is there at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vg {

class Application {
public:
    // Creates the Qt application, or uses the one that exists already (as in tests).
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Whether a window system can be reached (a display, Wayland, or a platform named
    // through QT_QPA_PLATFORM). Usable before an Application exists.
    static bool DisplayAvailable();
    // The system's version word: major number in the low byte, minor in the high byte. This
    // platform reports 3.10, that is 0x0A03.
    static std::uint16_t VersionWord();

    // The command-line parameters after the program name (UTF-8).
    std::vector<std::string> Parameters() const;
    // The current directory (UTF-8, no trailing "/").
    static std::string CurrentDirectory();

    // Draws the bitmap resource NAME centred on the screen, keeps it there for the given time
    // (only paint events are handled meanwhile), then removes it. Nothing for a missing picture
    // or a time of 0 or less.
    void ShowSplash(const std::string& bitmapResource, int milliseconds);

    // The message loop: runs until the last window closes or Quit. Returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    // Handles the events that are waiting (as the print job's abort procedure does).
    static void ProcessEvents();

private:
    bool ownsApp_ = false;
    void* app_ = nullptr; // the QApplication this object created
};

} // namespace vg
