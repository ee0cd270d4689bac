#include "cli/cli.h"
#include "platform/platform.h"

#include <cstdio>
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // The report and the tables carry their own CR LF line ends: no translation on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
    const bool errSuTerminale = _isatty(_fileno(stderr)) != 0;
#else
    const bool errSuTerminale = isatty(fileno(stderr)) != 0;
#endif
    return static_cast<int>(korva::cli::esegui({argv + 1, argv + argc},
                                               korva::separatoreDelLocale(), std::cout, std::cerr,
                                               errSuTerminale));
}
