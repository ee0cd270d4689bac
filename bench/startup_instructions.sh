#!/usr/bin/env bash
# The instructions each start-up program runs, from its start to its exit, counted by valgrind's
# callgrind under the same Xvfb as bench/startup.sh (bench/startup_common.sh), to the first
# painted frame and to the exit: unlike times they repeat run after run, to within a few tenths of
# a per cent, so they measure a change to the start-up on a busy machine. With a folder as
# argument, each program's profiles are kept there for callgrind_annotate.
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/startup_common.sh valgrind
profili=${1:-$lavoro}
mkdir -p "$profili"

# Each count is that of the program's own process (when no D-Bus session bus runs, the bus's
# autolaunch forks a child, which makes a second profile); the profile is cut where the first
# painted frame is done (bench/first_expose.h), so the first part counts the instructions to it.
printf '%-24s %20s %7s %20s %7s\n' "" "to the first frame" "ratio" "whole process" "ratio"
for i in "${!programmi[@]}"; do
    nome=$(basename "${programmi[i]}")
    read -r pid tutto[i] < <(valgrind --tool=callgrind --callgrind-out-file="$profili/$nome.%p" \
        --dump-before='korva::bench::PrimoExpose::fine*' "${programmi[i]}" 2>&1 >/dev/null |
        awk 'NR == 1 { split($1, a, "=="); pid = a[2] }
             $1 == "==" pid "==" && $2 == "Collected" { print pid, $4 }')
    primo[i]=$(awk '$1 == "summary:" { print $2 }' "$profili/$nome.$pid.1")
    awk -v n="${nomi[i]}" -v p="${primo[i]}" -v t="${tutto[i]}" -v pk="${primo[0]}" \
        -v tk="${tutto[0]}" 'BEGIN {
        printf "%-24s %18.1f M %7.2f %18.1f M %7.2f\n", n, p / 1e6, pk / p, t / 1e6, tk / t }'
done
