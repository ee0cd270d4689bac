// Checks the display form and the backlash form against every single-precision bit pattern, on
// all cores. For each finite value x:
// - the display form of x reads back as the single nearest to the number it shows (strtof on the
//   text, with the decimal point, is the reference), and showing that single gives the same text;
// - the backlash form of x reads back as the single nearest to the number it shows, and below 1024
//   in magnitude, where singles lie closer together than 0.0001, showing that single again in the
//   backlash form gives the same text.
//
//   korva_number_check [--every=N] [--separator=,|.]
// --every=N checks every Nth pattern only (0, N, 2N, ...). Exit status 0 when every check holds.
#include "calc/numbers.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using korva::daTesto;

constexpr std::uint64_t patterns = std::uint64_t{1} << 32;
constexpr std::uint64_t chunk = std::uint64_t{1} << 16;

struct Counts {
    std::uint64_t checked = 0;
    std::uint64_t finite = 0;
    std::uint64_t failures = 0;
};

std::mutex printing;
int printed = 0;

// The first failures are printed; the rest are only counted.
void report(std::uint32_t bits, std::string_view what, const std::string& text) {
    const std::lock_guard lock(printing);
    if (++printed > 20)
        return;
    std::fprintf(stderr, "0x%08x (%.9g): %.*s \"%s\"\n", bits,
                 static_cast<double>(std::bit_cast<float>(bits)), static_cast<int>(what.size()),
                 what.data(), text.c_str());
}

// The single nearest to the number the text shows, through the C library.
float reference(std::string text, char separator) {
    std::replace(text.begin(), text.end(), separator, '.');
    return std::strtof(text.c_str(), nullptr);
}

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Reads text back; false, after reporting, when it fails or is not the reference.
bool readsBack(std::uint32_t bits, const std::string& text, char separator, float& value) {
    const korva::Letto read = daTesto(text, separator);
    if (read.difetto || !sameBits(read.valore, reference(text, separator))) {
        report(bits, "does not read back as the nearest single", text);
        return false;
    }
    value = read.valore;
    return true;
}

bool check(std::uint32_t bits, char separator) {
    const float x = std::bit_cast<float>(bits);
    bool good = true;

    const std::string shown = korva::inTesto(x, separator);
    float back = 0;
    if (!readsBack(bits, shown, separator, back))
        good = false;
    else if (korva::inTesto(back, separator) != shown) {
        report(bits, "display form shows another text again", shown);
        good = false;
    }

    const std::string backlash = korva::inTestoGiuoco(x, separator);
    if (!readsBack(bits, backlash, separator, back))
        good = false;
    else if (std::fabs(x) < 1024 && korva::inTestoGiuoco(back, separator) != backlash) {
        report(bits, "backlash form shows another text again", backlash);
        good = false;
    }
    return good;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t every = 1;
    char separator = ',';
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg.starts_with("--every=") && std::atoll(argv[k] + 8) > 0)
            every = static_cast<std::uint64_t>(std::atoll(argv[k] + 8));
        else if (arg == "--separator=," || arg == "--separator=.")
            separator = arg.back();
        else {
            std::fprintf(stderr, "usage: %s [--every=N] [--separator=,|.]\n", argv[0]);
            return 2;
        }
    }

    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t samples = (patterns + every - 1) / every;
    std::atomic<std::uint64_t> next{0};
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<Counts> counts(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            Counts& c = counts[t];
            for (std::uint64_t from; (from = next.fetch_add(chunk)) < samples;)
                for (std::uint64_t j = from; j < std::min(from + chunk, samples); ++j) {
                    const auto bits = static_cast<std::uint32_t>(j * every);
                    ++c.checked;
                    if (!std::isfinite(std::bit_cast<float>(bits)))
                        continue;
                    ++c.finite;
                    if (!check(bits, separator))
                        ++c.failures;
                }
        });
    for (std::thread& w : workers)
        w.join();

    Counts total;
    for (const Counts& c : counts) {
        total.checked += c.checked;
        total.finite += c.finite;
        total.failures += c.failures;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    std::printf("%llu patterns (every %llu), %llu finite, %llu failing, separator '%c', "
                "%u threads, %.1f s\n",
                static_cast<unsigned long long>(total.checked),
                static_cast<unsigned long long>(every),
                static_cast<unsigned long long>(total.finite),
                static_cast<unsigned long long>(total.failures), separator, threads, wall.count());
    return total.failures == 0 ? 0 : 1;
}
