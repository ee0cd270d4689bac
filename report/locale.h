#pragma once
// The user's decimal separator, read from the locale once at start by the window and by
// korva-cli alike: ',' where the locale writes the decimal comma, '.' otherwise.

namespace korva {

char separatoreDelLocale();

} // namespace korva
