#include "cli/cli.h"

#include "calc/sizing.h"
#include "cli/tabella.h"
#include "command/command.h"
#include "platform/platform.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

namespace korva::cli {
namespace {

constexpr std::string_view sintassi =
    "uso: korva-cli [--sollevamento] [--separatore=,|.] [--relazione] [--salva=PERCORSO] "
    "[NOME=TESTO ...]\n"
    "     korva-cli --tabella=CASI.csv [--separatore=,|.] [--csv=;|,] [--bom] [--sollevamento] "
    "[NOME=TESTO ...]";

struct Opzioni {
    bool sollevamento = false;
    bool relazione = false;
    bool aiuto = false;
    std::optional<char> separatore;
    std::optional<std::string> salva;
    std::optional<std::string> tabella;
    std::optional<char> delimitatore; // the CSV field separator of the table
    bool bom = false;
    std::vector<std::pair<Campo, std::string>> testi;
};

// Fills opzioni, or returns the reason of a usage error.
std::optional<std::string> analizza(const std::vector<std::string>& argomenti, Opzioni& opzioni) {
    for (const std::string& a : argomenti) {
        if (a == "--help" || a == "-h")
            opzioni.aiuto = true;
        else if (a == "--sollevamento")
            opzioni.sollevamento = true;
        else if (a == "--relazione")
            opzioni.relazione = true;
        else if (a == "--separatore=," || a == "--separatore=.")
            opzioni.separatore = a.back();
        else if (a.starts_with("--salva=") && a.size() > 8)
            opzioni.salva = a.substr(8);
        else if (a.starts_with("--tabella=") && a.size() > 10)
            opzioni.tabella = a.substr(10);
        else if (a == "--csv=;" || a == "--csv=,")
            opzioni.delimitatore = a.back();
        else if (a == "--bom")
            opzioni.bom = true;
        else if (a.starts_with("-"))
            return "opzione sconosciuta: " + a;
        else if (const auto uguale = a.find('='); uguale == std::string::npos)
            return "manca '=' in: " + a;
        else if (const auto campo = campoDaNome(std::string_view(a).substr(0, uguale)))
            opzioni.testi.emplace_back(*campo, a.substr(uguale + 1));
        else
            return "campo sconosciuto: " + a.substr(0, uguale);
    }
    if (opzioni.tabella && (opzioni.relazione || opzioni.salva))
        return "--tabella non compone una relazione: --relazione e --salva non valgono con essa";
    if (!opzioni.tabella && (opzioni.delimitatore || opzioni.bom))
        return "--csv e --bom valgono solo con --tabella";
    return std::nullopt;
}

void aiuto(std::ostream& out, char separatore) {
    out << sintassi << "\n\nCampi e testi predefiniti:\n";
    for (const DefinizioneCampo& d : definizioni)
        out << "  " << d.nome << '=' << testoPredefinito(d.campo, separatore) << '\n';
}

} // namespace

Uscita esegui(const std::vector<std::string>& argomenti, char separatoreUtente, std::ostream& out,
              std::ostream& err) {
    Opzioni opzioni;
    if (const auto errore = analizza(argomenti, opzioni)) {
        err << *errore << '\n' << sintassi << '\n';
        return Uscita::uso;
    }
    const char separatore = opzioni.separatore.value_or(separatoreUtente);
    if (opzioni.aiuto) {
        aiuto(out, separatore);
        return Uscita::completato;
    }

    CampiInMemoria campi(separatore);
    for (const auto& [campo, testo] : opzioni.testi)
        campi.scrivi(campo, testo);
    Stato stato;
    stato.direzione = opzioni.sollevamento ? 1 : 0;
    if (opzioni.tabella) {
        // ';' beside the decimal comma, as spreadsheets expect it; ',' beside the point.
        const char delimitatore = opzioni.delimitatore.value_or(separatore == ',' ? ';' : ',');
        return calcolaTabella(*opzioni.tabella,
                              {separatore, delimitatore, opzioni.bom, campi, stato.direzione}, out,
                              err);
    }

    const Esito esito = scegliMotore(campi, stato, separatore, [&](const Avviso& a) {
        std::string testo = testoAvviso(a, separatore);
        std::replace(testo.begin(), testo.end(), '\r', '\n');
        err << titoloAvviso << '\n' << testo << '\n';
    });

    const auto* g = std::get_if<Guasto>(&esito);
    if (opzioni.relazione)
        out << stato.relazione;
    else
        for (const DefinizioneCampo& d : definizioni)
            if (d.ruolo == Ruolo::risultato && (!g || passoDelRisultato(d.campo) < g->passo))
                out << d.nome << '=' << campi.testo(d.campo) << '\n';
    if (g) {
        err << testoGuasto(*g, separatore) << '\n';
        return Uscita::guasto;
    }
    if (opzioni.salva) {
        const Salvataggio s = salvaRelazione(stato.relazione, *opzioni.salva);
        if (!s.riuscito) {
            err << "Impossibile salvare " << *opzioni.salva << ": " << s.motivo << '\n';
            return Uscita::guasto;
        }
    }
    return std::holds_alternative<Avviso>(esito) ? Uscita::avviso : Uscita::completato;
}

} // namespace korva::cli
