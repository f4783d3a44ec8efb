#!/bin/sh
# The manual pages render with man -l, and groff finds nothing to warn about
# in them (an unknown macro, a bad escape, a line it cannot fill).
#   check_man_pages.sh PAGE.1 ...
set -u
status=0
for page in "$@"; do
  name=$(basename "$page" .1)
  warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "FAIL $page: groff says: $warnings"
    status=1
  fi
  rendered=$(MANWIDTH=80 man -l "$page" 2>&1)
  for section in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    if ! printf '%s\n' "$rendered" | grep -q "^$section\$"; then
      echo "FAIL $page: no $section section in what man shows"
      status=1
    fi
  done
  if ! printf '%s\n' "$rendered" | head -1 | grep -qi "^$name(1)"; then
    echo "FAIL $page: man shows no $name(1) header"
    status=1
  fi
  # Every line fits the terminal man was given, counted in characters (awk
  # counts the bytes of a French word).
  long=$(printf '%s\n' "$rendered" | LC_ALL=C.UTF-8 grep -E '^.{81}' | head -3)
  if [ -n "$long" ]; then
    echo "FAIL $page: lines wider than 80 columns: $long"
    status=1
  fi
done
[ $status -eq 0 ] && echo "$# pages render cleanly"
exit $status
