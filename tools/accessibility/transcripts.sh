#!/bin/sh
# What the screen reader says in each window for the tasks of
# docs/accessibility.md, on the fixture day of fixture_day.py (Monday 4
# January 2027): one Orca session a task, all at once, printed in order as
# the page shows them (orca_transcript.py's output under a heading each).
#
#   tools/accessibility/transcripts.sh [BUILD_DIR] [TASK...]
#
# TASK: agenda (read today's agenda, tick an event), panels (F5 to F8 and
# each panel's values), editor (a line added: file and level), wizard (a
# birthday from page 0 to Terminer), search (a word and its result count),
# preferences (birth date and city); all of them by default. Needs what
# orca_transcript.py needs (setup.sh installs it); exits 77 when some of it
# is missing.
set -eu
build=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
here=$(cd "$(dirname "$0")" && pwd)
tasks=${*:-agenda panels editor wizard search preferences}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

keys() {
  case "$1" in
  agenda) echo 'Down Up space Down Up' ;;
  panels) echo 'F6 shift+Tab KP_Add~KP_Add F7 F8 tab:Mois~en~cours Right Right F5' ;;
  editor) echo 'ctrl+n window:Configuration~des~événements Down Home tab:Lignes~du~fichier End
                tab:sera~indiqué Down alt+a alt+f' ;;
  wizard) echo "ctrl+w window:Assistant~Ajout~d'un~événement Down Return Return type:Marie~Durand Tab type:15
                Tab type:03 Tab type:1982 Tab Up Return Return" ;;
  search) echo 'ctrl+f window:Recherche~d'"'"'un~événement type:loyer Return' ;;
  preferences) echo "ctrl+p window:Configuration~d'AGENDA ctrl+Tab ctrl+Tab ctrl+Tab Tab Tab Up
                     tab:Ville~de~naissance Down Escape" ;;
  *) echo "transcripts.sh: no task $1" >&2; exit 2 ;;
  esac
}

for task in $tasks; do
  keys "$task" >/dev/null
  (
    eval "$(/usr/bin/python3 "$here/fixture_day.py" "$build/program" "$tmp/$task")"
    # Each step is one word; a ~ in it stands for a blank.
    set --
    for step in $(keys "$task"); do set -- "$@" "$(printf '%s' "$step" | tr '~' ' ')"; done
    status=0
    /usr/bin/python3 "$here/orca_transcript.py" --program "$program" --home "$home" --date "$date" "$@" \
      > "$tmp/$task.out" 2> "$tmp/$task.err" || status=$?
    echo $status > "$tmp/$task.status"
  ) &
done
wait

worst=0
for task in $tasks; do
  status=$(cat "$tmp/$task.status")
  if [ "$status" = 77 ]; then cat "$tmp/$task.err" >&2; exit 77; fi
  case "$task" in
  agenda) title="Today's agenda: reading it, ticking an event" ;;
  panels) title="F5 to F8 and each panel's values" ;;
  editor) title="The agenda editor: a line added (file, level)" ;;
  wizard) title="The wizard: a birthday from page 0 to Terminer" ;;
  search) title="The search: a word and its result count" ;;
  preferences) title="The preferences: birth date and city" ;;
  esac
  echo "#### $title"
  echo
  echo '```'
  # The run's temporary folder, which a question may name, is left out.
  sed "s|$tmp/$task|…|g" "$tmp/$task.out"
  echo '```'
  echo
  if [ "$status" != 0 ]; then cat "$tmp/$task.err" >&2; worst=1; fi
done
exit $worst
