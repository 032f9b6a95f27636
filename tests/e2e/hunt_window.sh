#!/usr/bin/env bash
# Starts the real game under the X server in $DISPLAY, goes through the
# start-up screen and the chooser to the hunt window, looks at it, ends it
# with F4 and checks the settings file it wrote.
set -euo pipefail
game=$1
here=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$here"' EXIT
shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
mkdir -p "$shots"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# The game keeps its settings beside itself: run a private copy.
cp "$game" "$here/quillmarsh"
"$here/quillmarsh" &
pid=$!

splash=$(find_window '^Quillmarsh$' 328x450) || { echo "no start-up screen"; exit 1; }
keys_to "$splash" alt+b
chooser=$(find_window '^Choose Your Hunting Location!$') || { echo "no location chooser"; exit 1; }
keys_to "$chooser" alt+h
win=$(find_window '^Quillmarsh$' '640x*') || { echo "no hunt window"; exit 1; }
sleep 1
import -window root "$shots/hunt_window.png"

# The window has the hunt window's size: 640 wide, 518 + menu bar high.
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH -eq 640 ]] || { echo "width $WIDTH"; exit 1; }
(( HEIGHT > 518 && HEIGHT < 560 )) || { echo "height $HEIGHT"; exit 1; }

# The screenshot shows a painted field, not an empty window: many colours.
colours=$(convert "$shots/hunt_window.png" -crop "640x300+$X+$((Y + 40))" +repage -format %k info:)
(( colours > 200 )) || { echo "field looks empty ($colours colours)"; exit 1; }

xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
# The game may be gone before the key is released, which xdotool reports.
xdotool key --window "$win" F4 || true
wait_exit "$pid" || { echo "F4 did not end the game"; exit 1; }

ini="$here/quillmarsh.ini"
[[ -f "$ini" ]] || { echo "no settings file"; exit 1; }
lines=$(wc -l < "$ini")
[[ $lines -eq 9 ]] || { echo "settings file has $lines lines"; exit 1; }
grep -q $'^\\[High Score Info\\]\r$' "$ini"
grep -q $'^SHOWTREE=False\r$' "$ini"
echo "e2e hunt window: ok"
