#include "cli/tabella.h"

#include "calc/numbers.h"
#include "calc/sizing.h"
#include "cli/cli.h"
#include "cli/csv_io.h"
#include "command/command.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>
#include <vector>

namespace korva::cli {
namespace {

constexpr std::string_view direzione = "direzione";

std::string traVirgolette(std::string_view testo) {
    return "«" + std::string(testo) + "»";
}

// The direction a cell names: the values of direzione, or the captions of the two options.
std::optional<std::int16_t> leggiDirezione(std::string_view cella) {
    const auto inizio = cella.find_first_not_of(" \t");
    cella = inizio == std::string_view::npos
                ? std::string_view()
                : cella.substr(inizio, cella.find_last_not_of(" \t") + 1 - inizio);
    if (cella == "0" || cella == "Orizz.")
        return 0;
    if (cella == "1" || cella == "Sollevamento")
        return 1;
    return std::nullopt;
}

// The field of each column; none for direzione.
using Colonne = std::vector<std::optional<Campo>>;

std::optional<std::string> leggiIntestazione(const std::vector<std::string>& nomi,
                                             char delimitatore, Colonne& colonne) {
    const char altro = delimitatore == ';' ? ',' : ';';
    for (const std::string& nome : nomi) {
        std::optional<Campo> campo;
        if (nome != direzione) {
            campo = campoDaNome(nome);
            if (!campo)
                return "colonna sconosciuta " + traVirgolette(nome) +
                       ": le colonne sono i campi di ingresso e di testo (korva-cli --help) e "
                       "direzione" +
                       (nome.find(altro) == std::string::npos
                            ? ""
                            : std::string("; le celle sono lette separate da «") + delimitatore +
                                  "»: --csv=" + altro + " le separa con «" + altro + "»");
            if (definizione(*campo).ruolo == Ruolo::risultato)
                return "la colonna " + traVirgolette(nome) +
                       " è un risultato: la scrive il calcolo, la tabella non può darla";
        }
        if (std::find(colonne.begin(), colonne.end(), campo) != colonne.end())
            return "la colonna " + traVirgolette(nome) + " compare due volte";
        colonne.push_back(campo);
    }
    return std::nullopt;
}

// Reads the header, then computes and writes one row at a time.
class Righe {
public:
    Righe(const Tabella& tabella, std::ostream& out)
        : t_(tabella)
        , out_(out) {}

    // The handler of each row read; false stops the reading.
    bool leggiRiga(const std::vector<std::string>& celle) {
        if (intestata) {
            calcolaRiga(celle);
            return bool(out_);
        }
        intestata = true;
        erroreIntestazione = leggiIntestazione(celle, t_.delimitatore, colonne_);
        if (erroreIntestazione)
            return false;
        intesta(celle);
        return bool(out_);
    }

    Uscita uscita() const {
        return guasti_ ? Uscita::guasto : avvisi_ ? Uscita::avviso : Uscita::completato;
    }

    bool intestata = false;
    std::optional<std::string> erroreIntestazione;

private:
    void intesta(const std::vector<std::string>& nomi) {
        inizia(t_.bom ? csv::byteOrderMark : "");
        for (const std::string& nome : nomi)
            cella(nome);
        for (const DefinizioneCampo& d : definizioni)
            if (d.ruolo == Ruolo::risultato)
                cella(d.nome);
        cella("avviso");
        cella("errore");
        scrivi();
    }

    void calcolaRiga(const std::vector<std::string>& celle) {
        CampiInMemoria campi = t_.predefiniti;
        Stato stato;
        stato.direzione = t_.direzione;
        std::optional<std::string> errore;
        if (celle.size() != colonne_.size())
            errore = "La riga ha " + std::to_string(celle.size()) +
                     " celle, ma l'intestazione ha " + std::to_string(colonne_.size()) +
                     " colonne." +
                     (t_.delimitatore == t_.separatore
                          ? " Un numero con la virgola decimale va tra virgolette quando la "
                            "virgola separa le celle."
                          : "");

        // Each column shows the text the row is computed with.
        inizia("");
        for (std::size_t k = 0; k < colonne_.size(); ++k) {
            const std::string_view testo = k < celle.size() ? celle[k] : std::string_view();
            if (const auto campo = colonne_[k]) {
                if (!testo.empty())
                    campi.scrivi(*campo, std::string(testo));
                cella(campi.testo(*campo));
            } else if (testo.empty()) {
                cella(std::to_string(t_.direzione));
            } else if (const auto d = leggiDirezione(testo)) {
                stato.direzione = *d;
                cella(testo);
            } else {
                if (!errore)
                    errore = "La colonna «direzione» contiene " + traVirgolette(testo) +
                             ": scrivere 0 o «Orizz.» per il moto orizzontale, 1 o "
                             "«Sollevamento» per il sollevamento.";
                cella(testo);
            }
        }

        Esito esito = Completato{};
        if (!errore)
            esito = scegliMotore(campi, stato, t_.separatore, [](const Avviso&) {});
        for (const DefinizioneCampo& d : definizioni)
            if (d.ruolo == Ruolo::risultato)
                cella(errore ? std::string() : campi.testo(d.campo));
        const auto* a = std::get_if<Avviso>(&esito);
        cella(a ? inTesto(a->coppiarichiesta, t_.separatore) : "");
        if (const auto* g = std::get_if<Guasto>(&esito))
            errore = testoGuasto(*g, t_.separatore);
        cella(errore.value_or(""));
        avvisi_ = avvisi_ || a;
        guasti_ = guasti_ || errore;
        scrivi();
    }

    void inizia(std::string_view testo) {
        riga_ = testo;
        primaCella_ = true;
    }

    void cella(std::string_view testo) {
        if (!primaCella_)
            riga_ += t_.delimitatore;
        primaCella_ = false;
        csv::appendCell(riga_, testo, t_.delimitatore);
    }

    void scrivi() {
        riga_ += "\r\n";
        out_.write(riga_.data(), static_cast<std::streamsize>(riga_.size()));
    }

    const Tabella& t_;
    std::ostream& out_;
    Colonne colonne_;
    std::string riga_;
    bool primaCella_ = true;
    bool avvisi_ = false;
    bool guasti_ = false;
};

} // namespace

Uscita calcolaTabella(const std::string& percorso, const Tabella& tabella, std::ostream& out,
                      std::ostream& err) {
    std::ifstream casi(percorso, std::ios::binary);
    if (!casi) {
        err << "Impossibile leggere " << percorso << ": " << std::generic_category().message(errno)
            << '\n';
        return Uscita::guasto;
    }
    Righe righe(tabella, out);
    const auto malformato = csv::readRows(
        casi, tabella.delimitatore, [&](const auto& celle) { return righe.leggiRiga(celle); });
    if (righe.erroreIntestazione) {
        err << percorso << ": " << *righe.erroreIntestazione << '\n';
        return Uscita::uso;
    }
    if (malformato) {
        err << percorso << ", " << *malformato << '\n';
        return Uscita::guasto;
    }
    if (!righe.intestata) {
        err << percorso << ": manca la riga d'intestazione\n";
        return Uscita::uso;
    }
    if (!out) {
        err << "Impossibile scrivere la tabella dei risultati\n";
        return Uscita::guasto;
    }
    return righe.uscita();
}

} // namespace korva::cli
