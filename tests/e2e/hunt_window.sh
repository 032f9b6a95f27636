#!/usr/bin/env bash
# Starts the real game under the X server in $DISPLAY, looks at the hunt window,
# ends it with F4 and checks the settings file it wrote.
set -euo pipefail
game=$1
here=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$here"' EXIT
shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
mkdir -p "$shots"

# The game keeps its settings beside itself: run a private copy.
cp "$game" "$here/quillmarsh"
"$here/quillmarsh" &
pid=$!

win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillmarsh$' | head -n1)
[[ -n "$win" ]] || { echo "no hunt window"; exit 1; }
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
xdotool key --window "$win" F4
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then echo "F4 did not end the game"; exit 1; fi

ini="$here/quillmarsh.ini"
[[ -f "$ini" ]] || { echo "no settings file"; exit 1; }
lines=$(wc -l < "$ini")
[[ $lines -eq 9 ]] || { echo "settings file has $lines lines"; exit 1; }
grep -q $'^\\[High Score Info\\]\r$' "$ini"
grep -q $'^SHOWTREE=False\r$' "$ini"
echo "e2e hunt window: ok"
