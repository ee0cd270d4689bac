#!/usr/bin/env bash
# Start-up of KORVA under Xvfb against the smallest Qt Widgets programs: the whole process, from
# its start to its window shown on the screen, timed by hyperfine (100 runs of each), and its peak
# memory (maximum resident set) by GNU time (20 runs of each). All programs come from the same
# build and leave at their window's first expose. Extra arguments go to hyperfine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages hyperfine time xvfb

scripts/build >/dev/null

# KORVA, the yardstick (one empty window), and one window with one line of text, which shows how
# much of the difference the first text on the screen makes (the font database, a font, glyphs).
programmi=(build/bench/korva_bench_startup build/bench/korva_bench_startup_empty
           build/bench/korva_bench_startup_label)
nomi=("KORVA main window" "empty Qt Widgets window" "one line of text")

# Xvfb picks a free display itself and writes its number once it accepts connections.
lavoro=$(mktemp -d)
mkfifo "$lavoro/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$lavoro/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$lavoro"' EXIT
read -r numero <"$lavoro/display"
export DISPLAY=":$numero" QT_QPA_PLATFORM=xcb
echo "Xvfb su $DISPLAY"

# Rounds of hyperfine runs, the programs in turns and in a rotating order, so that a change in the
# machine's load falls on all of them; each round also reads their peak memories with GNU time.
for giro in 0 1 2 3 4; do
    ordine=("${programmi[@]:giro%3}" "${programmi[@]:0:giro%3}")
    hyperfine -N --warmup 3 --runs 20 --style none --export-json "$lavoro/tempi_$giro.json" "$@" \
        "${ordine[@]}"
    for programma in "${ordine[@]}"; do
        for _ in 1 2 3 4; do
            echo "$programma $(/usr/bin/time -f %M "$programma" 2>&1 >/dev/null | tail -n 1)"
        done
    done >>"$lavoro/memoria"
done

# Every run's time from hyperfine's JSON, as "program seconds" lines.
awk '/"command":/ { gsub(/[",]/, "", $2); programma = $2 }
     /"times":/ { nei = 1; next }
     nei && /]/ { nei = 0 }
     nei { gsub(/,/, "", $1); print programma, $1 }' "$lavoro"/tempi_*.json >"$lavoro/tempi"

mediana() { # the median of the second column of the lines of program $1 in file $2
    awk -v p="$1" '$1 == p { print $2 }' "$2" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf '%d runs of each program (peak memory: %d), medians; ratio: KORVA to the program\n' \
    "$(awk -v p="${programmi[0]}" '$1 == p' "$lavoro/tempi" | wc -l)" \
    "$(awk -v p="${programmi[0]}" '$1 == p' "$lavoro/memoria" | wc -l)"
printf '%-24s %10s %7s %14s %7s\n' "" "start-up" "ratio" "peak memory" "ratio"
for i in "${!programmi[@]}"; do
    t[i]=$(mediana "${programmi[i]}" "$lavoro/tempi")
    m[i]=$(mediana "${programmi[i]}" "$lavoro/memoria")
    awk -v n="${nomi[i]}" -v t="${t[i]}" -v m="${m[i]}" -v tk="${t[0]}" -v mk="${m[0]}" 'BEGIN {
        printf "%-24s %7.1f ms %7.2f %10d KiB %7.2f\n", n, t * 1000, tk / t, m, mk / m }'
done
