#!/usr/bin/env bash
# Times agenda-cli list over long periods against today over 30 days, on the
# same generated agenda, and shows that list's peak memory does not grow with
# the period (its output is streamed).
#   bash list_against_today.sh BUILD_DIR [LINES]
# Needs: apt-get install -y time. BUILD_DIR holds program/agenda-cli and
# bench/write_agenda.
set -euo pipefail
BUILD=${1:?build folder}
LINES=${2:-100000}
RUNS=${RUNS:-3}
CLI=$BUILD/program/agenda-cli
WORK=${WORK:-$(mktemp -d)}
median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
timeit() { # prints wall ms and max RSS KiB of one run, output thrown away
  /usr/bin/time -f '%e %M' "$@" >/dev/null 2>"$WORK/t" || true
  tail -n 1 "$WORK/t" | awk '{printf "%d %d\n", $1*1000, $2}'
}
mkdir -p "$WORK/prog/ini"; : > "$WORK/prog/Agenda_DV.txt"
"$BUILD/bench/write_agenda" "$LINES" "$WORK/Agenda.txt"
# today over 30 days lists every hit of them (ForceLevelMode), as list does.
printf '[Agenda]\r\nForecastDay=29\r\nRecall=0\r\nForceLevelMode=1\r\nCalendarMode=0\r\nShowFetesLegales=1\r\nShowChretiennes=1\r\nShowMusulmanes=1\r\nShowIsraelites=1\r\n' > "$WORK/s.ini"
COMMON=(--settings "$WORK/s.ini" --data "$WORK" --program-dir "$WORK/prog")
run() { # label, command...: median ms, median KiB, lines printed
  local label=$1; shift
  local T=() M=()
  for _ in $(seq "$RUNS"); do read -r t m < <(timeit "$@"); T+=("$t"); M+=("$m"); done
  local n; n=$("$@" 2>/dev/null | wc -l)
  printf '%s\t%s\t%s\t%s\n' "$label" "$(printf '%s\n' "${T[@]}" | median)" "$(printf '%s\n' "${M[@]}" | median)" "$n"
}
printf 'run\tms\tpeak_kib\tlines\n'
run "today 30 days" "$CLI" today --tsv --date 01092025 --lastcheck 01092025 "${COMMON[@]}"
run "list 30 days" "$CLI" list --from 01092025 --days 30 "${COMMON[@]}"
run "list 1 year" "$CLI" list --from 01092025 --to 31082026 "${COMMON[@]}"
run "list 10 years" "$CLI" list --from 01092025 --to 31082035 "${COMMON[@]}"
run "list 10 years --json" "$CLI" list --from 01092025 --to 31082035 --json "${COMMON[@]}"
