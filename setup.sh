#!/bin/sh
# Sets up a Debian 12 machine for Agenda, builds it, then starts it or tests it.
#   sh setup.sh start   install what is missing, build, start the window
#   sh setup.sh test    install what is missing, build, run the whole test suite
#   sh setup.sh package install what is missing, build Release, write the Debian
#                       package build/agenda_<version>_<arch>.deb and check it
#                       with lintian
# Run it as root, or as a user who may use sudo. Run again, it only rebuilds what
# changed.
set -eu
cd "$(dirname "$0")"

mode=${1:-}
case "$mode" in
start|test|package) ;;
*) echo "usage: sh setup.sh start|test|package" >&2; exit 2 ;;
esac

# Everything the build, the program and the tests need, from Debian's archive.
# Some serve the tests only: poppler-utils (the printing tests read their PDF
# back with pdftotext), the Python iCalendar packages, khal and calcurse
# (independent readers of the exported calendars, and writers of calendars to
# import), desktop-file-utils and man-db (checks of the menu and
# log-on entries and of the manual pages), xvfb, openbox, x11-utils and xdotool
# (the window program on a desktop of its own, as a window manager stacks and
# places its windows, read back with xprop and xwininfo), clang-format and
# clang-tidy (the house style and the checks CI holds the code to), orca,
# at-spi2-core and dbus-x11 (what the desktop's screen reader says in each
# window, heard on the accessibility bus) with faketime (that check's fixed
# day). libnova-dev gives the precise chart its theories (VSOP87, ELP 2000-82B;
# LGPL, linked dynamically). ccache keeps compiled objects between builds, so
# that a rebuild in a fresh folder (CI's clean clone) is quick.
PACKAGES="g++ cmake ninja-build pkg-config ccache
 qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n
 libzip-dev zlib1g-dev libnova-dev
 libgtest-dev libgmock-dev libbenchmark-dev
 clang libclang-rt-14-dev libswe-dev
 fonts-liberation fonts-dejavu-core tzdata
 poppler-utils
 python3 python3-icalendar python3-dateutil python3-recurring-ical-events khal calcurse
 desktop-file-utils man-db
 xvfb openbox x11-utils xdotool
 clang-format clang-tidy
 orca at-spi2-core dbus-x11 faketime"
# Only for the Debian package: dpkg-dev (dpkg-shlibdeps, dpkg-buildflags) and
# lintian make and check it; mmdebstrap makes the fresh Debian 12 system that
# tools/package/test_package.sh installs it into.
if [ "$mode" = package ]; then
  PACKAGES="$PACKAGES dpkg-dev lintian mmdebstrap"
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
  echo "Installing:$missing"
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  # shellcheck disable=SC2086
  $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

if [ "$mode" = package ]; then
  # A Release build of its own, with Debian's hardening flags, without the
  # tests; AGENDA_BUILD_NUMBER=n in the environment sets the build number
  # (the package's revision).
  eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
  number="${AGENDA_BUILD_NUMBER:+-DAGENDA_BUILD_NUMBER=$AGENDA_BUILD_NUMBER}"
  if command -v ccache >/dev/null 2>&1; then launcher=ccache; else launcher=""; fi
  # shellcheck disable=SC2086
  cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DAGENDA_BUILD_TESTS=OFF \
    -DAGENDA_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_COMPILER_LAUNCHER=$launcher \
    "-DCMAKE_CXX_FLAGS=$CPPFLAGS $CXXFLAGS" "-DCMAKE_EXE_LINKER_FLAGS=$LDFLAGS" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$LDFLAGS" "-DCMAKE_MODULE_LINKER_FLAGS=$LDFLAGS" $number >/dev/null
  cmake --build build/package
  deb=$(sh tools/package/build_deb.sh build/package build)
  lintian --fail-on error,warning --display-info "$deb"
  echo "Written: $deb"
  exit 0
fi

# AGENDA_WARNINGS_AS_ERRORS=1 in the environment makes every warning stop the
# build (CI does this); a user's build never fails on a newer compiler's warning.
if [ -n "${AGENDA_WARNINGS_AS_ERRORS:-}" ]; then werror=ON; else werror=OFF; fi
# AGENDA_FUZZ_SECONDS=N runs each fuzzer N seconds instead of 50.
if command -v ccache >/dev/null 2>&1; then launcher=ccache; else launcher=""; fi
fuzz="${AGENDA_FUZZ_SECONDS:+-DAGENDA_FUZZ_SECONDS=$AGENDA_FUZZ_SECONDS}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAGENDA_WARNINGS_AS_ERRORS=$werror \
    -DCMAKE_CXX_COMPILER_LAUNCHER=$launcher $fuzz
else
  cmake -S . -B build -DAGENDA_WARNINGS_AS_ERRORS=$werror -DCMAKE_CXX_COMPILER_LAUNCHER=$launcher $fuzz >/dev/null
fi
cmake --build build

if [ "$mode" = start ]; then
  exec build/program/agenda /A
fi

# No display is needed: widget tests use Qt's offscreen platform.
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$(nproc)"
