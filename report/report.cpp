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

constexpr std::size_t campiMostrati =
    std::count_if(righe.begin(), righe.end(), [](const Riga& riga) { return bool(riga.campo); });

// The report without its field texts, in one piece, and where each field's text goes into it.
struct Modello {
    std::array<char, lunghezzaFissa> fisso{};
    std::array<Campo, campiMostrati> campi{};
    std::array<std::size_t, campiMostrati> posizioni{};
};

constexpr Modello modello = [] {
    Modello m;
    std::size_t n = 0, k = 0;
    const auto aggiungi = [&](std::string_view testo) {
        for (const char c : testo)
            m.fisso[n++] = c;
    };
    for (const Riga& riga : righe) {
        aggiungi(riga.etichetta);
        if (riga.campo) {
            m.campi[k] = *riga.campo;
            m.posizioni[k++] = n;
        }
        aggiungi(riga.unità);
        aggiungi("\r\n");
    }
    return m;
}();

// A field text is short: up to 16 characters it is copied as two overlapping moves of fixed size.
char* copiaTesto(char* in, std::string_view testo) {
    const std::size_t n = testo.size();
    const char* da = testo.data();
    if (n > 16)
        return std::copy_n(da, n, in);
    if (n >= 8) {
        std::copy_n(da, 8, in);
        std::copy_n(da + n - 8, 8, in + n - 8);
    } else if (n >= 4) {
        std::copy_n(da, 4, in);
        std::copy_n(da + n - 4, 4, in + n - 4);
    } else if (n > 0) {
        in[0] = da[0];
        in[n / 2] = da[n / 2];
        in[n - 1] = da[n - 1];
    }
    return in + n;
}

} // namespace

void componiRelazione(const Campi& campi, std::string& relazione) {
    std::array<std::string_view, campiMostrati> testi;
    std::size_t lunghezza = lunghezzaFissa;
    for (std::size_t k = 0; k < campiMostrati; ++k)
        lunghezza += (testi[k] = campi.testo(modello.campi[k])).size();
    relazione.resize(lunghezza);
    char* in = relazione.data();
    const char* const fisso = modello.fisso.data();
    std::size_t da = 0;
    for (std::size_t k = 0; k < campiMostrati; ++k) {
        in = std::copy(fisso + da, fisso + modello.posizioni[k], in);
        in = copiaTesto(in, testi[k]);
        da = modello.posizioni[k];
    }
    std::copy(fisso + da, fisso + lunghezzaFissa, in);
}

std::string componiRelazione(const Campi& campi) {
    std::string relazione;
    componiRelazione(campi, relazione);
    return relazione;
}

} // namespace korva
