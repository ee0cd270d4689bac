#include "cli/cli.h"

#include <QLocale>
#include <iostream>
#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // The report and the tables carry their own CR LF line ends: no translation on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // The user's decimal separator, read once here as the window reads it.
    const char separatore = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    return korva::cli::esegui({argv + 1, argv + argc}, separatore, std::cout, std::cerr);
}
