#!/usr/bin/env bash
# Starts the real game under the X server in $DISPLAY, goes through the
# start-up screen and the chooser to the hunt window, looks at it, ends it
# with F4 and checks the settings file it wrote.
set -euo pipefail
game=$1
here=$(mktemp -d)
pid=""
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$here"' EXIT
shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
mkdir -p "$shots"
# shellcheck source=lib.sh
source "$(dirname "$0")/lib.sh"

# The game keeps its settings beside itself: run a private copy.
cp "$game" "$here/quillmarsh"
"$here/quillmarsh" &
pid=$!

win=$(walk_to_hunt) || exit 1
sleep 1
import -window root "$shots/hunt_window.png"

# The window has the hunt window's size: 640 wide, 518 + menu bar high.
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH -eq 640 ]] || { echo "width $WIDTH"; exit 1; }
(( HEIGHT > QM_HUNT_AREA_HEIGHT && HEIGHT < 560 )) || { echo "height $HEIGHT"; exit 1; }

# The screenshot shows a painted field, not an empty window: many colours.
colours=$(convert "$shots/hunt_window.png" -crop "640x300+$X+$((Y + 40))" +repage -format %k info:)
(( colours > 200 )) || { echo "field looks empty ($colours colours)"; exit 1; }

exit_from_hunt "$win" "$pid" || { echo "F4 did not end the game"; exit 1; }
pid=""

ini="$here/quillmarsh.ini"
[[ -f "$ini" ]] || { echo "no settings file"; exit 1; }
lines=$(wc -l < "$ini")
[[ $lines -eq 9 ]] || { echo "settings file has $lines lines"; exit 1; }
grep -q $'^\\[High Score Info\\]\r$' "$ini"
grep -q $'^SHOWTREE=False\r$' "$ini"
echo "e2e hunt window: ok"
