#!/usr/bin/env bash
# scripts/measure-start.sh measures the program; it gives up with a line
# saying why as soon as a program ends before its main view, and at its
# deadline when the view never shows, leaving no program behind.
#   tst_measurestart.sh <measure-start.sh> <prismora>
set -uo pipefail
script=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
expect() { # <what> <condition...>
  local what=$1
  shift
  if ! "$@"; then
    echo "FAIL: $what" >&2
    failed=1
  fi
}

# Runs the script on `program` with `deadline`; sets out, rc and took (s).
measure() { # <deadline> <program>
  local begin=$SECONDS
  out=$(MEASURE_DEADLINE=$1 "$script" "$2" 2>&1)
  rc=$?
  took=$((SECONDS - begin))
  echo "$out"
}

measure 120 "$program"
expect "the program is measured" test "$rc" -eq 0
expect "the time to the main view is given" grep -q "^start to main view: [0-9]* ms$" <<<"$out"
expect "the memory is given" grep -q "^resident memory after start: [0-9]* MB$" <<<"$out"

printf '#!/bin/sh\nexit 4\n' >"$work/exits"
printf '#!/bin/sh\necho $$ >"%s/silent.pid"\nexec sleep 600\n' "$work" >"$work/silent"
chmod +x "$work/exits" "$work/silent"

# A program that ends at once, far from the deadline: the run ends with it;
# one that never shows its view: the run ends at the deadline.
for row in "exits|100|ended with code 4 before its main view showed" "silent|3|did not show within 3 s"; do
  IFS='|' read -r name deadline said <<<"$row"
  measure "$deadline" "$work/$name"
  expect "$name: the run fails" test "$rc" -ne 0
  expect "$name: the cause is named" grep -q "$said" <<<"$out"
  expect "$name: the run ends when it should" test "$took" -lt 50
done
expect "the silent program was started" test -s "$work/silent.pid"
expect "no program is left" bash -c "! kill -0 \$(cat '$work/silent.pid') 2>/dev/null"

exit "$failed"
