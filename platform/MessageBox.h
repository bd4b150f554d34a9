// Message boxes with a caption, an icon and one of the button sets, answering with the
// Windows button numbers. Buttons are German: "OK", "Abbrechen", "&Ja", "&Nein", "Hilfe".
#pragma once

#include <string>

namespace vg {

class Window;

// Button sets.
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
// Icons.
inline constexpr unsigned MB_ICONSTOP = 0x0010;
inline constexpr unsigned MB_ICONQUESTION = 0x0020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_ICONINFORMATION = 0x0040;
// The second or third button is the default one (the first otherwise).
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x0200;
// Adds a "Hilfe" button; pressing it answers IDHELP.
inline constexpr unsigned MB_HELP = 0x4000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int IDHELP = 9;

// Shows the box modally over the owner (none: over the active window) and returns the button
// pressed. "\r" in the text (alone or before "\n") breaks the line. Return presses the default
// button; Escape answers IDCANCEL when there is a Cancel button, IDOK in an OK box, and does
// nothing in a Yes/No box.
int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned flags);

// Turns the "\r" line breaks of program texts into "\n".
std::string MessageBoxText(const std::string& text);

} // namespace vg
