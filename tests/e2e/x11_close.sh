#!/usr/bin/env bash
# The desktop's close on X (WM_DELETE_WINDOW, what a window manager sends for
# its close box or Alt+F4), under the X server in $DISPLAY: the start-up
# screen's ends the game writing nothing; About and Customize over a hunt
# close and the hunt goes on, the settings file untouched; the hunt window's
# ends the game, which writes its settings.
set -euo pipefail
# shellcheck source=scripts/lib/game.sh
source "$(dirname "$0")/../../scripts/lib/game.sh"
e2e_begin "x11 close" "$1"
close_x() { /usr/bin/python3 "$(dirname "$0")/wm_close.py" "$1"; }
printf '[High Score Info]\nHighScoreName=Old Hand\nHighScore=9999\n' >"$here/untouched.ini"
cp "$here/untouched.ini" "$here/quillmarsh.ini"

# Ends with status 0 within 10 s, or fails saying what was closed.
ended() {
  wait_exit "$pid" || fail "the game runs on with no window after $1 closed"
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  ((rc == 0)) || fail "the game ended with status $rc after $1 closed"
}

start_game SDL_AUDIODRIVER=dummy
close_x "$(splash_window)"
ended "the start-up screen"
cmp -s "$here/untouched.ini" "$here/quillmarsh.ini" || fail "the start-up screen's close wrote the settings file"

start_game SDL_AUDIODRIVER=dummy
hunt=$(walk_to_hunt) || fail "the walk to the hunt stopped"
# Each as "menu key, item key, title, size" of the window it opens.
for dialog in "h a ^Quillmarsh$ 2[0-9][0-9]x*" "g c ^Customize.Quillmarsh$ *"; do
  read -r menu item title size <<<"$dialog"
  keys_to "$hunt" "alt+$menu" "$item"
  w=$(find_window "$title" "$size") || fail "no $title window from alt+$menu $item"
  close_x "$w"
  wait_gone "$title" "$size" || fail "$title did not close"
  hunt_window >/dev/null || fail "the hunt window went with $title"
  cmp -s "$here/untouched.ini" "$here/quillmarsh.ini" || fail "$title's close wrote the settings file"
done
close_x "$hunt"
ended "the hunt window"
{ grep -q $'^\\[High Score Info\\]\r$' "$here/quillmarsh.ini" && grep -q $'^HighScore=9999\r$' "$here/quillmarsh.ini"; } ||
  fail "the hunt window's close did not write the settings: $(od -c "$here/quillmarsh.ini" | head -n 8)"
echo "e2e x11 close: ok"
