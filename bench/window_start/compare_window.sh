#!/usr/bin/env bash
# Start-up cost of the window against a bare Qt Widgets window, side by side in one run.
#   bash bench/window_start/compare_window.sh [BUILD_DIR]     (default: build)
#   PROGRAM=other/build/program bash bench/window_start/compare_window.sh
#     (another program folder against the same bare window: before and after a change)
# Needs: apt-get install -y xvfb xauth (Xvfb and xvfb-run), libX11 and Python 3. The
# build must have the benchmarks on (-DAGENDA_BUILD_BENCHMARKS=ON, the default) for
# BUILD_DIR/bench/bare_window/bare_window.
#
# Both programs run alternately, RUNS times each (default 11), in one Xvfb of their
# own, started and watched by map_time.py in the same way: the time from exec
# until the X server maps the first top-level window, and the peak RSS (VmHWM)
# after IDLE seconds (default 3) shown. Agenda runs from a copy of the program
# folder with a settings file of its own: sounds off, a small agenda file, the
# delivered daily files, TimeToClose=0, the design size (KeepWindowSize=0, as
# the bare window's), forced start /A; the window is left idle.
# Medians are printed, then agenda/bare for both figures.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${RUNS:-11}
IDLE=${IDLE:-3}
HERE=$(cd "$(dirname "$0")" && pwd)
BARE=$BUILD/bench/bare_window/bare_window
[ -x "$BARE" ] || { echo "no $BARE: configure with -DAGENDA_BUILD_BENCHMARKS=ON and build bare_window" >&2; exit 2; }
PROGRAM=$(cd "${PROGRAM:-$BUILD/program}" && pwd)
[ -x "$PROGRAM/agenda" ] || { echo "no $PROGRAM/agenda: build first" >&2; exit 2; }

# The window's single-instance guard is an abstract socket name of the user:
# a network namespace of the run's own keeps a copy the user has open from
# ending the measured starts at once.
if [ -z "${AGENDA_BENCH_OWN_NET:-}" ]; then
  map=(); [ "$(id -u)" -eq 0 ] || map=(--map-current-user)
  AGENDA_BENCH_OWN_NET=1 PROGRAM=$PROGRAM exec unshare --net "${map[@]}" bash "$0" "$BUILD"
fi
if [ -z "${COMPARE_WINDOW_IN_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "xvfb-run missing: apt-get install -y xvfb xauth" >&2; exit 2; }
  COMPARE_WINDOW_IN_XVFB=1 PROGRAM=$PROGRAM exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$BUILD"
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -a "$PROGRAM" "$WORK/program"
mkdir -p "$WORK/config" "$WORK/run" "$WORK/data"
chmod 700 "$WORK/run"
user=$(id -un)
ini=$WORK/program/ini/agenda_$user.ini
today=$(date +%d/%m/%Y)
printf '"??","??","????","???","???","1","","","Relever le courrier","??","??","????"\r\n"%s","%s","????","???","???","2","","","Anniversaire de Marie","??","??","????"\r\n' \
  "$(date -d '+3 days' +%d)" "$(date -d '+3 days' +%m)" > "$WORK/data/Agenda.txt"
printf '[General]\r\nTimeToClose=1\r\nRunOnce=1\r\nStayOnTop=0\r\nKeepWindowSize=0\r\nDataPath=%s/\r\n\r\n[Agenda]\r\nSound=0\r\n\r\n[AstroBio]\r\nNomComplet1=Paul\r\nDateNaiss1=04/05/1970\r\n' \
  "$WORK/data" > "$ini"
mkdir -p "$WORK/config/Velquor/Agenda"
printf '[Agenda]\r\nLastCheck=%s\r\n' "$today" > "$WORK/config/Velquor/Agenda/registry.ini"
export XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run QT_QPA_PLATFORM=xcb
# A first run that closes by itself writes every key and the version, so that
# the measured runs open no version history; then the window stays open.
"$WORK/program/agenda" /A >/dev/null 2>&1 || true
sed -i 's/^TimeToClose=1\r$/TimeToClose=0\r/' "$ini"
grep -q '^TimeToClose=0' "$ini" || { echo "the settings file was not written: $ini" >&2; exit 1; }

median() { sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}'; }
measure() { python3 "$HERE/map_time.py" --idle "$IDLE" -- "$@"; }
BT=(); BM=(); AT=(); AM=()
# One run of each first, not counted: the files are in the page cache for both.
measure "$BARE" >/dev/null; measure "$WORK/program/agenda" /A >/dev/null
for _ in $(seq "$RUNS"); do
  read -r t m < <(measure "$BARE"); BT+=("$t"); BM+=("$m")
  read -r t m < <(measure "$WORK/program/agenda" /A); AT+=("$t"); AM+=("$m")
done
bt=$(printf '%s\n' "${BT[@]}" | median); bm=$(printf '%s\n' "${BM[@]}" | median)
at=$(printf '%s\n' "${AT[@]}" | median); am=$(printf '%s\n' "${AM[@]}" | median)
printf 'program\tmapped_ms\tpeak_rss_kib\n'
printf 'bare\t%s\t%s\n' "$bt" "$bm"
printf 'agenda\t%s\t%s\n' "$at" "$am"
awk -v at="$at" -v bt="$bt" -v am="$am" -v bm="$bm" \
  'BEGIN{ printf "ratio\t%.2f\t%.2f\n", at/bt, am/bm }'
