#include "calc/sizing.h"

#include "calc/numbers.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <span>

namespace korva {
namespace {

// The step's value that may fall out of range, and the inputs it comes from.
struct Valore {
    Valore() = default;
    Valore(std::string_view n, std::initializer_list<Campo> o)
        : nome(n)
        , quante(o.size()) {
        assert(o.size() <= origini.size());
        std::copy(o.begin(), o.end(), origini.begin());
    }
    std::string_view nome;
    std::array<Campo, 7> origini{};
    std::size_t quante = 0;
};

// Thrown inside one run only, to leave the steps at the first broken limit; dimensiona() turns it
// into its returned value.
struct Interruzione {
    Guasto guasto;
};

// Below this magnitude a double rounds to a finite single (ties at it round up to infinity).
constexpr double limiteSingola = 0x1.ffffffp127;

class Esecuzione {
public:
    Esecuzione(Campi& campi, Stato& stato, char separatore)
        : campi_(campi)
        , stato_(stato)
        , separatore_(separatore) {}

    void passo(int numero, Valore valore) {
        passo_ = numero;
        valore_ = valore;
    }

    float leggiCampo(Campo c) const {
        std::string testo = campi_.testo(c);
        const Letto letto = daTesto(testo, separatore_);
        if (!letto.difetto)
            return letto.valore;
        throw Interruzione{{passo_, *letto.difetto, c, std::move(testo), {}, {}}};
    }

    // A field the step divides by.
    float divisore(Campo c) const {
        const float valore = leggiCampo(c);
        if (valore == 0)
            throw Interruzione{{passo_, Difetto::divisorezero, c, campi_.testo(c), {}, {}}};
        return valore;
    }

    // Every operation's result passes here: a single-precision one must be finite, a
    // double-precision one must round to a finite single.
    float s(float x) const {
        if (!std::isfinite(x))
            fuori();
        return x;
    }
    double d(double x) const {
        if (!(std::fabs(x) < limiteSingola))
            fuori();
        return x;
    }
    float singola(double x) const { return static_cast<float>(d(x)); }

    void scrivi(Campo c, float x) const { campi_.scrivi(c, inTesto(x, separatore_)); }
    void scriviGiuoco(Campo c, double x) const { campi_.scrivi(c, inTestoGiuoco(x, separatore_)); }
    void scriviTesto(Campo c, const std::string& t) const { campi_.scrivi(c, t); }

    Stato& stato() const { return stato_; }

private:
    [[noreturn]] void fuori() const {
        std::vector<Campo> origini;
        for (const Campo c : std::span(valore_.origini).first(valore_.quante))
            if (c != Campo::attrito || stato_.direzione == 0)
                origini.push_back(c);
        throw Interruzione{{passo_, Difetto::risultatofuori, origini.front(),
                            campi_.testo(origini.front()), valore_.nome, std::move(origini)}};
    }

    Campi& campi_;
    Stato& stato_;
    char separatore_;
    int passo_ = 0;
    Valore valore_{};
};

// The step that writes each result field, in the order of the result fields.
constexpr auto passiDeiRisultati = std::to_array<std::pair<Campo, int>>({
    {Campo::velocitàmot, 2},
    {Campo::coppianommot, 4},
    {Campo::coppiamaxmot, 6},
    {Campo::inerziamot, 8},
    {Campo::copbilanc, 9},
    {Campo::rappinerzie, 10},
    {Campo::taccmax, 11},
    {Campo::corsaacc, 12},
    {Campo::gpig, 13},
    {Campo::tempotot, 14},
});
static_assert(
    [] {
        constexpr auto primo = static_cast<std::size_t>(Campo::velocitàmot);
        if (primo + passiDeiRisultati.size() != numeroCampi)
            return false;
        for (std::size_t k = 0; k < passiDeiRisultati.size(); ++k)
            if (passiDeiRisultati[k].first != static_cast<Campo>(primo + k) ||
                (k > 0 && passiDeiRisultati[k].second <= passiDeiRisultati[k - 1].second))
                return false;
        return true;
    }(),
    "every result field once, in the order of Campo and of the steps");

using enum Campo;

// Torque at the motor shaft from a force on the pinion: force times the pinion's radius
// (d / 2000, in m) over the ratio, raised by dividing by the efficiency. Steps 4, 6 and 9.
float coppia(const Esecuzione& e, double forza) {
    const float d = e.leggiCampo(dpignone);
    const float i = e.divisore(rapprid);
    const float cAlPignone = e.singola(e.d(e.d(forza * d) / e.s(2000 * i)));
    return e.s(cAlPignone / e.divisore(rendimento));
}

Completato passi(Esecuzione& e) {
    Stato& stato = e.stato();

    e.passo(1, {});
    stato.attritoeff = stato.direzione == 0 ? e.leggiCampo(attrito) : 1.0f;
    const float mu = stato.attritoeff;

    // The load speed in mm/min over the pinion's circumference gives the pinion's RPM; times the
    // ratio, the motor's.
    e.passo(2, {"Velocità rotazione", {velocità, rapprid, dpignone}});
    {
        const float v = e.leggiCampo(velocità);
        const float i = e.leggiCampo(rapprid);
        const float d = e.divisore(dpignone);
        const float giri = e.s(e.s(1000 * v) * i);
        const double circonferenza = e.d(3.1415 * d);
        e.scrivi(velocitàmot, e.singola(e.d(giri / circonferenza)));
    }

    // Nominal force: external force, friction or weight, and the force to accelerate at the
    // interpolation acceleration.
    e.passo(3, {"forza nominale", {forzaest, massa, attrito, accint}});
    double forzanom = 0;
    {
        const float fe = e.leggiCampo(forzaest);
        const float m = e.leggiCampo(massa);
        const float aint = e.leggiCampo(accint);
        forzanom = e.d(e.d(fe + e.d(e.d(m * 9.81) * mu)) + e.s(m * aint));
    }

    e.passo(4,
            {"Coppia nominale", {forzaest, massa, attrito, accint, dpignone, rapprid, rendimento}});
    e.scrivi(coppianommot, coppia(e, forzanom));

    // Maximum force: friction or weight, and the force to accelerate at the maximum acceleration.
    e.passo(5, {"forza massima", {massa, attrito, accmassima}});
    double forzamax = 0;
    {
        const float m = e.leggiCampo(massa);
        const float amax = e.leggiCampo(accmassima);
        forzamax = e.d(e.d(e.d(m * 9.81) * mu) + e.s(m * amax));
    }

    e.passo(6, {"Coppia massima", {massa, attrito, accmassima, dpignone, rapprid, rendimento}});
    e.scrivi(coppiamaxmot, coppia(e, forzamax));

    // The load's inertia at the motor shaft: mass times the square of the pinion's radius in m,
    // over the square of the ratio.
    e.passo(7, {"inerzia del carico al motore", {massa, dpignone, rapprid}});
    float inerziacar = 0;
    {
        const float m = e.leggiCampo(massa);
        const float d = e.leggiCampo(dpignone);
        const float i = e.leggiCampo(rapprid);
        inerziacar = e.singola(e.d(e.s(e.s(m * d) * d) / e.d(e.d(4000000.0 * i) * i)));
    }

    // The rotor must have at least a quarter of the inertia on the load side.
    e.passo(8, {"Momento d'inerzia rotore minimo", {inerziarid, massa, dpignone, rapprid}});
    e.scrivi(inerziamot, e.s(e.s(e.leggiCampo(inerziarid) + inerziacar) / 4));

    // The torque that holds the weight, only where the full weight acts: lifting, or a friction
    // coefficient of exactly 1.
    e.passo(9, {"Coppia bilanc. massa", {massa, dpignone, rapprid, rendimento}});
    if (mu == 1)
        e.scrivi(copbilanc, coppia(e, e.d(e.leggiCampo(massa) * 9.81)));
    else
        e.scriviTesto(copbilanc, "0");

    e.passo(10, {});
    e.scriviTesto(rappinerzie, "4");

    e.passo(11, {"Tempo acc max", {velocità, accmassima}});
    {
        const float v = e.leggiCampo(velocità);
        const float amax = e.divisore(accmassima);
        e.scrivi(taccmax, e.s(v / e.s(amax * 60)));
    }

    // Half the acceleration times the square of the time shown in taccmax.
    e.passo(12, {"Corsa di acc max", {accmassima, velocità}});
    {
        const float amax = e.leggiCampo(accmassima);
        const float t = e.leggiCampo(taccmax);
        e.scrivi(corsaacc, e.singola(e.d(e.d(e.d(0.5 * amax) * t) * t)));
    }

    // The backlash angle in arc minutes, turned into radians, times the pinion's radius in mm.
    e.passo(13, {"Giuoco tang. pignone", {giuocorid, dpignone}});
    {
        const float g = e.leggiCampo(giuocorid);
        const float d = e.leggiCampo(dpignone);
        e.scriviGiuoco(gpig, e.d(e.d(e.d(g * 3.141592) * d) / (60 * 360)));
    }

    // The stroke less the acceleration and deceleration distances is run at the maximum speed;
    // the acceleration time is added twice.
    e.passo(14, {"Tempo per una corsa", {corsa, accmassima, velocità}});
    {
        const float l = e.leggiCampo(corsa);
        const float s = e.leggiCampo(corsaacc);
        const float v = e.divisore(velocità);
        const float t = e.leggiCampo(taccmax);
        e.scrivi(tempotot, e.s(e.s(e.s(e.s(l - e.s(2 * s)) * 60) / v) + e.s(2 * t)));
    }
    return {};
}

} // namespace

int passoDelRisultato(Campo risultato) {
    for (const auto& [campo, passo] : passiDeiRisultati)
        if (campo == risultato)
            return passo;
    return 0;
}

Esito dimensiona(Campi& campi, Stato& stato, char separatore) {
    Esecuzione e(campi, stato, separatore);
    try {
        passi(e);

        // The reducer check, on the maximum torque as its field shows it.
        e.passo(15, {"coppia richiesta al riduttore",
                     {massa, attrito, accmassima, dpignone, rapprid, rendimento}});
        const float i = e.leggiCampo(rapprid);
        if (i == 1)
            return Completato{};
        const float coppiarichiesta = e.s(e.leggiCampo(coppiamaxmot) * i);
        if (coppiarichiesta > e.leggiCampo(cmaxrid))
            return Avviso{coppiarichiesta};
        return Completato{};
    } catch (Interruzione& interruzione) {
        for (const auto& [campo, passo] : passiDeiRisultati)
            if (passo >= interruzione.guasto.passo)
                campi.scrivi(campo, "");
        return std::move(interruzione.guasto);
    }
}

std::string testoAvviso(const Avviso& avviso, char separatore) {
    return "La coppia massima del riduttore è minore di quella richiesta !\r"
           "Coppia massima richiesta al riduttore " +
           inTesto(avviso.coppiarichiesta, separatore) + " Nm";
}

namespace {

// A caption as a sentence quotes it: inner runs of blanks folded, trailing blanks dropped.
std::string citaDidascalia(std::string_view didascalia) {
    std::string t;
    for (const char c : didascalia)
        if (c != ' ' || (!t.empty() && t.back() != ' '))
            t += c;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return "«" + t + "»";
}

std::string elenco(const std::vector<Campo>& origini) {
    std::string t;
    for (std::size_t k = 0; k < origini.size(); ++k) {
        if (k > 0)
            t += k + 1 == origini.size() ? " e " : ", ";
        t += citaDidascalia(definizione(origini[k]).didascalia);
    }
    return t;
}

} // namespace

std::string testoGuasto(const Guasto& g, char separatore) {
    const std::string campo = "Il campo " + citaDidascalia(definizione(g.campo).didascalia);
    const std::string contiene = campo + " contiene «" + g.testo + "»";
    const std::string limite = inTesto(FLT_MAX, separatore);
    switch (g.difetto) {
    case Difetto::vuoto:
        return campo + " è vuoto. Scrivere un numero.";
    case Difetto::nonnumero:
        return contiene + ", che non è un numero. Usare " +
               (separatore == ',' ? "la virgola" : "il punto") + " come separatore decimale.";
    case Difetto::fuoriintervallo:
        return contiene + ", un numero troppo grande: in valore assoluto il massimo è " + limite +
               ". Scrivere un numero più piccolo.";
    case Difetto::divisorezero:
        return contiene + ", ma il calcolo divide per questo valore. Scrivere un valore diverso "
                          "da zero.";
    case Difetto::risultatofuori:
        break;
    }
    return "Il valore " + citaDidascalia(g.risultato) +
           " esce dall'intervallo dei numeri ammessi (in valore assoluto al massimo " + limite +
           "). Controllare " + (g.origini.size() == 1 ? "il campo " : "i campi ") +
           elenco(g.origini) + ".";
}

} // namespace korva
