#pragma once
// Saving the report: the file replaced whole and atomically, so a failed save leaves the previous
// file intact.

#include <string>
#include <string_view>

namespace korva {

struct Salvataggio {
    bool riuscito;
    std::string motivo; // without success: the system's reason
};

// The report file: "c:\relazione.txt" on Windows; elsewhere, where there is no drive C:,
// relazione.txt in the user's home folder. UTF-8.
std::string percorsoRelazione();

// Writes relazione and one more CR LF to percorso (UTF-8) in the system's 8-bit code page.
Salvataggio salvaRelazione(std::string_view relazione, const std::string& percorso);

} // namespace korva
