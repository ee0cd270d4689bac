#include "win32/text.h"

namespace korva::win32 {

std::wstring largo(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring t(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), t.data(), n);
    return t;
}

std::string stretto(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string t(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), t.data(), n,
                        nullptr, nullptr);
    return t;
}

std::wstring testoDi(HWND finestra) {
    std::wstring t(static_cast<std::size_t>(GetWindowTextLengthW(finestra)) + 1, L'\0');
    t.resize(
        static_cast<std::size_t>(GetWindowTextW(finestra, t.data(), static_cast<int>(t.size()))));
    return t;
}

std::wstring testoDelMessaggio(std::string_view utf8) {
    const std::wstring t = largo(utf8);
    std::wstring righe;
    for (std::size_t k = 0; k < t.size(); ++k) {
        righe += t[k];
        if (t[k] == L'\r' && (k + 1 == t.size() || t[k + 1] != L'\n'))
            righe += L'\n';
    }
    return righe;
}

} // namespace korva::win32
