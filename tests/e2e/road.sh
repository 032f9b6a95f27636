#!/usr/bin/env bash
# Walks the real game's road of windows under the X server in $DISPLAY:
# start-up screen, About and back, location chooser, a hunt, the final score
# with a new high score, and Exit. Screenshots go beside the program.
set -euo pipefail
# shellcheck source=scripts/lib/game.sh
source "$(dirname "$0")/../../scripts/lib/game.sh"
e2e_begin road "$1"

# The game finds its read-me beside itself too.
[[ -f "$(dirname "$game")/Readme.doc" ]] || fail "the build put no Readme.doc beside the program"
cp "$(dirname "$game")/Readme.doc" "$here/"
# A stand-in for the first editor the game tries, found first on the search
# path, notes what it was given.
mkdir -p "$here/bin"
cat > "$here/bin/gnome-text-editor" <<EOF
#!/bin/sh
printf '%s\n' "\$@" > "$here/editor-args"
EOF
chmod +x "$here/bin/gnome-text-editor"
# An earlier best hunter, whose name the score window offers for replacing.
printf '[High Score Info]\r\nHighScoreName=Old Hand\r\nHighScore=50\r\n' > "$here/quillmarsh.ini"
start_game PATH="$here/bin:$PATH"

# Start-up screen: 4920 x 6750 twips.
splash=$(splash_window) || fail "no start-up screen"
# The title picture, 318 x 238 at (6, 18), is painted (a loaded machine may
# take a moment to paint it).
eval "$(xdotool getwindowgeometry --shell "$splash")"
for _ in 1 2 3 4 5 6; do
  sleep 0.5
  screenshot road_1_splash
  colours=$(colours_in "$shots/road_1_splash.png" "318x238+$((X + 6))+$((Y + 18))")
  ((colours > 200)) && break
done
((colours > 200)) || fail "title picture looks empty ($colours colours)"

# About hides the start-up screen; Return brings it back.
keys_to "$splash" alt+a
about=$(find_window '^Quillmarsh$' 270x209) || fail "no About box"
sleep 0.3
xdotool search --onlyvisible --name '^Quillmarsh$' | grep -qx "$splash" &&
  fail "start-up screen not hidden behind About"
screenshot road_2_about
# The dove flies: the box does not look the same a moment later. Its path
# repeats every 23 ticks (about 0.36 s) and its wings every 5, so a single
# fixed gap can land on the same picture; look a few times at uneven gaps.
eval "$(xdotool getwindowgeometry --shell "$about")"
box="${WIDTH}x${HEIGHT}+${X}+${Y}"
convert "$shots/road_2_about.png" -crop "$box" +repage "$here/a.png"
moved=0
for gap in 0.1 0.17 0.23 0.31; do
  sleep "$gap"
  import -window root "$here/about_later.png"
  convert "$here/about_later.png" -crop "$box" +repage "$here/b.png"
  moved=$(compare -metric AE "$here/a.png" "$here/b.png" null: 2>&1 || true)
  ((${moved%%.*} > 50)) && break
done
((${moved%%.*} > 50)) || fail "the About box's dove does not move ($moved pixels changed)"
keys_to "$about" Return
splash=$(splash_window) || fail "start-up screen did not come back"

# Begin: the chooser, opening on the morning field.
keys_to "$splash" alt+b
chooser=$(chooser_window) || fail "no location chooser"
wait_gone '^Quillmarsh$' 328x450 || fail "start-up screen still open"
sleep 0.5
screenshot road_3_chooser

# Hunt Here: the hunt window, 640 pixels wide.
keys_to "$chooser" alt+h
hunt=$(hunt_window) || fail "no hunt window"
wait_gone '^Choose Your Hunting Location!$' || fail "chooser still open"
sleep 1
screenshot road_4_hunt

# Help > Read Me (F1) opens the read-me beside the program, by its full path,
# whatever the current folder, and the hunt goes on.
keys_to "$hunt" F1
for _ in $(seq 50); do [[ -s "$here/editor-args" ]] && break; sleep 0.1; done
[[ "$(cat "$here/editor-args" 2>/dev/null)" == "$here/Readme.doc" ]] ||
  fail "Read Me gave the editor '$(cat "$here/editor-args" 2>/dev/null)'"
hunt_window >/dev/null || fail "the hunt window went away after Read Me"

# Finish Hunt: an untouched hunt ends with the full shot bonus, 100 points,
# which beats the old high score of 50, so the announcement comes first. Alt+F
# also names the File menu, so the button is clicked.
click_hunt_button "$hunt" finish
box=$(find_window '^New High Score$') || fail "no new high score message"
wait_gone '^Quillmarsh$' '640x*' || fail "hunt window still open"
xdotool search --onlyvisible --name '^Quillmarsh Final Score$' >/dev/null &&
  fail "score window shown before the message"
screenshot road_5_new_high_score
keys_to "$box" Return

# The score window with the name box focused and the old name selected:
# typing replaces it.
score=$(find_window '^Quillmarsh Final Score$') || fail "no final score window"
sleep 0.3
type_to "$score" 'E2E Hunter'
sleep 0.3
screenshot road_6_score
# The game may be gone before the keys are released, which xdotool reports.
keys_to "$score" alt+x || true
wait_exit "$pid" || fail "Exit did not end the game"
pid=""

ini="$here/quillmarsh.ini"
[[ -f "$ini" ]] || fail "the new high score was not stored"
grep -q $'^HighScoreName=E2E Hunter\r$' "$ini" || fail "name not stored: $(cat "$ini")"
grep -q $'^HighScore=100\r$' "$ini" || fail "score not stored: $(cat "$ini")"
echo "e2e road: ok"
