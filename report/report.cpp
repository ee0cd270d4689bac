#include "report/report.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace korva {
namespace {

struct Riga {
    std::string_view etichetta;
    std::optional<Campo> campo;
    std::string_view unità;
};

using enum Campo;

constexpr auto righe = std::to_array<Riga>({
    {"Relazione - Scelta del motore in funzione del carico e del riduttore", {}, ""},
    {"", {}, ""},
    {"", titolo, ""},
    {"", {}, ""},
    {"Massa = ", massa, " kg"},
    {"Forza esterna = ", forzaest, " N"},
    {"Coefficiente d'attrito = ", attrito, ""},
    {"Velocità massima del carico = ", velocità, " m/min"},
    {"Accelerazione massima = ", accmassima, " m/sec2"},
    {"Corsa = ", corsa, " m"},
    {"", {}, ""},
    {"Riduttore : ", nomerid, ""},
    {"Rapporto di riduzione = ", rapprid, ""},
    {"Giuoco riduttore = ", giuocorid, " arcmin"},
    {"Coppia massima in uscita del riduttore = ", cmaxrid, " Nm"},
    {"Momento d'inerzia in ingresso del riduttore = ", inerziarid, " kgm2"},
    {"Diameto pignone = ", dpignone, " mm"},
    {"", {}, ""},
    {"Motore : ", nomemot, ""},
    {"Velocità di rotazione massima = ", velocitàmot, " RPM"},
    {"Coppia nominale = ", coppianommot, " Nm"},
    {"Coppia massima = ", coppiamaxmot, " Nm"},
    {"Momento d'inerzia = ", inerziamot, " kgm2"},
    {"", {}, ""},
    {"Coppia per bilanciamento peso (solo in verticale) = ", copbilanc, " Nm"},
    {"Tempo di accelerazione = ", taccmax, " sec"},
    {"Corsa di accelerazione = ", corsaacc, " m"},
    {"Rapporto inerziale = ", rappinerzie, ""},
    {"Giuoco tangenziale del pignone = ", gpig, " mm"},
    {"Tempo totale per una corsa = ", tempotot, " sec"},
});
static_assert(righe.size() == 30, "the report has 30 lines");

static_assert(
    [] {
        std::array<int, numeroCampi> volte{};
        for (const Riga& riga : righe)
            if (riga.campo && ++volte[static_cast<std::size_t>(*riga.campo)] > 1)
                return false;
        return true;
    }(),
    "each field on one line at most: the texts of all fields are read before they are copied");

// The labels, the units and the line ends.
constexpr std::size_t lunghezzaFissa = [] {
    std::size_t n = 0;
    for (const Riga& riga : righe)
        n += riga.etichetta.size() + riga.unità.size() + 2;
    return n;
}();

char* copia(char* in, std::string_view testo) {
    return std::copy(testo.begin(), testo.end(), in);
}

} // namespace

void componiRelazione(const Campi& campi, std::string& relazione) {
    std::array<std::string_view, righe.size()> testi{};
    std::size_t lunghezza = lunghezzaFissa;
    for (std::size_t k = 0; k < righe.size(); ++k)
        if (righe[k].campo)
            lunghezza += (testi[k] = campi.testo(*righe[k].campo)).size();
    relazione.resize(lunghezza);
    char* in = relazione.data();
    for (std::size_t k = 0; k < righe.size(); ++k) {
        in = copia(copia(copia(in, righe[k].etichetta), testi[k]), righe[k].unità);
        *in++ = '\r';
        *in++ = '\n';
    }
}

std::string componiRelazione(const Campi& campi) {
    std::string relazione;
    componiRelazione(campi, relazione);
    return relazione;
}

} // namespace korva
