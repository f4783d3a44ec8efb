#!/bin/sh
# The Debian package as a user meets it, in a fresh Debian 12 made for the test:
#   sh tools/package/test_package.sh [--old OLD.deb] [--keep] [NEW.deb]
# Without NEW.deb, the package of this tree (its tracked files as they are now)
# is built in a copy with build number 2, lintian included; the older package
# to upgrade from is OLD.deb, else the previous commit's, built from a copy of
# it with build number 1 (a previous commit that cannot make a package gives
# way to this tree again). The copies leave build/ alone, and ccache makes
# their builds quick after the first.
# Then, in a system of Debian's "apt" variant made by mmdebstrap (no compiler,
# no Qt but what the package pulls in):
#   1. apt installs the older package; as a new user, agenda-cli today and
#      settings (the data folder in ~/.local/share), agenda --version, the
#      window offscreen with /A and TimeToClose=1, an agenda file of the user's;
#      root runs both programs too; nothing has been written under /usr;
#   2. apt installs the newer one over it: the user's files and settings are as
#      they were, the store still names the older version (so the first start
#      shows the version history), the programs say the new version;
#   3. apt remove, then dpkg --purge: no file the package installed is left,
#      and the user's files are still there.
# Needs root (mmdebstrap, chroot, mount namespaces) and Debian's archive.
set -eu
cd "$(dirname "$0")/../.."

old="" new="" keep=""
while [ $# -gt 0 ]; do
  case "$1" in
  --old) old=$(realpath "$2"); shift 2 ;;
  --keep) keep=1; shift ;;
  -*) echo "usage: sh tools/package/test_package.sh [--old OLD.deb] [--keep] [NEW.deb]" >&2; exit 2 ;;
  *) new=$(realpath "$1"); shift ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "test_package: run it as root" >&2; exit 2; }

step() { printf '\n== %s\n' "$*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }
started=$(date +%s)

work=$(mktemp -d /tmp/agenda-package.XXXXXX)
root="$work/root"
cleanup() {
  if [ -n "$keep" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# The package of a copy of the tree in $work/NAME with build number $2; its
# path in $built.
package_of_copy() {
  (cd "$work/$1" && CCACHE_BASEDIR="$work/$1" CCACHE_NOHASHDIR=1 AGENDA_BUILD_NUMBER=$2 \
    sh setup.sh package >"$work/$1.log" 2>&1) || { tail -n 30 "$work/$1.log"; fail "the $1 package"; }
  built=$(sed -n 's/^Written: //p' "$work/$1.log" | tail -n 1)
  echo "$built, lintian clean"
}
this_tree() { mkdir -p "$work/$1" && git ls-files -z | xargs -0 tar -c | tar -x -C "$work/$1"; }

if [ -z "$new" ]; then
  step "the package of this tree, build number 2"
  this_tree new
  package_of_copy new 2
  new=$built
fi
[ -f "$new" ] || fail "no package $new"
new_version=$(dpkg-deb -f "$new" Version)

if [ -z "$old" ]; then
  step "the package of the previous commit, build number 1"
  mkdir -p "$work/old"
  if git rev-parse -q --verify HEAD~1 >/dev/null && git archive HEAD~1 | tar -x -C "$work/old" \
      && grep -q 'package)' "$work/old/setup.sh"; then
    echo "from $(git rev-parse --short HEAD~1)"
  else
    echo "the previous commit makes no package: this tree instead"
    rm -rf "$work/old"
    this_tree old
  fi
  package_of_copy old 1
  old=$built
fi
old_version=$(dpkg-deb -f "$old" Version)
dpkg --compare-versions "$old_version" lt "$new_version" || fail "$old_version is not older than $new_version"

step "a fresh Debian 12 (mmdebstrap, variant apt)"
sources=$(awk '/^URIs:/ && !seen[$2]++ {print $2}' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
mirror=${AGENDA_DEBIAN_MIRROR:-${sources:-http://deb.debian.org/debian}}
mmdebstrap --quiet --mode=root --variant=apt --include=passwd bookworm "$root" \
  "deb $mirror bookworm main" "deb $mirror bookworm-updates main" \
  "deb ${mirror%/debian}/debian-security bookworm-security main"
for tool in g++ gcc cc make cmake; do
  [ ! -e "$root/usr/bin/$tool" ] || fail "$tool is in the test system"
done
# mmdebstrap leaves no package lists behind; the test system resolves names as
# this one does.
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp "$old" "$root/tmp/old.deb"
cp "$new" "$root/tmp/new.deb"

# Each command in the test system, with its own /proc (the program finds its
# folder through /proc/self/exe) in a mount namespace that goes with it.
in_root() { unshare --mount --pid --fork --mount-proc="$root/proc" chroot "$root" "$@"; }
as_user() {
  in_root setpriv --reuid=marie --regid=marie --init-groups \
    env -i HOME=/home/marie USER=marie LOGNAME=marie PATH=/usr/bin:/bin LANG=C.UTF-8 \
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/run-marie "$@"
}
apt_install() {
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}
# Every file of the package that is under /usr, and every other file there.
usr_files() { in_root find /usr -xdev \( -type f -o -type l \) | sort; }

step "apt install ./old.deb ($old_version)"
in_root apt-get update -q >"$work/update.log" || { tail -n 20 "$work/update.log"; fail "apt-get update"; }
in_root apt-get install -s "/tmp/new.deb" | sed -n 's/^Inst \([^ ]*\).*/\1/p' | sort >"$work/with-recommends"
apt_install /tmp/old.deb >"$work/install-old.log" 2>&1 || { tail -n 30 "$work/install-old.log"; fail "apt install"; }
echo "$(grep -c '^Setting up ' "$work/install-old.log") packages set up, agenda among them:"
grep -E "^(Unpacking|Setting up) agenda" "$work/install-old.log"
for p in $(dpkg-deb -f "$new" Recommends | tr ',|' '\n' | sed 's/(.*//;s/ //g'); do
  grep -qx "$p" "$work/with-recommends" || in_root dpkg-query -W "$p" >/dev/null 2>&1 \
    || fail "the recommended $p is not installed with the package"
done
echo "Depends: $(dpkg-deb -f "$new" Depends)"
echo "Recommends: $(dpkg-deb -f "$new" Recommends) (all found in the archive)"
usr_files >"$work/usr-installed"

step "a new user, marie"
in_root useradd --create-home --shell /bin/sh marie
in_root install -d -o marie -g marie -m 700 /tmp/run-marie

out=$(as_user agenda --version) || fail "agenda --version"
echo "agenda --version: $out"
[ "$out" = "Agenda ${old_version%-*} (build ${old_version##*-})" ] || fail "agenda --version says $out"

as_user agenda-cli today >"$work/today" || fail "agenda-cli today"
echo "agenda-cli today:"; head -n 5 "$work/today"
as_user agenda-cli settings >"$work/settings" || fail "agenda-cli settings"
data=$(sed -n 's/^DataPath\t//p' "$work/settings")
echo "agenda-cli settings: DataPath $data"
[ "$data" = /home/marie/.local/share/Velquor/Agenda/ ] || fail "the data folder is $data"

# Her settings (the window closes after a second, the birth date spares the
# preferences) and an agenda file of her own in the data folder.
as_user sh -c 'mkdir -p ~/.config/Velquor/Agenda ~/.local/share/Velquor/Agenda &&
  printf "[General]\r\nTimeToClose=1\r\n\r\n[AstroBio]\r\nDateNaiss1=12/03/1970\r\nNomComplet1=Marie\r\n" \
    >~/.config/Velquor/Agenda/agenda_marie.ini &&
  printf "\"??\",\"??\",\"????\",\"???\",\"???\",\"0\",\"\",\"\",\"Tous les jours\",\"??\",\"??\",\"????\"\r\n" \
    >~/.local/share/Velquor/Agenda/Agenda.txt'
as_user agenda-cli today | grep -q "Tous les jours" || fail "agenda-cli today does not list her event"
echo "agenda-cli today lists her event"

as_user timeout 60 agenda /A || fail "the window, offscreen with /A and TimeToClose=1, ended with $?"
echo "the window opened and closed by itself (code 0)"
as_user cat /home/marie/.config/Velquor/Agenda/registry.ini | tr -d '\r' >"$work/store"
grep -qx "Version=${old_version%-*} (build ${old_version##*-})" "$work/store" || fail "the store: $(cat "$work/store")"

# Root may write anywhere: he too leaves nothing under /usr.
in_root env HOME=/root PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen agenda-cli today >/dev/null \
  || fail "agenda-cli today as root"
in_root mkdir -p /root/.config/Velquor/Agenda
cp "$root/home/marie/.config/Velquor/Agenda/agenda_marie.ini" "$root/root/.config/Velquor/Agenda/agenda_root.ini"
in_root install -d -m 700 /tmp/run-root
in_root env HOME=/root PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/run-root timeout 60 agenda /A \
  || fail "the window as root"
echo "root ran agenda-cli today and the window"
usr_files >"$work/usr-after-runs"
if ! cmp -s "$work/usr-installed" "$work/usr-after-runs"; then
  diff "$work/usr-installed" "$work/usr-after-runs" || true
  fail "files were written under /usr"
fi
echo "nothing was written under /usr"

step "apt install ./new.deb ($new_version) over it"
before=$(as_user sh -c 'cd && find .config .local -type f -exec md5sum {} + | sort -k 2')
apt_install /tmp/new.deb >"$work/install-new.log" 2>&1 || { tail -n 30 "$work/install-new.log"; fail "the upgrade"; }
grep -E "Unpacking|Setting up agenda" "$work/install-new.log"
after=$(as_user sh -c 'cd && find .config .local -type f -exec md5sum {} + | sort -k 2')
[ "$before" = "$after" ] || fail "her files changed: $before / $after"
echo "her files are as they were:"; echo "$after" | sed 's/^[0-9a-f]* *//;s/^/  /'
out=$(as_user agenda --version)
[ "$out" = "Agenda ${new_version%-*} (build ${new_version##*-})" ] || fail "agenda --version says $out"
echo "agenda --version: $out; the store still names ${old_version%-*} (build ${old_version##*-})," \
  "so her first start shows the version history"
as_user agenda-cli today | grep -q "Tous les jours" || fail "agenda-cli today after the upgrade"

step "apt remove, then purge"
in_root dpkg-query -L agenda | sort >"$work/package-files"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y agenda >"$work/remove.log" 2>&1
grep -E "^Removing " "$work/remove.log" || true
left=""
while read -r f; do
  if [ -e "$root$f" ] && [ ! -d "$root$f" ]; then left="$left $f"; fi
  if [ -d "$root$f" ] && [ "${f#/usr/lib/agenda}" != "$f" ]; then left="$left $f/"; fi
done <"$work/package-files"
[ -z "$left" ] || fail "left after removal:$left"
[ ! -e "$root/usr/lib/agenda" ] || fail "/usr/lib/agenda is still there"
echo "no file of the package is left ($(wc -l <"$work/package-files") paths checked)"
# The package has no configuration files, so removing it leaves nothing to
# purge: dpkg forgets it at once, and a purge finds nothing to do.
in_root dpkg --purge agenda 2>&1 | sed 's/^/  /'
in_root dpkg-query -W agenda >/dev/null 2>&1 && fail "dpkg still knows the package"
as_user test -f /home/marie/.local/share/Velquor/Agenda/Agenda.txt || fail "her agenda file went with the package"
as_user test -f /home/marie/.config/Velquor/Agenda/agenda_marie.ini || fail "her settings went with the package"
echo "her agenda file and her settings are still hers"

step "passed in $(($(date +%s) - started)) s"
