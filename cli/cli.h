#pragma once
// korva-cli: the compute command on field texts given as NOME=TESTO, headless.
//
//     korva-cli [--sollevamento] [--separatore=,|.] [--relazione] [--salva=PERCORSO] [NOME=TESTO
//     ...]
//     korva-cli --tabella=CASI.csv [--separatore=,|.] [--csv=;|,] [--bom] [--sollevamento]
//     [NOME=TESTO ...]
//
// Exit status: 0 completed, 3 completed with the reducer warning, 1 the computation or the save
// failed, 2 usage error. With --tabella (cli/tabella.h): 0 every row completed, 3 some row
// warned and none failed, 1 some row failed or the file could not be read.

#include <iosfwd>
#include <string>
#include <vector>

namespace korva::cli {

enum class Uscita { completato = 0, guasto = 1, uso = 2, avviso = 3 };

// argomenti without the program name; separatoreUtente is the user's decimal separator, used
// when --separatore is not given.
Uscita esegui(const std::vector<std::string>& argomenti, char separatoreUtente, std::ostream& out,
              std::ostream& err);

} // namespace korva::cli
