#include "cli/cli.h"

#include "calc/sizing.h"
#include "cli/tabella.h"
#include "cli/testi.h"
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

// A field's text given as NOME=TESTO: a result or a field given twice is a usage error, worded
// as for the columns of a table.
std::optional<std::string> aggiungiTesto(const std::string& nome, std::string testo,
                                         std::vector<std::pair<Campo, std::string>>& testi) {
    const auto campo = campoDaNome(nome);
    if (!campo)
        return "campo sconosciuto: " + mostrabile(nome);
    if (definizione(*campo).ruolo == Ruolo::risultato)
        return "il campo " + traVirgolette(nome) +
               " è un risultato: lo scrive il calcolo, la riga di comando non può darlo";
    if (std::any_of(testi.begin(), testi.end(), [&](const auto& t) { return t.first == *campo; }))
        return "il campo " + traVirgolette(nome) + " compare due volte";
    testi.emplace_back(*campo, std::move(testo));
    return std::nullopt;
}

// Sets an option that takes a value: given again, it must say the same.
template <class T>
std::optional<std::string> imposta(std::optional<T>& opzione, T valore, std::string_view nome) {
    if (opzione && *opzione != valore)
        return "l'opzione " + std::string(nome) + " compare due volte con valori diversi";
    opzione = std::move(valore);
    return std::nullopt;
}

// Fills opzioni, or returns the reason of a usage error.
std::optional<std::string> analizza(const std::vector<std::string>& argomenti, Opzioni& opzioni) {
    for (const std::string& a : argomenti) {
        std::optional<std::string> errore;
        if (a == "--help" || a == "-h")
            opzioni.aiuto = true;
        else if (a == "--sollevamento")
            opzioni.sollevamento = true;
        else if (a == "--relazione")
            opzioni.relazione = true;
        else if (a == "--separatore=," || a == "--separatore=.")
            errore = imposta(opzioni.separatore, a.back(), "--separatore");
        else if (a.starts_with("--salva=") && a.size() > 8)
            errore = imposta(opzioni.salva, a.substr(8), "--salva");
        else if (a.starts_with("--tabella=") && a.size() > 10)
            errore = imposta(opzioni.tabella, a.substr(10), "--tabella");
        else if (a == "--csv=;" || a == "--csv=,")
            errore = imposta(opzioni.delimitatore, a.back(), "--csv");
        else if (a == "--bom")
            opzioni.bom = true;
        else if (a.starts_with("-"))
            errore = "opzione sconosciuta: " + mostrabile(a);
        else if (const auto uguale = a.find('='); uguale == std::string::npos)
            errore = "manca '=' in: " + mostrabile(a);
        else
            errore = aggiungiTesto(a.substr(0, uguale), a.substr(uguale + 1), opzioni.testi);
        if (errore)
            return errore;
    }
    if (opzioni.tabella && (opzioni.relazione || opzioni.salva))
        return "--tabella non compone una relazione: --relazione e --salva non valgono con essa";
    if (!opzioni.tabella && (opzioni.delimitatore || opzioni.bom))
        return "--csv e --bom valgono solo con --tabella";
    return std::nullopt;
}

void aiuto(std::ostream& out, char separatore) {
    out << sintassi << "\n\nCampi di ingresso e di testo, con i testi predefiniti:\n";
    for (const DefinizioneCampo& d : definizioni)
        if (d.ruolo != Ruolo::risultato)
            out << "  " << d.nome << '=' << testoPredefinito(d.campo, separatore) << '\n';
    out << "\nRisultati, scritti dal calcolo (uno per riga, NOME=TESTO):\n";
    for (const DefinizioneCampo& d : definizioni)
        if (d.ruolo == Ruolo::risultato)
            out << "  " << d.nome << '\n';
}

Uscita eseguiComando(const std::vector<std::string>& argomenti, char separatoreUtente,
                     std::ostream& out, std::ostream& err) {
    Opzioni opzioni;
    if (const auto errore = analizza(argomenti, opzioni)) {
        err << *errore << '\n' << sintassi << '\n';
        return Uscita::uso;
    }
    const char separatore = opzioni.separatore.value_or(separatoreUtente);
    if (opzioni.aiuto) {
        aiuto(out, separatore);
        return scritto(out, err, "l'aiuto") ? Uscita::completato : Uscita::guasto;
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
    const bool stampato = scritto(out, err, opzioni.relazione ? "la relazione" : "i risultati");
    if (g) {
        err << mostrabile(testoGuasto(*g, separatore)) << '\n';
        return Uscita::guasto;
    }
    if (opzioni.salva) {
        const Salvataggio s = salvaRelazione(stato.relazione, *opzioni.salva);
        if (!s.riuscito) {
            err << "Impossibile salvare " << mostrabile(*opzioni.salva) << ": " << s.motivo << '\n';
            return Uscita::guasto;
        }
    }
    if (!stampato)
        return Uscita::guasto;
    return std::holds_alternative<Avviso>(esito) ? Uscita::avviso : Uscita::completato;
}

} // namespace

Uscita esegui(const std::vector<std::string>& argomenti, char separatoreUtente, std::ostream& out,
              std::ostream& err) {
    const Uscita uscita = eseguiComando(argomenti, separatoreUtente, out, err);
    // A message that could not be shown fails the run too.
    err.flush();
    return err ? uscita : Uscita::guasto;
}

} // namespace korva::cli
