#!/usr/bin/env bash
# Builds the Debian package with scripts/package.sh, has lintian look it over,
# installs it with dpkg into a scratch root (never into this machine), checks
# the layout Debian expects for a game, starts the installed program from its
# menu entry and removes the package again.
#   check_deb.sh APP_ID
set -euo pipefail
id=$1
here=$(mktemp -d)
QM_GAME_PID=""
trap '[[ -n $QM_GAME_PID ]] && kill "$QM_GAME_PID" 2>/dev/null; chmod -R u+w "$here"; rm -rf "$here"' EXIT
fail() { echo "deb: $*"; exit 1; }
cd "$(dirname "$0")/.."
source tests/e2e/lib.sh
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
# The sound library the program opens, and the package that ships it.
sdl=$(grep -aom1 'libSDL2-[0-9.]*\.so\.[0-9]*' "$(dirname "$deb")/src/quillmarsh")
[[ -n $sdl ]] || fail "the program names no SDL library to open"
sdl_package=$(dpkg-query -S "*/$sdl" | awk -F: 'NR == 1 {print $1}')
[[ ", $recommends," == *", $sdl_package,"* ]] || fail "Recommends lacks $sdl_package, which ships $sdl"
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
echo "deb: ok"
