#!/usr/bin/env bash
# The window program on hostile inputs, each in a program folder of its own,
# offscreen, started with /A and closing by its countdown (TimeToClose=1):
#   bash bench/hostile/hostile_inputs.sh [BUILD_DIR]        (default: build)
# Prints, for each input, the exit code, the wall time and the peak RSS
# (/usr/bin/time), and what the list or the greeting showed of it.
#   label-60MiB     one agenda line whose label is 60 MiB (the largest file read is 64 MiB)
#   label-100MiB    one agenda line whose label is 100 MiB (the file is refused)
#   name-10MiB      a settings value of 10 MiB: the first subject's name, in the greeting
#   baseline        a two-line agenda, for comparison
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
[ -x "$BUILD/program/agenda" ] || { echo "no $BUILD/program/agenda: build first" >&2; exit 2; }
# The window's single-instance guard is an abstract socket name of the user:
# a network namespace of the run's own keeps a copy the user has open from
# ending these starts at once.
if [ -z "${AGENDA_BENCH_OWN_NET:-}" ]; then
  map=(); [ "$(id -u)" -eq 0 ] || map=(--map-current-user)
  AGENDA_BENCH_OWN_NET=1 exec unshare --net "${map[@]}" bash "$0" "$BUILD"
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
user=$(id -un)
today=$(date +%d/%m/%Y)

run_case() {
  local name=$1 labelBytes=$2 nameBytes=$3
  local dir=$WORK/$name
  mkdir -p "$dir/program/ini" "$dir/config/Velquor/Agenda" "$dir/run" "$dir/data"
  chmod 700 "$dir/run"
  cp -a "$BUILD/program/." "$dir/program/"
  rm -f "$dir/program/ini/"*.ini
  printf '"??","??","????","???","???","1","","","Relever le courrier","??","??","????"\r\n' > "$dir/data/Agenda.txt"
  if [ "$labelBytes" -gt 0 ]; then
    { printf '"??","??","????","???","???","1","","","'; head -c "$labelBytes" /dev/zero | tr '\0' 'a'; printf '","??","??","????"\r\n'; } >> "$dir/data/Agenda.txt"
  fi
  local subject=Paul
  [ "$nameBytes" -gt 0 ] && subject=$(head -c "$nameBytes" /dev/zero | tr '\0' 'P')
  { printf '[General]\r\nTimeToClose=1\r\nRunOnce=1\r\nStayOnTop=0\r\nDataPath=%s/\r\n\r\n[Agenda]\r\nSound=0\r\n\r\n[AstroBio]\r\nNomComplet1=' "$dir/data"
    printf '%s' "$subject"; printf '\r\nDateNaiss1=04/05/1970\r\n'; } > "$dir/program/ini/agenda_$user.ini"
  printf '[Agenda]\r\nLastCheck=%s\r\nVersion=9.9\r\n' "$today" > "$dir/config/Velquor/Agenda/registry.ini"
  local rc=0
  XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir/run QT_QPA_PLATFORM=offscreen \
    /usr/bin/time -f "%e %M" -o "$dir/time" timeout 300 "$dir/program/agenda" /A >/dev/null 2>&1 || rc=$?
  read -r secs kib < "$dir/time"
  local kept
  kept=$(tr -d '\r' < "$dir/program/ini/agenda_$user.ini" | awk -F= '/^NomComplet1=/ { print length($2) }')
  printf '%-14s exit %-3s %7s s  %8.1f MiB  settings file %s bytes%s\n' "$name" "$rc" "$secs" \
    "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$(stat -c %s "$dir/program/ini/agenda_$user.ini")" \
    "$([ "$nameBytes" -gt 0 ] && echo ", the name written back: $kept characters")"
}

run_case baseline 0 0
run_case label-60MiB $((60 * 1024 * 1024)) 0
run_case label-100MiB $((100 * 1024 * 1024)) 0
run_case name-10MiB 0 $((10 * 1024 * 1024))
