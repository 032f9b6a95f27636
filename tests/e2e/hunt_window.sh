#!/usr/bin/env bash
# Starts the real game under the X server in $DISPLAY, goes through the
# start-up screen and the chooser to the hunt window, looks at it, types a
# dove limit into Game > Customize, ends it with F4 and checks the settings
# file it wrote. Then the same under a Turkish and a German locale, which the
# toolkit hands the game: a settings file as the game writes it survives the
# hunt unchanged, Boolean text reads as under C, and "3.5" typed as the dove
# limit shows the status bar of a "4" typed under C.
set -euo pipefail
# shellcheck source=scripts/lib/game.sh
source "$(dirname "$0")/../../scripts/lib/game.sh"
e2e_begin "hunt window" "$1"
ini="$here/quillmarsh.ini"

# The dove limit's box in the customize dialog, in pixels from the dialog's
# top left: the "Customizable Variables" frame at 3735, 90 twips, the box at
# 2070, 225 in it, 350 x 330 (a wider caption moves it right by a few pixels).
limit_box_x=$(((3735 + 2070 + 175) / QM_TWIPS_PER_PIXEL))
limit_box_y=$(((90 + 225 + 165) / QM_TWIPS_PER_PIXEL))

# Saves the status bar's first panel, the dove limit, as NAME.png among the
# shots.
#   limit_panel WINDOW NAME
limit_panel() {
  local x y
  read -r x y <<<"$(hunt_point "$1" 2 494)"
  import -window root "$here/whole.png"
  convert "$here/whole.png" -crop "88x20+$x+$y" +repage "$shots/$2.png"
}

# Types TEXT as the dove limit in Game > Customize, returns, and loads a shell,
# which shows the limit in the status bar.
#   type_limit WINDOW TEXT
type_limit() {
  # shellcheck disable=SC2034  # all set by the eval, only some read
  local dlg X Y WIDTH HEIGHT SCREEN WINDOW
  keys_to "$1" alt+g
  xdotool key --clearmodifiers c
  dlg=$(find_window '^Customize Quillmarsh$') || fail "Game > Customize did not open"
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  xdotool mousemove $((X + limit_box_x)) $((Y + limit_box_y)) click 1
  sleep 0.2
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 40 "$2"
  keys_to "$dlg" alt+r
  wait_gone '^Customize Quillmarsh$' || fail "the customize dialog did not close"
  click_hunt_button "$1" load
  # The pointer off the game, so that no tooltip covers the status bar.
  xdotool mousemove 1000 740
  sleep 0.5
}

# Under C, without a settings file.
start_game LC_ALL=C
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

# The limit typed shows in the status bar; the picture of it is what the
# other locales are held to.
limit_panel "$win" hunt_window_limit_before
type_limit "$win" 4
limit_panel "$win" hunt_window_limit_4
[[ $(compare -metric AE "$shots/hunt_window_limit_before.png" "$shots/hunt_window_limit_4.png" null: 2>&1) != 0 ]] ||
  fail "the status bar did not change when the dove limit was typed"

exit_from_hunt "$win" "$pid" || fail "F4 did not end the game"
pid=""

[[ -f "$ini" ]] || fail "no settings file"
lines=$(wc -l < "$ini")
[[ $lines -eq 9 ]] || fail "settings file has $lines lines"
grep -q $'^\\[High Score Info\\]\r$' "$ini" || fail "no high score section: $(cat "$ini")"
grep -q $'^SHOWTREE=False\r$' "$ini" || fail "SHOWTREE not stored: $(cat "$ini")"

# Under the player's locale: the best hunter's name with a letter beyond
# ASCII, the keys as the game writes them ("HighScoreName" holds the "i"
# whose Turkish capital is no single byte), Boolean text as a fraction and
# in other letter cases.
for locale in tr_TR.UTF-8 de_DE.UTF-8; do
  locale -a | grep -qix "${locale%.*}\.utf-\?8" ||
    fail "the locale $locale is missing: bash scripts/setup.sh --test makes it"
  tag=hunt_window_${locale%%.*}
  printf ' \r\n[High Score Info]\r\nHighScoreName=Ay\xc5\x9fe\r\nHighScore=500\r\n \r\n[Game Options]\r\n%s\r\n%s\r\n%s\r\n' \
    SHOWSHOTGUN=0.5 SHOWEJECT=false SHOWTREE=TRUE > "$ini"
  start_game LC_ALL="$locale"
  win=$(walk_to_hunt) || fail "$locale: the walk to the hunt stopped"
  sleep 1
  screenshot "$tag"
  type_limit "$win" 3.5
  limit_panel "$win" "${tag}_limit_3.5"
  [[ $(compare -metric AE "$shots/hunt_window_limit_4.png" "$shots/${tag}_limit_3.5.png" null: 2>&1) == 0 ]] ||
    fail "$locale: 3.5 typed as the dove limit does not show as 4 does under C (${tag}_limit_3.5.png)"
  exit_from_hunt "$win" "$pid" || fail "$locale: F4 did not end the game"
  pid=""
  expected=$(printf ' \r\n[High Score Info]\r\nHighScoreName=Ay\xc5\x9fe\r\nHighScore=500\r\n \r\n[Game Options]\r\n%s\r\n%s\r\n%s\r\n' \
    SHOWSHOTGUN=True SHOWEJECT=False SHOWTREE=True | od -c)
  [[ $(od -c < "$ini") == "$expected" ]] || fail "$locale: the settings file came back as: $(cat -A "$ini")"
done
echo "e2e hunt window: ok"
