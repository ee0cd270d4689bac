#include "cli/cli.h"
#include "platform/platform.h"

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
    return static_cast<int>(korva::cli::esegui({argv + 1, argv + argc},
                                               korva::separatoreDelLocale(), std::cout, std::cerr));
}
