#include "cli/cli.h"

#include <QLocale>
#include <iostream>

int main(int argc, char** argv) {
    // The user's decimal separator, read once here as the window reads it.
    const char separatore = QLocale::system().decimalPoint() == QStringLiteral(",") ? ',' : '.';
    return korva::cli::esegui({argv + 1, argv + argc}, separatore, std::cout, std::cerr);
}
