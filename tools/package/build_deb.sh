#!/bin/sh
# Makes the Debian package from a configured Release build tree:
#   sh tools/package/build_deb.sh BUILD OUTDIR
# The build's own install rules lay the files out under /usr in a staging
# folder; this script adds what a Debian package carries besides (stripped
# binaries, compressed manual pages, copyright, changelog, control with the
# dependencies dpkg-shlibdeps finds, lintian overrides) and runs dpkg-deb.
# It prints the path of the package it wrote.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$(cd "$1" && pwd)
outdir=$(cd "$2" && pwd)

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
upstream=$(cache_value CMAKE_PROJECT_VERSION)
buildno=$(cache_value AGENDA_BUILD_NUMBER)
if [ -z "$upstream" ] || [ -z "$buildno" ]; then echo "build_deb: $build is not a configured build" >&2; exit 1; fi
# The program's version is upstream, its build number is the package's
# revision: agenda --version says "Agenda 1.0.0 (build 3)", the package 1.0.0-3.
version="$upstream-$buildno"
arch=$(dpkg --print-architecture)
maintainer=${AGENDA_MAINTAINER:-"Agenda maintainers <agenda@velquor.invalid>"}
# The date of the last commit, so that two builds of one tree give the same files.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)
fi
export SOURCE_DATE_EPOCH

stage="$build/deb"
root="$stage/root"
rm -rf "$stage"
mkdir -p "$root/DEBIAN"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$stage/install.log"

# Binaries without their symbol tables; the shared objects are the program's
# own plugins, loaded with dlopen, so no bit of them is executable.
find "$root" -type f | while read -r f; do
  if [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ]; then
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$f"
    case "$f" in *.so) chmod 0644 "$f" ;; *) chmod 0755 "$f" ;; esac
  else
    chmod 0644 "$f"
  fi
done
find "$root" -type d -exec chmod 0755 {} +

gzip -9n "$root/usr/share/man/man1/"*.1

doc="$root/usr/share/doc/agenda"
mkdir -p "$doc"
year=$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)
sed "s/@YEAR@/$year/" "$here/copyright" >"$doc/copyright"
{
  printf 'agenda (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * Agenda %s, build %s. What changed is in the version history\n' "$upstream" "$buildno"
  printf '    the program shows after an update (/usr/lib/agenda/version.rtf).\n\n'
  printf ' -- %s  %s\n' "$maintainer" "$(date -u -R -d "@$SOURCE_DATE_EPOCH")"
} | gzip -9n >"$doc/changelog.Debian.gz"
chmod 0644 "$doc/copyright" "$doc/changelog.Debian.gz"

mkdir -p "$root/usr/share/lintian/overrides"
cp "$here/lintian-overrides" "$root/usr/share/lintian/overrides/agenda"
chmod 0644 "$root/usr/share/lintian/overrides/agenda"

# dpkg-shlibdeps wants a source package around the files it reads. The window
# and agenda-cli need their libraries; the sound plugin's (Qt Multimedia) are
# only recommended: without them the window runs, silent.
mkdir -p "$stage/src/debian"
printf 'Source: agenda\n\nPackage: agenda\nArchitecture: any\n' >"$stage/src/debian/control"
lib="$root/usr/lib/agenda"
subst=$(cd "$stage/src" && dpkg-shlibdeps -O -e"$lib/agenda" -e"$lib/agenda-cli" -e"$lib/lib/agenda_picture.so" \
  -dRecommends -e"$lib/lib/agenda_sound.so" 2>"$stage/shlibdeps.log")
depends=$(printf '%s\n' "$subst" | sed -n 's/^shlibs:Depends=//p')
recommends=$(printf '%s\n' "$subst" | sed -n 's/^shlibs:Recommends=//p')
# The window needs a platform plugin of Qt (X11, Wayland, offscreen), which no
# binary names; the multimedia plugins play the sounds; Qt's French texts
# translate its own buttons; the fonts stand in for the ones the settings name.
depends="$depends, qt6-qpa-plugins"
recommends="${recommends:+$recommends, }qt6-multimedia-plugins, qt6-translations-l10n, fonts-liberation"

installed=$(du -sk --apparent-size "$root/usr" | cut -f1)
cat >"$root/DEBIAN/control" <<CONTROL
Package: agenda
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $installed
Depends: $depends
Recommends: $recommends
Section: utils
Priority: optional
Description: daily planner with ephemeris, biorhythms and astrology (in French)
 Agenda shows in one small window, at log-on, what matters today: the events
 of plain-text agenda files (recurrence rules, advance warnings, events that
 stay listed until ticked off), the ephemeris of the day (saints, quotation,
 sunrise and sunset, the Moon), biorhythms and an astrological chart with its
 interpretation. Its interface is in French; agenda-cli gives the same agenda
 in a terminal.
 .
 Agenda montre dans une petite fenêtre, à l'ouverture de session, ce qui
 compte aujourd'hui : les événements de fichiers d'agenda en texte simple
 (règles de répétition, annonces à l'avance, événements rémanents jusqu'à ce
 qu'on les coche), l'éphéméride du jour (saints, citation, lever et coucher du
 soleil, la Lune), les biorythmes et le thème astral avec son interprétation.
 agenda-cli donne le même agenda dans un terminal.
CONTROL

(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

deb="$outdir/agenda_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
