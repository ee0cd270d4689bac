#pragma once
// "Scegli il Motore", the whole command: the sizing steps over the field store, then the reducer
// warning, then the report built from the fields' texts into stato.relazione.

#include "calc/quantities.h"
#include "calc/sizing.h"

#include <functional>

namespace korva {

// dimensiona(), then the warning through avvisa (which returns when the user has closed it), then
// the report. A failure leaves the report as it was.
Esito scegliMotore(Campi& campi, Stato& stato, char separatore,
                   const std::function<void(const Avviso&)>& avvisa);

} // namespace korva
