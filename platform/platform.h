#pragma once
// What depends on the operating system below the windows: where the report file lives, saving it,
// the user's decimal separator and the system's 8-bit code page. One implementation per platform:
// platform/qt/ (QtCore, Linux and other Unix desktops), platform/win32/ (Windows).

#include <string>
#include <string_view>

namespace korva {

struct Salvataggio {
    bool riuscito;
    std::string motivo; // without success: the reason, for the user
};

// The report file: "c:\relazione.txt" on Windows; elsewhere, where there is no drive C:,
// relazione.txt in the user's home folder. UTF-8.
std::string percorsoRelazione();

// Writes relazione (UTF-8) and one more CR LF to percorso in the system's 8-bit code page,
// replacing the file whole: a failed save leaves the previous file intact.
Salvataggio salvaRelazione(std::string_view relazione, const std::string& percorso);

// The user's decimal separator, read once at start by the window and by korva-cli alike: ','
// where the locale writes the decimal comma, '.' otherwise.
char separatoreDelLocale();

// UTF-8 text in the system's 8-bit code page; a character it cannot hold becomes '?'.
std::string inCodicePagina(std::string_view utf8);

} // namespace korva
