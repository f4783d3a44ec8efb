#!/usr/bin/env bash
# agenda-cli import-ics and export-ics on inputs of 6, 30 and 60 MiB: the wall
# time, the time per MiB, the peak RSS (/usr/bin/time) and the peak RSS over
# the input's size.
#   bash bench/ics/ics_memory.sh [BUILD_DIR] [OTHER_AGENDA_CLI]   (default: build)
# Inputs: a calendar of one-day events (import-ics small), one of weekly series
# with an end and an alarm (import-ics weekly), and the benchmarks' generated
# agenda file (export-ics over 2025). Given a second agenda-cli (an older
# build, say), the script measures it too and checks that both write the same
# bytes (the DTSTAMP lines of the export, which hold the time of the run, left
# out of the comparison).
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
OTHER=${2:-}
CLI=$BUILD/program/agenda-cli
HERE=$(cd "$(dirname "$0")" && pwd)
[ -x "$CLI" ] || { echo "no $CLI: build first" >&2; exit 2; }
[ -x "$BUILD/bench/write_agenda" ] || { echo "no $BUILD/bench/write_agenda: build the benchmarks" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The generated agenda of about SIZE MiB.
agenda_of() {
  local size=$1 file=$2
  "$BUILD/bench/write_agenda" 10000 "$WORK/probe.txt"
  local lines=$(( size * 1024 * 1024 * 10000 / $(stat -c %s "$WORK/probe.txt") ))
  "$BUILD/bench/write_agenda" "$lines" "$file"
}

# run LABEL CLI OUTPUT ARGS...: one line of the table.
run() {
  local label=$1 cli=$2 out=$3 input=${*: -1}
  shift 3
  local rc=0
  /usr/bin/time -f "%e %M" -o "$WORK/time" "$cli" "$@" > "$out" 2> "$WORK/err" || rc=$?
  read -r secs kib < "$WORK/time"
  awk -v l="$label" -v b="$(stat -c %s "$input")" -v s="$secs" -v k="$kib" -v rc="$rc" 'BEGIN {
    mib = b / 1048576; peak = k / 1024
    printf "%-26s %6.1f MiB  exit %s  %7.2f s  %6.3f s/MiB  peak %7.1f MiB  %5.2f x input\n", l, mib, rc, s, s / mib, peak, peak / mib }'
}

same() {
  if cmp -s <(grep -av '^DTSTAMP:' "$1") <(grep -av '^DTSTAMP:' "$2"); then echo "  same output"; else echo "  OUTPUTS DIFFER: $1 $2"; fi
}

for size in 6 30 60; do
  python3 "$HERE/gen_calendar.py" small "$size" "$WORK/small.ics"
  python3 "$HERE/gen_calendar.py" weekly "$size" "$WORK/weekly.ics"
  agenda_of "$size" "$WORK/Agenda.txt"
  for kind in small weekly; do
    run "import-ics $kind" "$CLI" "$WORK/new.out" import-ics "$WORK/$kind.ics"
    if [ -n "$OTHER" ]; then
      run "  other agenda-cli" "$OTHER" "$WORK/old.out" import-ics "$WORK/$kind.ics"
      same "$WORK/new.out" "$WORK/old.out"
    fi
  done
  run "export-ics" "$CLI" "$WORK/new.out" export-ics --from 01012025 "$WORK/Agenda.txt"
  if [ -n "$OTHER" ]; then
    run "  other agenda-cli" "$OTHER" "$WORK/old.out" export-ics --from 01012025 "$WORK/Agenda.txt"
    same "$WORK/new.out" "$WORK/old.out"
  fi
done
