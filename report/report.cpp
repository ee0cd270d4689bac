#include "report/report.h"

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

} // namespace

std::string componiRelazione(const Campi& campi) {
    std::string relazione;
    for (const Riga& riga : righe) {
        relazione += riga.etichetta;
        if (riga.campo)
            relazione += campi.testo(*riga.campo);
        (relazione += riga.unità) += "\r\n";
    }
    return relazione;
}

} // namespace korva
