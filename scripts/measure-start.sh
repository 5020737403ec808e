#!/usr/bin/env bash
# Measures the built program on a virtual X server with no controllers: the
# time from its start until the main view is on screen, and its resident
# memory once it has settled. Needs Xvfb and xwininfo (scripts/dev.sh installs
# both).
#   ./scripts/measure-start.sh [program]
# The program is build/app/prismora unless named. The script gives up, ending
# the program and the server, when the program ends before its main view
# shows or after MEASURE_DEADLINE seconds (120 unless set).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath -e "${1:-$top/build/app/prismora}" 2>/dev/null) || program=
[ -x "$program" ] || { echo "build the program first: ./scripts/dev.sh test" >&2; exit 1; }
deadline=${MEASURE_DEADLINE:-120}
until_ns=$(( $(date +%s%N) + deadline * 1000000000 ))

home=$(mktemp -d)
mkdir -m 700 "$home/run"
xvfb=
pid=
cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "measure-start: $*" >&2; exit 1; }
in_time() { [ "$(date +%s%N)" -lt "$until_ns" ]; }

# The server picks a free display and writes its number once it listens. It
# never resets: one that starts afresh as its last client leaves refuses a
# program that comes at that moment.
mkfifo "$home/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$home/display" >/dev/null 2>&1 &
xvfb=$!
read -r -t "$deadline" number <"$home/display" || fail "Xvfb did not start"

export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/.config" DISPLAY=":$number"
export QT_LOGGING_RULES="prismora.*.debug=false;prismora.*.info=false"
unset QT_QPA_PLATFORM
# From its own folder, as a user starts it.
cd "$(dirname "$program")"
start=$(date +%s%N)
"$program" 2>/dev/null &
pid=$!

# Whether the program has ended; its exit code in `code` once it has. Bash
# reaps its children as they end, so a signal finds no process then.
ended() {
  kill -0 "$pid" 2>/dev/null && return 1
  code=0
  wait "$pid" || code=$?
  pid=
}

until timeout 10 xwininfo -name Prismora 2>/dev/null | grep -q IsViewable; do
  ! ended || fail "the program ended with code $code before its main view showed"
  in_time || fail "the main view did not show within $deadline s"
  sleep 0.005
done
shown=$(date +%s%N)
sleep 1
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null) || true
[ -n "$rss" ] || fail "the program ended within a second of showing its main view"
kill -TERM "$pid" 2>/dev/null || true
until ended; do
  in_time || fail "the program did not end within $deadline s of its start"
  sleep 0.05
done
[ "$code" -eq 0 ] || fail "the program ended with code $code"
echo "start to main view: $(( (shown - start) / 1000000 )) ms"
echo "resident memory after start: $(( rss / 1024 )) MB"
