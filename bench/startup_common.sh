# Sourced by the start-up measurements (bench/startup.sh, bench/startup_instructions.sh), run from
# the top folder. The programs, all from the same build and each leaving at its window's first
# expose: KORVA; the yardstick (one empty window); one window with one line of text, which shows
# what the first text on the screen costs (the font database, a font, glyphs); and the floor of
# what KORVA shows: its 79 elements as 53 labels and 26 line edits in one plain window, one face,
# no menu bar.
programmi=(build/bench/korva_bench_startup build/bench/korva_bench_startup_empty
           build/bench/korva_bench_startup_label build/bench/korva_bench_startup_floor)
nomi=("KORVA main window" "empty Qt Widgets window" "one line of text" "79 labels and fields")
# CONFRONTO: one more program measured beside them, such as korva_bench_startup of another build.
if [ -n "${CONFRONTO:-}" ]; then
    programmi+=("$CONFRONTO")
    nomi+=("CONFRONTO")
fi

scripts/install-packages "$@" xvfb xdotool
scripts/build >/dev/null

# An Xvfb of their own on a display it picks itself, with -noreset so that no program waits for
# the reset that the one before it leaves behind, and the pointer parked in a corner, away from
# every window. The work folder $lavoro and the server go at the script's exit.
lavoro=$(mktemp -d)
mkfifo "$lavoro/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$lavoro/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$lavoro"' EXIT
read -r numero <"$lavoro/display"
export DISPLAY=":$numero" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$lavoro"
xdotool mousemove 0 0
echo "Xvfb su $DISPLAY"
