#!/usr/bin/env bash
# Start-up of KORVA under Xvfb against the smallest Qt Widgets program: the whole process, from
# its start to its window shown on the screen, timed by hyperfine, and its peak memory (maximum
# resident set) by GNU time, over several runs. Both programs come from the same build and leave
# at their window's first expose. Extra arguments go to hyperfine (e.g. --runs 100).
set -euo pipefail
cd "$(dirname "$0")/.."

mancanti=()
command -v hyperfine >/dev/null || mancanti+=(hyperfine)
[ -x /usr/bin/time ] || mancanti+=(time)
command -v Xvfb >/dev/null || mancanti+=(xvfb)
if ((${#mancanti[@]})); then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${mancanti[@]}"
fi

scripts/build >/dev/null
korva=build/bench/korva_bench_startup
vuota=build/bench/korva_bench_startup_empty

# Xvfb picks a free display itself and writes its number once it accepts connections.
lavoro=$(mktemp -d)
mkfifo "$lavoro/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$lavoro/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$lavoro"' EXIT
read -r numero <"$lavoro/display"
export DISPLAY=":$numero" QT_QPA_PLATFORM=xcb
echo "Xvfb su $DISPLAY"

hyperfine --warmup 5 --runs 50 -N --export-csv "$lavoro/tempi.csv" "$@" "$korva" "$vuota"

# The median of the maximum resident set, in KiB, over 20 runs.
memoria() {
    for _ in $(seq 20); do /usr/bin/time -f %M "$1" 2>&1 >/dev/null | tail -n 1; done |
        sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
mem_korva=$(memoria "$korva")
mem_vuota=$(memoria "$vuota")

# hyperfine's CSV: command,mean,stddev,median,... in seconds, one row per command in order.
awk -F, -v mk="$mem_korva" -v mv="$mem_vuota" '
    NR == 2 { tk = $4 } NR == 3 { tv = $4 }
    END {
        printf "\n%-28s %12s %14s\n", "", "median time", "peak memory"
        printf "%-28s %9.1f ms %10d KiB\n", "KORVA", tk * 1000, mk
        printf "%-28s %9.1f ms %10d KiB\n", "empty Qt Widgets window", tv * 1000, mv
        printf "%-28s %12.2f %14.2f\n", "ratio", tk / tv, mk / mv
    }' "$lavoro/tempi.csv"
