// Writes tests/data/tabella_varia.csv: a sizing table of a few thousand rows of varied texts,
// the same on every run (a fixed seed, and only the generator's raw output used). Its results
// from the Linux korva-cli are tests/data/tabella_varia_risultati.csv, which korva-cli.exe must
// give byte for byte:
//
//     build/tools/korva-varied-table > tests/data/tabella_varia.csv
//     build/cli/korva-cli --separatore=, --tabella=tests/data/tabella_varia.csv >
//     tests/data/tabella_varia_risultati.csv
//
// Most cells are numbers over several decades around the field's default, in the plain and the
// exponent forms; some are empty (the default), some are the spellings at the edges of the
// reading conversion and of the single range.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

namespace {

struct Colonna {
    const char* nome;
    double predefinito;
};

constexpr Colonna colonne[] = {
    {"massa", 150},      {"forzaest", 10},  {"attrito", 0.05}, {"velocità", 60},
    {"accmassima", 2.5}, {"accint", 1},     {"corsa", 1.2},    {"rendimento", 0.8},
    {"rapprid", 10},     {"giuocorid", 12}, {"cmaxrid", 70},   {"inerziarid", 0.000035},
    {"dpignone", 48},
};

constexpr const char* bordi[] = {
    "abc",   "0",  "-0",        "1E+39",        "1e-46",        ",5",      "5,",
    " 7 ",   "+3", "1.5",       "3,402823E+38", "1,175494E-38", "inf",     "1 000",
    "2,5e0", "-1", "0,0000001", "9999999",      "1E+07",        "7,5E-05", "",
};

std::mt19937 caso(20240601);

unsigned tra(unsigned n) {
    return static_cast<unsigned>(caso() % n);
}

std::string numero(double predefinito) {
    // Up to seven significant digits, shifted by up to four decades either way.
    const unsigned cifre = 1 + tra(7);
    std::uint32_t mantissa = 1 + tra(9);
    for (unsigned k = 1; k < cifre; ++k)
        mantissa = mantissa * 10 + tra(10);
    int esponente = static_cast<int>(tra(9)) - 4 - static_cast<int>(cifre) + 1;
    for (double p = predefinito; p >= 10; p /= 10)
        ++esponente;
    for (double p = predefinito; p < 1; p *= 10)
        --esponente;
    std::string testo = tra(20) == 0 ? "-" : "";
    if (tra(5) == 0)
        return testo + std::to_string(mantissa) + "E" + std::to_string(esponente);
    std::string cifreTesto = std::to_string(mantissa);
    if (esponente >= 0)
        return testo + cifreTesto + std::string(static_cast<std::size_t>(esponente), '0');
    const auto decimali = static_cast<std::size_t>(-esponente);
    if (decimali >= cifreTesto.size())
        cifreTesto.insert(0, decimali - cifreTesto.size() + 1, '0');
    cifreTesto.insert(cifreTesto.size() - decimali, ",");
    return testo + cifreTesto;
}

void cella(const std::string& testo) {
    // A cell with the delimiter, a quote or a blank at either end is quoted.
    const bool virgolette = testo.find_first_of(";\"") != std::string::npos ||
                            (!testo.empty() && (testo.front() == ' ' || testo.back() == ' '));
    std::fputs(virgolette ? ("\"" + testo + "\"").c_str() : testo.c_str(), stdout);
}

} // namespace

int main() {
    std::fputs("direzione", stdout);
    for (const Colonna& c : colonne)
        std::printf(";%s", c.nome);
    std::fputs("\r\n", stdout);
    constexpr const char* direzioni[] = {"0", "1", "Orizz.", "Sollevamento", ""};
    for (int riga = 0; riga < 3000; ++riga) {
        cella(direzioni[tra(5)]);
        for (const Colonna& c : colonne) {
            std::fputc(';', stdout);
            const unsigned scelta = tra(100);
            cella(scelta < 6    ? std::string()
                  : scelta < 10 ? std::string(bordi[tra(sizeof bordi / sizeof *bordi)])
                                : numero(c.predefinito));
        }
        std::fputs("\r\n", stdout);
    }
}
