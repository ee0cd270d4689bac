#include "layout/info.h"

namespace korva::layout::info {

std::string testo(const Credito& c) {
    std::string t;
    for (const std::string_view voce : c.voci) {
        if (voce.empty())
            break;
        if (!t.empty())
            t.append(100, ' ');
        t += voce;
    }
    return t;
}

} // namespace korva::layout::info
