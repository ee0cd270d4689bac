#!/usr/bin/env bash
# The instructions each start-up program runs, from its start to its exit, counted by valgrind's
# callgrind under the same Xvfb as bench/startup.sh (bench/startup_common.sh): unlike times they
# repeat run after run, to within a few tenths of a per cent, so they measure a change to the
# start-up on a busy machine. With a folder as argument, each program's profile is kept there for
# callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/startup_common.sh valgrind
profili=${1:-$lavoro}
mkdir -p "$profili"

# A program that starts another process (the D-Bus session bus's autolaunch, when no bus is
# running) makes a second profile: the count is that of the program's own process.
printf '%-24s %14s %7s\n' "" "instructions" "ratio"
for i in "${!programmi[@]}"; do
    nome=$(basename "${programmi[i]}")
    conteggio[i]=$(valgrind --tool=callgrind --callgrind-out-file="$profili/$nome.%p" \
        "${programmi[i]}" 2>&1 >/dev/null |
        awk 'NR == 1 { split($1, a, "=="); pid = a[2] } $1 == "==" pid "==" && $2 == "Collected" { print $4 }')
    awk -v n="${nomi[i]}" -v c="${conteggio[i]}" -v ck="${conteggio[0]}" 'BEGIN {
        printf "%-24s %12.1f M %7.2f\n", n, c / 1e6, ck / c }'
done
