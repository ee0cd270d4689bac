#!/usr/bin/env bash
# console.sh PROGRAM...: korva-cli.exe writing to a console, as in cmd. Wine gives a program
# started on a terminal a console of its own, code page 850, which shows on the terminal what the
# program hands it; script(1) gives it the terminal. "velocità" and the quotes of the failure
# message must show as such: UTF-8 bytes written to that console would show "velocit├á".
set -euo pipefail
schermo=$(mktemp)
trap 'rm -f "$schermo"' EXIT
stato=0
script -qec "$(printf '%q ' "$@") velocità=61 cmaxrid=abc" "$schermo" >/dev/null || stato=$?
[ "$stato" -eq 1 ] || { echo "exit status $stato, not 1" >&2; exit 1; }
grep -q "velocitàmot=4045,307" "$schermo"
grep -q "Il campo «Coppia max in uscita» contiene «abc»" "$schermo"
