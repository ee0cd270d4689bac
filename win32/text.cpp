#include "win32/text.h"

namespace korva::win32 {

std::wstring testoDi(HWND finestra) {
    std::wstring t(static_cast<std::size_t>(GetWindowTextLengthW(finestra)) + 1, L'\0');
    t.resize(
        static_cast<std::size_t>(GetWindowTextW(finestra, t.data(), static_cast<int>(t.size()))));
    return t;
}

std::wstring testoDelMessaggio(std::string_view utf8) {
    const std::wstring t = toUtf16(utf8);
    std::wstring righe;
    for (std::size_t k = 0; k < t.size(); ++k) {
        righe += t[k];
        if (t[k] == L'\r' && (k + 1 == t.size() || t[k + 1] != L'\n'))
            righe += L'\n';
    }
    return righe;
}

} // namespace korva::win32
