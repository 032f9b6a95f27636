#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks the layout a desktop
# needs, then starts the installed program the way its menu entry does, with
# its folder read-only as in a system-wide install: the game must come up,
# find its read-me beside itself and keep its settings in the player's own
# data folder.
#   check_install.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
here=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$here"' EXIT
prefix=$here/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install: $*"; exit 1; }
for f in bin/quillmarsh libexec/quillmarsh/quillmarsh libexec/quillmarsh/Readme.doc \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml; do
  [[ -e $prefix/$f ]] || fail "missing $f"
done
for s in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${s}x${s}/apps/$id.png
  [[ -f $icon ]] || fail "missing ${s}px icon"
  [[ $(identify -format %wx%h "$icon") == "${s}x${s}" ]] || fail "${s}px icon has the wrong size"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" | grep . && fail "desktop entry not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || fail "metainfo not valid"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "entry names another icon"

# The menu entry's command, found on the search path as a desktop would.
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")
cmd=$(PATH=$prefix/bin:/usr/bin:/bin command -v "${exec_line%% *}") || fail "Exec $exec_line not on the path"
[[ $cmd == "$prefix/bin/quillmarsh" ]] || fail "Exec resolves to $cmd"

# Read-only program folder: needs a private mount namespace.
if ! unshare -m true 2>/dev/null; then
  echo "install: layout ok; cannot make a read-only mount here, run not checked"
  exit 77
fi
[[ -n ${DISPLAY:-} ]] || { echo "install: layout ok; no X server, run not checked"; exit 77; }
data=$here/data
mkdir -p "$data" "$here/editor"
# A stand-in for the first editor Read Me tries, to see which file it gets.
cat > "$here/editor/gnome-text-editor" <<ED
#!/bin/sh
printf '%s\\n' "\$@" > "$here/editor-args"
ED
chmod +x "$here/editor/gnome-text-editor"
cat > "$here/run.sh" <<RUN
set -e
mount --bind -o ro "$prefix/libexec/quillmarsh" "$prefix/libexec/quillmarsh"
export XDG_DATA_HOME="$data" PATH="$prefix/bin:$here/editor:\$PATH"
exec $exec_line
RUN
unshare -m bash "$here/run.sh" &
pid=$!
source "$(dirname "$0")/../tests/e2e/lib.sh"
splash=$(find_window '^Quillmarsh$' 328x450) || fail "installed game shows no start-up screen"
# The start-up screen's Exit writes nothing; go to the hunt and leave with F4,
# which writes the settings file.
keys_to "$splash" alt+b
chooser=$(find_window '^Choose Your Hunting Location!$') || fail "no location chooser"
keys_to "$chooser" alt+h
win=$(find_window '^Quillmarsh$' '640x*') || fail "no hunt window"
keys_to "$win" F1
for _ in $(seq 50); do [[ -s $here/editor-args ]] && break; sleep 0.1; done
[[ $(cat "$here/editor-args" 2>/dev/null) == "$prefix/libexec/quillmarsh/Readme.doc" ]] ||
  fail "Read Me gave the editor '$(cat "$here/editor-args" 2>/dev/null)'"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" F4 || true
wait_exit "$pid" || fail "F4 did not end the game"
pid=""
[[ -f $data/quillmarsh/quillmarsh.ini ]] || fail "no settings file in the data folder"
[[ ! -e $prefix/libexec/quillmarsh/quillmarsh.ini ]] || fail "settings written into the program folder"
echo "install: ok"
