#!/bin/sh
# Every C++ source of the tree formatted as .clang-format says, or the list of
# those that are not, with what clang-format would change (exit 1).
#   sh tools/style/check_format.sh          check
#   sh tools/style/check_format.sh --fix    format them in place
set -eu
cd "$(dirname "$0")/../.."
formatter=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$formatter" ]; then
  echo "clang-format is not installed (sh setup.sh test installs it)" >&2
  exit 1
fi
files=$(find src tests bench tools \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
if [ "${1:-}" = --fix ]; then
  # shellcheck disable=SC2086
  "$formatter" -i $files
  exit 0
fi
# shellcheck disable=SC2086
"$formatter" --dry-run -Werror $files
