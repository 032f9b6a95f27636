#!/usr/bin/env bash
# Starts the real game under the X server in $DISPLAY, goes through the
# start-up screen and the chooser to the hunt window, looks at it, ends it
# with F4 and checks the settings file it wrote.
set -euo pipefail
# shellcheck source=scripts/lib/game.sh
source "$(dirname "$0")/../../scripts/lib/game.sh"
e2e_begin "hunt window" "$1"
start_game

win=$(walk_to_hunt) || fail "the walk to the hunt stopped"
sleep 1
screenshot hunt_window

# The window has the hunt window's size: 640 wide, 518 + menu bar high.
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH -eq 640 ]] || fail "width $WIDTH"
((HEIGHT > QM_HUNT_AREA_HEIGHT && HEIGHT < 560)) || fail "height $HEIGHT"

# The screenshot shows a painted field, not an empty window: many colours.
colours=$(colours_in "$shots/hunt_window.png" "640x300+$X+$((Y + 40))")
((colours > 200)) || fail "field looks empty ($colours colours)"

exit_from_hunt "$win" "$pid" || fail "F4 did not end the game"
pid=""

ini="$here/quillmarsh.ini"
[[ -f "$ini" ]] || fail "no settings file"
lines=$(wc -l < "$ini")
[[ $lines -eq 9 ]] || fail "settings file has $lines lines"
grep -q $'^\\[High Score Info\\]\r$' "$ini" || fail "no high score section: $(cat "$ini")"
grep -q $'^SHOWTREE=False\r$' "$ini" || fail "SHOWTREE not stored: $(cat "$ini")"
echo "e2e hunt window: ok"
