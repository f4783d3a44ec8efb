#!/bin/sh
# clang-tidy, with the checks of .clang-tidy, on the C++ sources changed since
# a commit, or on all of them; exit 1 when it finds anything.
#   sh tools/style/tidy.sh [--all] [--base COMMIT] [BUILD]
# BUILD is a configured build folder (default build/) with its
# compile_commands.json and its generated files. Without --base, the commit is
# the one named in tools/style/tidy-base, up to which the whole tree was found
# clean: the sources changed since then are checked (a header counts by the
# sources of its name), so a check of the whole tree, 30 minutes of processor
# time, is needed only when that file moves on.
set -eu
cd "$(dirname "$0")/../.."
all=""
base=""
build=build
while [ $# -gt 0 ]; do
  case "$1" in
  --all) all=1 ;;
  --base) base="$2"; shift ;;
  *) build="$1" ;;
  esac
  shift
done
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "clang-tidy is not installed (sh setup.sh test installs it)" >&2
  exit 1
fi
if [ ! -f "$build/compile_commands.json" ]; then
  echo "no $build/compile_commands.json: configure and build first" >&2
  exit 1
fi
root=$(pwd)
if [ -n "$all" ]; then
  files=$(find src tests bench tools -name '*.cpp')
else
  [ -n "$base" ] || base=$(sed -n 's/^\([0-9a-f]\{40\}\).*/\1/p' tools/style/tidy-base)
  if ! command -v git >/dev/null 2>&1 || ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    echo "tidy: commit $base is not in this checkout; checking every source" >&2
    files=$(find src tests bench tools -name '*.cpp')
  else
    files=""
    for f in $(git diff --name-only --diff-filter=d "$base" -- src tests bench tools | grep -E '\.(cpp|h)$' || true); do
      source="${f%.*}.cpp"
      [ -f "$source" ] && files="$files $source"
    done
  fi
fi
files=$(printf '%s\n' $files | LC_ALL=C sort -u)
if [ -z "$files" ]; then
  echo "tidy: no source changed since $base"
  exit 0
fi
echo "tidy: $(printf '%s\n' $files | wc -l) source(s)"
# run-clang-tidy takes regular expressions of the files' full paths.
pattern=$(printf '%s\n' $files | sed "s|^|$root/|; s|[.]|[.]|g" | paste -sd'|')
report=$(mktemp)
"$tidy" -p "$build" -j "$(nproc)" -quiet "^($pattern)\$" >"$report" 2>&1 || true
found=$(sed 's/\x1b\[[0-9;]*m//g' "$report" | grep -E "^$root/(src|tests|bench|tools)/[^:]+:[0-9]+:[0-9]+: (warning|error):" | LC_ALL=C sort -u || true)
rm -f "$report"
if [ -n "$found" ]; then
  printf '%s\n' "$found"
  echo "tidy: $(printf '%s\n' "$found" | wc -l) finding(s)"
  exit 1
fi
echo "tidy: nothing found"
