#include "platform/platform.h"

#include <windows.h>

namespace korva {

char separatoreDelLocale() {
    wchar_t separatore[8] = {};
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separatore, 8);
    return n == 2 && separatore[0] == L',' ? ',' : '.';
}

} // namespace korva
