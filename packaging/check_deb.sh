#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh, has lintian look it over,
# installs it with dpkg into a scratch root (never into this machine), checks
# the layout Debian expects for a game, starts the installed program from its
# menu entry and removes the package again. Then builds the package once more
# from a copy of the source elsewhere, without a compiler cache, and checks
# that the two are the same byte for byte.
#   check_deb.sh APP_ID
set -euo pipefail
id=$1
here=$(mktemp -d)
QM_GAME_PID=""
trap '[[ -n $QM_GAME_PID ]] && kill "$QM_GAME_PID" 2>/dev/null; chmod -R u+w "$here"; rm -rf "$here"' EXIT
fail() { echo "deb: $*"; exit 1; }
cd "$(dirname "$0")/.."
source scripts/lib/game.sh
source packaging/installed.sh

deb=$(bash scripts/package.sh 2>"$here/build.log") || { tail -n 40 "$here/build.log"; fail "scripts/package.sh failed"; }
echo "deb: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# No errors and no warnings; the notes it would print are explained in the
# package's own overrides.
lintian --fail-on error,warning "$deb" 2>&1 | tee "$here/lintian" || fail "lintian objects to the package"

# The dependencies: the linked libraries, found by dpkg-shlibdeps, and the
# ones loaded at run time, declared by hand.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "deb: Depends: $depends"
echo "deb: Recommends: $recommends"
for want in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 qt6-qpa-plugins; do
  [[ ", $depends," == *", $want "* || ", $depends," == *", $want,"* ]] || fail "Depends lacks $want"
done
# The sound libraries the program opens, and the packages that ship them.
for pattern in 'libSDL2-[0-9.]*\.so\.[0-9]*' 'libpulse\.so\.[0-9]*'; do
  lib=$(grep -aom1 "$pattern" "$(dirname "$deb")/src/quillmarsh") || fail "the program names no $pattern to open"
  lib_package=$(dpkg-query -S "*/$lib" | awk -F: 'NR == 1 {print $1}')
  [[ ", $recommends," == *", $lib_package,"* ]] || fail "Recommends lacks $lib_package, which ships $lib"
done
# Everything named is installed here, where the game has just been built.
dpkg-checkbuilddeps -d "$depends, $recommends" /dev/null || fail "dependencies not met on this machine"

# A scratch root whose dpkg database holds only the packages the game depends
# on, as this machine has them, so dpkg checks the dependencies for real.
root=$here/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: > "$admin/status"
for name in $(sed 's/([^)]*)//g; s/[,|]/ /g' <<<"$depends" | tr -s ' ' '\n' | sort -u); do
  dpkg-query -s "$name" >> "$admin/status" 2>/dev/null || continue
  echo >> "$admin/status"
  # Their files are not in the scratch root, and their lists say so.
  : > "$admin/info/$(dpkg-query -W -f '${binary:Package}' "$name").list"
done
# Every file, even where this machine's dpkg leaves out manuals and docs.
dpkg_root() { dpkg --root="$root" --force-not-root --path-include='*' "$@"; }
dpkg_root -i "$deb" > "$here/dpkg.log" 2>&1 || { cat "$here/dpkg.log"; fail "dpkg could not install the package"; }

# Only the places Debian's games use.
usr=$root/usr
while read -r path; do
  case $path in
    /. | /usr | /usr/games | /usr/games/quillmarsh | /usr/lib | /usr/lib/games | /usr/lib/games/quillmarsh*) ;;
    /usr/share | /usr/share/games | /usr/share/games/quillmarsh* | /usr/share/doc | /usr/share/doc/quillmarsh*) ;;
    /usr/share/applications* | /usr/share/metainfo* | /usr/share/icons* | /usr/share/man* | /usr/share/lintian*) ;;
    *) fail "$path is outside Debian's places for a game" ;;
  esac
done < <(dpkg_root -L quillmarsh)
check_layout "$usr" games lib/games/quillmarsh share/games/quillmarsh "$id"
for f in copyright changelog.gz; do
  [[ -f $usr/share/doc/quillmarsh/$f ]] || fail "missing /usr/share/doc/quillmarsh/$f"
done
mkdir "$here/work"
# As whoever runs the check, root in CI, for whom the program's folder is
# writable: an installed copy must still never write there.
run_installed "$usr" games lib/games/quillmarsh "$id" "$here/work"

dpkg_root --purge quillmarsh > "$here/dpkg.log" 2>&1 || { cat "$here/dpkg.log"; fail "dpkg could not remove the package"; }
# Nothing of the game's is left, not even a folder the game wrote into.
left=$(find "$usr" ! -type d -o -path '*quillmarsh*' 2>/dev/null || true)
[[ -z $left ]] || fail "left behind after removal: $left"

# Every time in the package is the changelog's latest entry's: the archive's
# members and each file and folder in them.
epoch=$(dpkg-parsechangelog -l packaging/deb/changelog -STimestamp)
when=$(TZ=UTC0 date -d "@$epoch" '+%F %T')
for part in ctrl-tarfile fsys-tarfile; do
  times=$(dpkg-deb --"$part" "$deb" | TZ=UTC0 tar -tv --full-time | awk '{print $4, $5}' | sort -u)
  [[ $times == "$when" ]] || fail "the $part's times are not the changelog's ($when): $(tr '\n' ' ' <<<"$times")"
done
times=$(TZ=UTC0 ar tv "$deb" | awk '{print $4, $5, $6, $7}' | sort -u)
[[ $times == "$(TZ=UTC0 date -d "@$epoch" '+%b %-d %H:%M %Y')" ]] || fail "the archive's times are not the changelog's: $times"

# The same source built again at another path, later, from scratch: the same
# package. A compiler cache could hand back the first build's objects, so none.
copy=$here/again/quillmarsh
mkdir -p "$copy"
tar -C . --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xmf -
started=$(date +%s)
again=$(env -u CMAKE_CXX_COMPILER_LAUNCHER CCACHE_DISABLE=1 bash "$copy/scripts/package.sh" 2>"$here/again.log") ||
  { tail -n 40 "$here/again.log"; fail "scripts/package.sh failed in the copy"; }
echo "deb: built again in $copy in $(($(date +%s) - started)) s"
bash packaging/deb_diff.sh "$deb" "$again" || fail "the package built again differs"
echo "deb: ok, $(sha256sum "$deb" | cut -c1-64) both times"
