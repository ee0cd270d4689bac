#include "calc/numbers.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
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

// Appends pieces of text to a buffer the caller has made large enough.
class Scrittura {
public:
    explicit Scrittura(char* inizio)
        : inizio_(inizio)
        , fine_(inizio) {}
    Scrittura& operator<<(char c) {
        *fine_++ = c;
        return *this;
    }
    Scrittura& operator<<(std::string_view pezzo) {
        fine_ = std::copy(pezzo.begin(), pezzo.end(), fine_);
        return *this;
    }
    Scrittura& zeri(std::size_t quanti) {
        fine_ = std::fill_n(fine_, quanti, '0');
        return *this;
    }
    std::string_view testo() const { return {inizio_, static_cast<std::size_t>(fine_ - inizio_)}; }

private:
    char* inizio_;
    char* fine_;
};

// The significant digits of a nonzero value, without trailing zeros, and the decimal exponent of
// the first: seven digits correctly rounded from the exact value, or with tutte the fewest digits
// that read back as the value itself (nine at most).
struct Cifre {
    bool negativo;
    char testo[16];
    std::size_t quante;
    int esponente;
    std::string_view cifre() const { return {testo, quante}; }
};

Cifre cifreDi(float valore, bool tutte) {
    char s[32];
    const char* const fine =
        (tutte ? std::to_chars(s, s + sizeof s, valore, std::chars_format::scientific)
               : std::to_chars(s, s + sizeof s, valore, std::chars_format::scientific, 6))
            .ptr;
    Cifre c{s[0] == '-', {}, 0, 0};
    const char* p = s + (c.negativo ? 1 : 0);
    c.testo[c.quante++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            c.testo[c.quante++] = *p;
    while (c.testo[c.quante - 1] == '0')
        --c.quante;
    ++p;
    std::from_chars(p + (*p == '+'), fine, c.esponente);
    return c;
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
    return c.cifre() == "1" && c.esponente == esponente;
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

    // Only the checked pieces reach std::from_chars, so it never sees "inf", "nan" or hex. They
    // take at most two characters more than the text: on the stack unless the text is long.
    char breve[64];
    std::string lungo;
    char* const spazioNormale =
        t.size() + 2 <= sizeof breve ? breve : (lungo.resize(t.size() + 2), lungo.data());
    Scrittura normale(spazioNormale);
    if (negativo)
        normale << '-';
    normale << (intero.empty() ? std::string_view("0") : intero);
    if (!frazione.empty())
        normale << '.' << frazione;
    if (!esponente.empty()) {
        normale << 'e';
        if (esponenteNegativo)
            normale << '-';
        normale << esponente;
    }

    const std::string_view letto = normale.testo();
    float valore = 0;
    const auto [fine_, errore] = std::from_chars(letto.data(), letto.data() + letto.size(), valore,
                                                 std::chars_format::general);
    assert(fine_ == letto.data() + letto.size());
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
    if (!piano && c.cifre() == "1" && !potenzaStabile(c.esponente))
        c = cifreDi(valore, true);
    const std::string_view cifre = c.cifre();
    const int esponente = c.esponente;

    // At most a sign, nine digits, the separator, the zeros before the digits below one (three)
    // or after them up to the units (six), and an exponent of two digits with its sign.
    char testo[24];
    Scrittura uscita(testo);
    if (c.negativo)
        uscita << '-';
    if (piano && esponente < 0) {
        uscita << '0' << separatore;
        uscita.zeri(static_cast<std::size_t>(-esponente - 1)) << cifre;
    } else if (piano) {
        const auto interi = static_cast<std::size_t>(esponente) + 1;
        if (cifre.size() <= interi) {
            uscita << cifre;
            uscita.zeri(interi - cifre.size());
        } else {
            uscita << cifre.substr(0, interi) << separatore << cifre.substr(interi);
        }
    } else {
        uscita << cifre[0];
        if (cifre.size() > 1)
            uscita << separatore << cifre.substr(1);
        // Single-precision exponents have at most two digits.
        const int assoluto = std::abs(esponente);
        uscita << 'E' << (esponente < 0 ? '-' : '+') << static_cast<char>('0' + assoluto / 10)
               << static_cast<char>('0' + assoluto % 10);
    }
    return std::string(uscita.testo());
}

std::string inTestoGiuoco(double valore, char separatore) {
    assert(std::isfinite(valore));
    char testo[400];
    char* fine =
        std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::fixed, 4).ptr;
    // Four decimal places always come with the point: trailing zeros end there at the latest.
    while (fine[-1] == '0')
        --fine;
    if (fine[-1] == '.')
        --fine;
    const std::string_view uscita(testo, static_cast<std::size_t>(fine - testo));
    if (uscita == "-0")
        return "0";
    std::string risultato(uscita);
    if (const auto punto = risultato.find('.'); punto != std::string::npos)
        risultato[punto] = separatore;
    return risultato;
}

} // namespace korva
