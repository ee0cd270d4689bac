#pragma once
// The plain-text report of one sizing, built from the field texts as they stand.

#include "calc/quantities.h"

#include <string>

namespace korva {

// The 30 report lines, each ended by CR LF, with the field texts copied exactly.
std::string componiRelazione(const Campi& campi);

} // namespace korva
