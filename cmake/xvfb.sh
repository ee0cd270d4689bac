#!/usr/bin/env bash
# xvfb.sh start|stop DISPLAY PIDFILE: starts Xvfb on :DISPLAY in the background and waits until
# it accepts clients, or stops the one started so.
set -euo pipefail
numero=$2
pidfile=$3
case $1 in
start)
    if [ -e "/tmp/.X11-unix/X$numero" ] || [ -e "/tmp/.X$numero-lock" ]; then
        echo "Il display :$numero è già in uso: configurare di nuovo (cmake --preset windows) per sceglierne un altro" >&2
        exit 1
    fi
    setsid Xvfb ":$numero" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    echo $! >"$pidfile"
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$numero" ] && exit 0
        kill -0 "$(cat "$pidfile")" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb non parte sul display :$numero" >&2
    exit 1
    ;;
stop)
    [ -f "$pidfile" ] || exit 0
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null || true
    # Until it has gone and freed the display for the next start.
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$pidfile"
    ;;
esac
