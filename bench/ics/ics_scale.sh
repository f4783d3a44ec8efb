#!/usr/bin/env bash
# agenda-cli import-ics on calendars of 2,500, 5,000 and 10,000 events as
# calendar programs write them (bench/ics/gen_calendar.py mixed: zones, places,
# date-time UNTILs, EXDATEs, BYSETPOS, lists of months, several days), and
# export-ics over 2025 of agenda files of 25,000, 50,000 and 100,000 lines
# (bench/write_agenda): the wall time, the peak RSS (/usr/bin/time), and both
# per thousand events or lines, which stay the same when they grow linearly.
#   bash bench/ics/ics_scale.sh [BUILD_DIR]   (default: build)
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
CLI=$BUILD/program/agenda-cli
HERE=$(cd "$(dirname "$0")" && pwd)
[ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
[ -x "$BUILD/bench/write_agenda" ] || { echo "no $BUILD/bench/write_agenda: build the benchmarks" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# run LABEL COUNT ARGS...: one line of the table.
run() {
  local label=$1 count=$2
  shift 2
  local rc=0
  TZ=Europe/Paris /usr/bin/time -f "%e %M" -o "$WORK/time" "$CLI" "$@" > "$WORK/out" 2> "$WORK/err" || rc=$?
  read -r secs kib < "$WORK/time"
  awk -v l="$label" -v n="$count" -v s="$secs" -v k="$kib" -v rc="$rc" -v lines="$(wc -l < "$WORK/out")" 'BEGIN {
    printf "%-24s %7d  exit %s  %7d lines out  %6.2f s  %6.3f s/1000  peak %6.1f MiB  %5.2f MiB/1000\n",
      l, n, rc, lines, s, s * 1000 / n, k / 1024, k / 1024 * 1000 / n }'
}

for events in 2500 5000 10000; do
  python3 "$HERE/gen_calendar.py" mixed "$events" "$WORK/mixed.ics"
  run "import-ics mixed" "$events" import-ics "$WORK/mixed.ics"
done
for lines in 25000 50000 100000; do
  "$BUILD/bench/write_agenda" "$lines" "$WORK/Agenda.txt"
  run "export-ics 2025" "$lines" export-ics --from 01012025 --to 31122025 "$WORK/Agenda.txt"
done
