// The compute command on the default texts, with in-memory fields, and its two conversions alone.
#include "calc/numbers.h"
#include "calc/sizing.h"
#include "report/report.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korva;

void CalcolaPredefiniti(benchmark::State& state) {
    for (auto _ : state) {
        CampiInMemoria campi(',');
        Stato stato;
        benchmark::DoNotOptimize(calcola(campi, stato, ','));
    }
}
BENCHMARK(CalcolaPredefiniti);

void ScegliMotoreConRelazione(benchmark::State& state) {
    for (auto _ : state) {
        CampiInMemoria campi(',');
        Stato stato;
        benchmark::DoNotOptimize(scegliMotore(campi, stato, ',', [](const Avviso&) {}));
        benchmark::DoNotOptimize(stato.relazione.data());
    }
}
BENCHMARK(ScegliMotoreConRelazione);

void Leggi(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(leggi("0,000035", ','));
}
BENCHMARK(Leggi);

void Mostra(benchmark::State& state) {
    float x = 3978.9909f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(mostra(x, ','));
    }
}
BENCHMARK(Mostra);

} // namespace
