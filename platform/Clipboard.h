// The clipboard, text format only (UTF-8).
#pragma once

#include <string>

namespace vg {

class Clipboard {
public:
    static bool HasText();
    static std::string GetText(); // empty when the clipboard holds no text
    static void SetText(const std::string& text);
};

} // namespace vg
