#include "calc/numbers.h"

#include <cassert>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

static_assert(FLT_EVAL_METHOD == 0, "single-precision operations must round to single precision");

namespace korva {
namespace {

bool cifra(char c) {
    return c >= '0' && c <= '9';
}
bool spazio(char c) {
    return c == ' ' || c == '\t';
}

// The decimal exponent of the leading nonzero digit of intero.frazione × 10^esponente, used to tell
// an underflow from an overflow when std::from_chars reports either as out of range.
long long esponenteGuida(std::string_view intero, std::string_view frazione, long long esponente) {
    const std::string cifre = std::string(intero) + std::string(frazione);
    const auto primo = cifre.find_first_not_of('0');
    return static_cast<long long>(intero.size()) - 1 - static_cast<long long>(primo) + esponente;
}

// The significant digits of a nonzero value, without trailing zeros, and the decimal exponent of
// the first: seven digits correctly rounded from the exact value, or with tutte the fewest digits
// that read back as the value itself.
struct Cifre {
    bool negativo;
    std::string cifre;
    int esponente;
};

Cifre cifreDi(float valore, bool tutte) {
    char testo[32];
    const auto fine =
        tutte
            ? std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::scientific)
            : std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::scientific, 6);
    const std::string_view s(testo, static_cast<std::size_t>(fine.ptr - testo));
    const bool negativo = s[0] == '-';
    const std::size_t primo = negativo ? 1 : 0;
    const std::size_t posE = s.find('e');
    std::string cifre(1, s[primo]);
    if (posE > primo + 1)
        cifre += s.substr(primo + 2, posE - primo - 2);
    cifre.erase(cifre.find_last_not_of('0') + 1);
    int esponente = 0;
    std::from_chars(s.data() + posE + 1 + (s[posE + 1] == '+'), s.data() + s.size(), esponente);
    return {negativo, std::move(cifre), esponente};
}

// Whether the single nearest to 10^esponente shows as that power of ten. Next to 1E+28 and 1E-38
// singles lie farther apart than seven digits, and the nearest single shows as 9,999999E+27: a
// value rounded up to such a power is written with the fewest digits that read back as itself,
// so that the text shown reads back as a single that shows the same text.
bool potenzaStabile(int esponente) {
    const std::string testo = "1e" + std::to_string(esponente);
    float potenza = 0;
    if (std::from_chars(testo.data(), testo.data() + testo.size(), potenza).ec != std::errc())
        return true;
    const Cifre c = cifreDi(potenza, false);
    return c.cifre == "1" && c.esponente == esponente;
}

} // namespace

Letto daTesto(std::string_view testo, char separatore) {
    std::size_t inizio = 0, fine = testo.size();
    while (inizio < fine && spazio(testo[inizio]))
        ++inizio;
    while (fine > inizio && spazio(testo[fine - 1]))
        --fine;
    if (inizio == fine)
        return {Difetto::vuoto, 0};

    const std::string_view t = testo.substr(inizio, fine - inizio);
    std::size_t p = 0;
    const auto cifre = [&] {
        const std::size_t da = p;
        while (p < t.size() && cifra(t[p]))
            ++p;
        return t.substr(da, p - da);
    };
    const bool negativo = t[p] == '-';
    if (t[p] == '+' || t[p] == '-')
        ++p;
    const std::string_view intero = cifre();
    std::string_view frazione;
    if (p < t.size() && t[p] == separatore) {
        ++p;
        frazione = cifre();
    }
    if (intero.empty() && frazione.empty())
        return {Difetto::nonnumero, 0};

    bool esponenteNegativo = false;
    std::string_view esponente;
    if (p < t.size() && (t[p] == 'E' || t[p] == 'e')) {
        ++p;
        if (p < t.size() && (t[p] == '+' || t[p] == '-'))
            esponenteNegativo = t[p++] == '-';
        esponente = cifre();
        if (esponente.empty())
            return {Difetto::nonnumero, 0};
    }
    if (p != t.size())
        return {Difetto::nonnumero, 0};

    // Only the checked pieces reach std::from_chars, so it never sees "inf", "nan" or hex.
    std::string normale = negativo ? "-" : "";
    normale += intero.empty() ? std::string_view("0") : intero;
    if (!frazione.empty())
        (normale += '.') += frazione;
    if (!esponente.empty())
        ((normale += 'e') += esponenteNegativo ? "-" : "") += esponente;

    float valore = 0;
    const auto [fine_, errore] = std::from_chars(normale.data(), normale.data() + normale.size(),
                                                 valore, std::chars_format::general);
    assert(fine_ == normale.data() + normale.size());
    if (errore == std::errc())
        return {std::nullopt, valore};

    // Out of range: a number below the smallest subnormal reads as a signed zero.
    long long e = 0;
    for (const char c : esponente)
        e = std::min(e * 10 + (c - '0'), 1'000'000'000LL);
    if (esponenteGuida(intero, frazione, esponenteNegativo ? -e : e) < 0)
        return {std::nullopt, negativo ? -0.0f : 0.0f};
    return {Difetto::fuoriintervallo, 0};
}

std::string inTesto(float valore, char separatore) {
    assert(std::isfinite(valore));
    if (valore == 0)
        return "0";

    Cifre c = cifreDi(valore, false);
    const bool piano = c.esponente >= -4 && c.esponente <= 6;
    if (!piano && c.cifre == "1" && !potenzaStabile(c.esponente))
        c = cifreDi(valore, true);
    std::string& cifre = c.cifre;
    const int esponente = c.esponente;

    std::string uscita = c.negativo ? "-" : "";
    if (piano) {
        if (esponente < 0) {
            ((uscita += '0') += separatore) +=
                std::string(static_cast<std::size_t>(-esponente - 1), '0');
            uscita += cifre;
        } else {
            const auto interi = static_cast<std::size_t>(esponente) + 1;
            if (cifre.size() < interi)
                cifre.append(interi - cifre.size(), '0');
            uscita += cifre.substr(0, interi);
            if (cifre.size() > interi)
                (uscita += separatore) += cifre.substr(interi);
        }
        return uscita;
    }
    uscita += cifre[0];
    if (cifre.size() > 1)
        (uscita += separatore) += cifre.substr(1);
    uscita += esponente < 0 ? "E-" : "E+";
    const int assoluto = std::abs(esponente);
    if (assoluto < 10)
        uscita += '0';
    return uscita += std::to_string(assoluto);
}

std::string inTestoGiuoco(double valore, char separatore) {
    assert(std::isfinite(valore));
    char testo[400];
    const auto fine =
        std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::fixed, 4).ptr;
    std::string uscita(testo, fine);
    uscita.erase(uscita.find_last_not_of('0') + 1);
    if (uscita.back() == '.')
        uscita.pop_back();
    if (uscita == "-0")
        return "0";
    if (const auto punto = uscita.find('.'); punto != std::string::npos)
        uscita[punto] = separatore;
    return uscita;
}

} // namespace korva
