#!/usr/bin/env bash
# drive_root.sh PREFIX FOLDER EXPECTED PROGRAM...: korva-cli.exe saving to the root of a drive
# that takes no new file, as the root of C: is for a standard Windows user. The drive R: of the
# Wine prefix PREFIX is FOLDER, made immutable: it refuses new entries even to root, which Wine
# gives as access denied. Where the report is already there, the save writes it in place
# (EXPECTED); where it is not, it fails and says what to do. Exit 77 where no folder can be made
# immutable.
set -euo pipefail
prefisso=$1 cartella=$2 atteso=$3
shift 3
rm -rf "$cartella" && mkdir -p "$cartella"
ln -sfn "$cartella" "$prefisso/dosdevices/r:"
trap 'chattr -i "$cartella" 2>/dev/null; rm -rf "$cartella" "$cartella.err" "$prefisso/dosdevices/r:"' EXIT

printf 'vecchia\r\n' >"$cartella/relazione.txt"
chattr +i "$cartella" 2>/dev/null || exit 77
"$@" --separatore=, '--salva=r:\relazione.txt'
cmp "$cartella/relazione.txt" "$atteso"
[ "$(ls -A "$cartella")" = relazione.txt ]

chattr -i "$cartella" && rm "$cartella/relazione.txt" && chattr +i "$cartella"
stato=0
"$@" --separatore=, '--salva=r:\relazione.txt' >/dev/null 2>"$cartella.err" || stato=$?
[ "$stato" -eq 1 ] || { echo "exit status $stato, not 1" >&2; exit 1; }
cat "$cartella.err"
grep -q "creare file nella cartella principale del disco R:" "$cartella.err"
grep -q "creare il file vuoto r:.relazione.txt" "$cartella.err"
