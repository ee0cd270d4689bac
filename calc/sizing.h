#pragma once
// The compute command behind "Scegli il Motore": steps 1 to 15 of the sizing, over a field store.
// It reads each input from its field's text when a formula needs it, writes each result into its
// field in the display form as soon as it is known, and reads three results back from the texts
// it has just written. The report build (step 16) follows in the caller, after any warning.

#include "calc/numbers.h"
#include "calc/quantities.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korva {

// Where and why a computation stopped.
struct Guasto {
    int passo;
    Difetto difetto;
    Campo campo;       // the field to correct: the one that failed, or the first input of the value
    std::string testo; // that field's text
    std::string_view risultato; // with risultatofuori: the result or intermediate beyond range
    std::vector<Campo> origini; // with risultatofuori: the inputs it came from
};

struct Completato {};

// The torque required of the reducer exceeds its maximum output torque.
struct Avviso {
    float coppiarichiesta;
};

using Esito = std::variant<Completato, Avviso, Guasto>;

// The step that writes a result field.
int passoDelRisultato(Campo risultato);

// Steps 1 to 15. On a failure the results of the steps before it stay, those of the steps not
// reached are emptied, and stato.relazione is left as it is.
Esito dimensiona(Campi& campi, Stato& stato, char separatore);

inline constexpr std::string_view titoloAvviso = "AVARIA AL RIDUTTORE";
std::string testoAvviso(const Avviso& avviso, char separatore); // two lines, joined by one CR

inline constexpr std::string_view titoloGuasto = "Errore nei dati";
std::string testoGuasto(const Guasto& guasto, char separatore); // for the user, in Italian

} // namespace korva
