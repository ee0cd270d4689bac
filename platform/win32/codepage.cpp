#include "platform/platform.h"
#include "platform/win32/wide.h"

#include <windows.h>

namespace korva {

// The system's ANSI code page: Windows-1252 on an Italian or Western Windows. No best fit: a
// character the code page cannot hold is '?', never a look-alike ("ž" is not "z").
std::string inCodicePagina(std::string_view utf8) {
    // Where the system's code page is UTF-8 itself (a choice of Windows 10 and later), the text
    // is already in it; that code page takes no default character.
    if (GetACP() == CP_UTF8)
        return std::string(utf8);
    const std::wstring testo = win32::toUtf16(utf8);
    if (testo.empty())
        return {};
    const int size = static_cast<int>(testo.size());
    const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, testo.data(), size, nullptr, 0,
                                      "?", nullptr);
    std::string byte(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, testo.data(), size, byte.data(), n, "?",
                        nullptr);
    return byte;
}

} // namespace korva
