#pragma once
// Text between the core's UTF-8 and the UTF-16 of the Win32 API.

#include <string>
#include <string_view>
#include <windows.h>

namespace korva::win32 {

std::wstring largo(std::string_view utf8);
std::string stretto(std::wstring_view utf16);

// The text of a window or control.
std::wstring testoDi(HWND finestra);

// A message box's text: each lone CR, as the reducer warning joins its two lines, becomes CR LF,
// the line break of the box.
std::wstring testoDelMessaggio(std::string_view utf8);

} // namespace korva::win32
