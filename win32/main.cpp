#include "platform/platform.h"
#include "win32/program.h"

// The user's decimal separator, read once here: the window writes and reads every number with it.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    korva::win32::Programma programma;
    programma.avvia(korva::separatoreDelLocale());
    return programma.esegui();
}
