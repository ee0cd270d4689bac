#pragma once
// The plain-text report of one sizing, built from the field texts as they stand.

#include "calc/quantities.h"

#include <string>

namespace korva {

// The 30 report lines, each ended by CR LF, with the field texts copied exactly.
std::string componiRelazione(const Campi& campi);

// The same report in place of relazione's text, in the storage relazione already has when it is
// large enough, as a repeated command builds it.
void componiRelazione(const Campi& campi, std::string& relazione);

} // namespace korva
