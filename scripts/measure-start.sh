#!/usr/bin/env bash
# Measures the built program on a virtual X server with no controllers: the
# time from its start until the main view is on screen, and its resident
# memory once it has settled. Needs Xvfb and xwininfo (scripts/dev.sh installs
# both).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
program="$top/build/app/prismora"
[ -x "$program" ] || { echo "build the program first: ./scripts/dev.sh test" >&2; exit 1; }

home=$(mktemp -d)
mkdir -m 700 "$home/run"
display=:$(( 500 + $$ % 400 ))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done

export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/.config" DISPLAY="$display"
export QT_LOGGING_RULES="prismora.*.debug=false;prismora.*.info=false"
unset QT_QPA_PLATFORM
cd "$(dirname "$program")"
start=$(date +%s%N)
./prismora 2>/dev/null &
pid=$!
until xwininfo -name Prismora 2>/dev/null | grep -q IsViewable; do sleep 0.005; done
shown=$(date +%s%N)
sleep 1
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
kill -TERM "$pid"
wait "$pid"
echo "start to main view: $(( (shown - start) / 1000000 )) ms"
echo "resident memory after start: $(( rss / 1024 )) MB"
