// A sizing table of 100,000 rows through korva-cli --tabella, against the single computation it
// repeats (scegliMotore on in-memory fields, on the same rows' texts), in the same run.
#include "cli/cli.h"
#include "command/command.h"
#include "report/report.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using namespace korva;

constexpr int righe = 100'000;

// Row k of the table: a sweep of ratios and pinions over a few masses, every other row lifted.
struct Caso {
    std::string massa, rapprid, dpignone;
    bool sollevamento;
};

Caso caso(int k) {
    return {std::to_string(50 + 10 * (k % 46)), std::to_string(3 + k % 28),
            std::to_string(30 + 2 * (k % 26)) + ",5", k % 2 == 1};
}

// The table's file, written once and removed at exit.
struct FileTabella {
    FileTabella() {
        std::ofstream out(percorso, std::ios::binary);
        out << "titolo;massa;rapprid;dpignone;direzione;cmaxrid\r\n";
        for (int k = 0; k < righe; ++k) {
            const Caso c = caso(k);
            out << "Caso " << k << ';' << c.massa << ';' << c.rapprid << ';' << c.dpignone << ';'
                << (c.sollevamento ? "Sollevamento" : "Orizz.") << ";70\r\n";
        }
    }
    ~FileTabella() { std::filesystem::remove(percorso); }
    const std::filesystem::path percorso =
        std::filesystem::temp_directory_path() / ("korva-bench-" + std::to_string(getpid()));
};

const std::filesystem::path& tabella() {
    static const FileTabella file;
    return file.percorso;
}

void Tabella100000Righe(benchmark::State& state) {
    const std::vector<std::string> argomenti = {"--tabella=" + tabella().string(),
                                                "--separatore=,"};
    for (auto _ : state) {
        std::ofstream nulla("/dev/null", std::ios::binary);
        std::ostringstream err;
        benchmark::DoNotOptimize(cli::esegui(argomenti, ',', nulla, err));
    }
    state.counters["righe/s"] =
        benchmark::Counter(double(righe), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(Tabella100000Righe)->Unit(benchmark::kMillisecond);

void ScegliMotoreSuUnaRiga(benchmark::State& state) {
    int k = 0;
    for (auto _ : state) {
        const Caso c = caso(k++ % righe);
        CampiInMemoria campi(',');
        campi.scrivi(Campo::titolo, "Caso " + std::to_string(k));
        campi.scrivi(Campo::massa, c.massa);
        campi.scrivi(Campo::rapprid, c.rapprid);
        campi.scrivi(Campo::dpignone, c.dpignone);
        Stato stato;
        stato.direzione = c.sollevamento ? 1 : 0;
        benchmark::DoNotOptimize(scegliMotore(campi, stato, ',', [](const Avviso&) {}));
    }
    state.counters["righe/s"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ScegliMotoreSuUnaRiga);

} // namespace
