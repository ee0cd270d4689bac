#pragma once
// The About window's logo, a JPEG among the program's resources, decoded by Windows' imaging
// component and stretched to a box.

#include "win32/dpi.h"

namespace korva::win32 {

// The picture of the resource stretched to larghezza x altezza pixels both ways, or null where
// the system cannot decode it.
Gdi<HBITMAP> figuraStirata(int risorsa, int larghezza, int altezza);

} // namespace korva::win32
