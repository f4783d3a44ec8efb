#!/bin/sh
# Starts the window of a build under Xvfb with the desktop's accessibility bus,
# over a fixture program folder and agenda of its own (three events from today
# on, one of them remanent), and prints the tree a screen reader reads of it
# (atspi_tree.py). Nothing of the user's is read or written.
#
#   tools/accessibility/dump_tree.sh [BUILD_DIR] [KEY]
#
# KEY is pressed in the window before the dump, as xdotool names it: F6, F7,
# F8 for the biorhythm, astrology and calendar panels, ctrl+n for the agenda
# editor, ctrl+w the wizard, ctrl+f the search, ctrl+p the preferences (the
# window opened is dumped with the main window). Needs xvfb-run,
# dbus-run-session, at-spi2-core, python3-pyatspi and xdotool.
set -eu
build=$(cd "${1:-build}" && pwd)
key=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cp -r "$build/program" "$tmp/program"
mkdir -p "$tmp/program/ini" "$tmp/data" "$tmp/config" "$tmp/run"
chmod 700 "$tmp/run"
day() { date -d "+$1 day" +'"%d","%m","%Y"'; }
{
  printf '%s,"???","???","0","","","Rendez-vous chez le dentiste à 14 h 30","??","??","????"\r\n' "$(day 0)"
  printf '%s,"???","???","1","R","","Payer le loyer","??","??","????"\r\n' "$(day 1)"
  printf '%s,"???","???","5","","","Anniversaire de Paul","??","??","????"\r\n' "$(day 2)"
} | iconv -f UTF-8 -t WINDOWS-1252 > "$tmp/data/Agenda.txt"
user=$(id -un)
printf '[General]\r\nTimeToClose=0\r\nRunOnce=1\r\nDataPath=%s/\r\nKeepWindowPos=0\r\n\r\n[AstroBio]\r\nNomComplet1=Paul Martin\r\nDateNaiss1=12/03/1970\r\n' \
  "$tmp/data" > "$tmp/program/ini/agenda_$user.ini"

export XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 LC_ALL=C.UTF-8
xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- sh -c '
  # The bus first, so that the window finds it when it starts.
  /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
  sleep 1
  "$0/program/agenda" /A & pid=$!
  sleep 3
  if [ -n "$2" ]; then
    id=$(xdotool search --name "^Agenda " | head -1)
    xdotool windowfocus --sync "$id" key "$2"; sleep 1
  fi
  /usr/bin/python3 "$1/atspi_tree.py" --app Agenda; status=$?
  kill $pid $bus; wait $pid 2>/dev/null || true
  exit $status' "$tmp" "$here" "$key"
