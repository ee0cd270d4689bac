#pragma once
// The plain-text report of one sizing, built from the field texts as they stand, and the whole
// compute command: the sizing steps, the reducer warning, then the report.

#include "calc/quantities.h"
#include "calc/sizing.h"

#include <functional>
#include <string>

namespace korva {

// The 30 report lines, each ended by CR LF, with the field texts copied exactly.
std::string componiRelazione(const Campi& campi);

// "Scegli il Motore": calcola(), then the warning through avvisa (which returns when the user has
// closed it), then the report into stato.relazione. A failure leaves the report as it was.
Esito scegliMotore(Campi& campi, Stato& stato, char separatore,
                   const std::function<void(const Avviso&)>& avvisa);

} // namespace korva
