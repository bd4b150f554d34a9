// The help system: a viewer window on the topics of a help file (resources/help).
#pragma once

#include <string>

namespace vg {

class Help {
public:
    // Shows the help file's index.
    static void Index(const std::string& helpFile);
    // Shows the topic with that context number (the index when the file has no such topic).
    static void Context(const std::string& helpFile, int context);
    // The program no longer needs the help file: closes its viewer if it is open.
    static void Quit(const std::string& helpFile);
    static bool IsShown();
    // The title of the topic shown, empty when the viewer is closed.
    static std::string ShownTopicTitle();
};

} // namespace vg
