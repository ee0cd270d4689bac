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

} // namespace

Letto leggi(std::string_view testo, char separatore) {
    std::size_t inizio = 0, fine = testo.size();
    while (inizio < fine && spazio(testo[inizio]))
        ++inizio;
    while (fine > inizio && spazio(testo[fine - 1]))
        --fine;
    if (inizio == fine)
        return {Lettura::vuoto, 0};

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
        return {Lettura::nonnumero, 0};

    bool esponenteNegativo = false;
    std::string_view esponente;
    if (p < t.size() && (t[p] == 'E' || t[p] == 'e')) {
        ++p;
        if (p < t.size() && (t[p] == '+' || t[p] == '-'))
            esponenteNegativo = t[p++] == '-';
        esponente = cifre();
        if (esponente.empty())
            return {Lettura::nonnumero, 0};
    }
    if (p != t.size())
        return {Lettura::nonnumero, 0};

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
        return {Lettura::riuscita, valore};

    // Out of range: a number below the smallest subnormal reads as a signed zero.
    long long e = 0;
    for (const char c : esponente)
        e = std::min(e * 10 + (c - '0'), 1'000'000'000LL);
    if (esponenteGuida(intero, frazione, esponenteNegativo ? -e : e) < 0)
        return {Lettura::riuscita, negativo ? -0.0f : 0.0f};
    return {Lettura::fuoriintervallo, 0};
}

std::string mostra(float valore, char separatore) {
    assert(std::isfinite(valore));
    if (valore == 0)
        return "0";

    // "-d.dddddde±xx": seven significant digits, correctly rounded from the exact value.
    char testo[32];
    const auto fine =
        std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::scientific, 6).ptr;
    const std::string_view s(testo, static_cast<std::size_t>(fine - testo));
    const bool negativo = s[0] == '-';
    const std::size_t primo = negativo ? 1 : 0;
    std::string cifre = std::string(1, s[primo]) + std::string(s.substr(primo + 2, 6));
    const std::size_t posE = s.find('e');
    int esponente = 0;
    std::from_chars(s.data() + posE + 1 + (s[posE + 1] == '+'), s.data() + s.size(), esponente);
    cifre.erase(cifre.find_last_not_of('0') + 1);

    std::string uscita = negativo ? "-" : "";
    if (esponente >= -4 && esponente <= 6) {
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

std::string mostraGiuoco(double valore, char separatore) {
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
