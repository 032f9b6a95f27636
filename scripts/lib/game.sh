# shellcheck shell=bash
# Helpers for driving the real game under the X server in $DISPLAY: for the
# end-to-end tests, the benchmarks and the package checks.

# The windows are laid out in twips, 15 to the pixel on a plain screen.
QM_TWIPS_PER_PIXEL=15
# The hunt window's area below its menu bar: the field and the buttons under it.
QM_HUNT_AREA_HEIGHT=518
# Buttons of the hunt window: left, top, width and height in twips, from the
# top of the area below the menu bar.
declare -A QM_HUNT_BUTTONS=(
  [load]="5355 6705 555 510"
  [buy]="6840 6750 1230 510"
  [finish]="8235 6750 1230 510"
)
# The chooser's option buttons, by location number: left, top and height in
# twips. A point a little inside the left edge lands on the button's circle.
QM_LOCATION_OPTIONS=("360 1935 330" "3105 1935 330" "360 4365 285" "3105 4320 330")

# The opening of a script that drives one run of the game:
#   e2e_begin NAME GAME
# sets game, here (a private folder, removed at exit, holding a copy of the
# game: it keeps its settings beside itself), shots (where screenshots go) and
# pid (the game once start_game has run, stopped at exit unless cleared).
# fail then says what went wrong under NAME, keeps a screenshot of the screen
# and ends the script.
e2e_begin() {
  QM_E2E_NAME=$1
  game=$2
  here=$(mktemp -d)
  pid=""
  trap e2e_end EXIT
  shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
  mkdir -p "$shots"
  cp "$game" "$here/quillmarsh"
  # Defined here, not with the rest, so scripts that source this file for its
  # helpers keep the fail they define themselves.
  # shellcheck disable=SC2317  # called by the scripts, not here
  fail() {
    echo "e2e $QM_E2E_NAME: $*"
    import -window root "$shots/${QM_E2E_NAME// /_}_failure.png" 2>/dev/null || true
    exit 1
  }
}

e2e_end() {
  if [[ -n $pid ]]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$here"
}

# Starts the private copy of the game in the background from the root folder,
# so nothing it finds depends on where the script was run; sets pid. Any
# NAME=VALUE arguments are added to its environment.
#   start_game [NAME=VALUE...]
start_game() {
  (cd / && exec env "$@" "$here/quillmarsh") &
  pid=$!
}

# Saves a screenshot of the whole screen as NAME.png among the shots.
screenshot() {
  import -window root "$shots/$1.png"
}

# Prints the id of a visible window whose title matches the pattern and whose
# size matches the glob (for example "328x450" or "640x*"), waiting up to 20 s.
find_window() {
  local name=$1 size=${2:-*} w geom
  for _ in $(seq 200); do
    for w in $(xdotool search --onlyvisible --name "$name" 2>/dev/null); do
      geom=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry:/ {print $2}')
      # shellcheck disable=SC2053
      if [[ -n $geom && $geom == $size ]]; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Waits until no visible window matches the title and size any more.
wait_gone() {
  local name=$1 size=${2:-*} w geom found
  for _ in $(seq 100); do
    found=""
    for w in $(xdotool search --onlyvisible --name "$name" 2>/dev/null); do
      geom=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry:/ {print $2}')
      # shellcheck disable=SC2053
      [[ -n $geom && $geom == $size ]] && found=1
    done
    [[ -z $found ]] && return 0
    sleep 0.1
  done
  return 1
}

# Gives a window the keyboard and types keys into it. Without a window
# manager activation is not possible, so focus it directly.
keys_to() {
  local w=$1
  shift
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  sleep 0.2
  xdotool key --clearmodifiers "$@"
}

# Types text into a window.
type_to() {
  local w=$1
  xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
  sleep 0.2
  xdotool type --delay 40 "$2"
}

# Waits up to 10 s for the process to end; fails if it does not.
wait_exit() {
  local pid=$1
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Number of colours in a region of a screenshot: a painted picture has many.
colours_in() {
  local shot=$1 geometry=$2
  convert "$shot" -crop "$geometry" +repage -format %k info:
}

# The centre of a hunt window button (load, buy or finish) in pixels from the
# top-left of the area below the menu bar: prints "X Y".
hunt_button() {
  local left top width height
  read -r left top width height <<<"${QM_HUNT_BUTTONS[$1]:?unknown hunt window button $1}"
  echo "$(((left + width / 2) / QM_TWIPS_PER_PIXEL)) $(((top + height / 2) / QM_TWIPS_PER_PIXEL))"
}

# The height of the hunt window's menu bar: what the window has above the area
# below it.
menu_height() {
  # shellcheck disable=SC2034  # all set by the eval, only some read
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo $((HEIGHT - QM_HUNT_AREA_HEIGHT))
}

# Screen position of a point given in pixels from the top-left of the hunt
# window's area below the menu bar: prints "X Y".
#   hunt_point WINDOW X Y
hunt_point() {
  # shellcheck disable=SC2034  # all set by the eval, only some read
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$((X + $2)) $((Y + HEIGHT - QM_HUNT_AREA_HEIGHT + $3))"
}

# Clicks a hunt window button (load, buy or finish).
#   click_hunt_button WINDOW NAME
click_hunt_button() {
  local x y menu
  read -r x y <<<"$(hunt_button "$2")"
  menu=$(menu_height "$1")
  xdotool mousemove --window "$1" "$x" $((menu + y)) click 1
}

# The start-up screen, once it shows; prints its window id.
splash_window() {
  find_window '^Quillmarsh$' 328x450 || { echo "no start-up screen" >&2; return 1; }
}

# The location chooser, once it shows; prints its window id.
chooser_window() {
  find_window '^Choose Your Hunting Location!$' || { echo "no location chooser" >&2; return 1; }
}

# The hunt window, once it shows; prints its window id.
hunt_window() {
  find_window '^Quillmarsh$' '640x*' || { echo "no hunt window" >&2; return 1; }
}

# From the chooser to the hunt, at location 0-3 if one is given, else at the
# one the chooser opens on; prints the hunt window's id.
#   hunt_from_chooser [LOCATION]
hunt_from_chooser() {
  local chooser left top height
  chooser=$(chooser_window) || return 1
  if [[ -n ${1:-} ]]; then
    read -r left top height <<<"${QM_LOCATION_OPTIONS[$1]:?unknown location $1}"
    xdotool mousemove --window "$chooser" $(((left + 150) / QM_TWIPS_PER_PIXEL)) \
      $(((top + height / 2) / QM_TWIPS_PER_PIXEL)) click 1
    sleep 0.3
    # The pointer off the game again, as a player's rests elsewhere.
    xdotool mousemove 1000 740
  fi
  keys_to "$chooser" alt+h
  hunt_window
}

# The walk a player takes from the start-up screen (Begin) through the chooser
# (Hunt Here) to the hunt; prints the hunt window's id. What did not show is
# said on standard error.
#   walk_to_hunt [LOCATION]
walk_to_hunt() {
  local splash
  splash=$(splash_window) || return 1
  keys_to "$splash" alt+b
  hunt_from_chooser "$@"
}

# Ends the game from its hunt window with F4 (File > Exit) and waits for it to
# go; fails if it does not.
#   exit_from_hunt WINDOW PID
exit_from_hunt() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
  # The game may be gone before the key is released, which xdotool reports.
  xdotool key --window "$1" F4 2>/dev/null || true
  local gone=0
  wait_exit "$2" || gone=$?
  # A release that found the window gone leaves F4 down in the server, and the
  # next game would never see F4 pressed.
  xdotool keyup F4 2>/dev/null || true
  return "$gone"
}

# A running program's peak memory so far (VmHWM), in KiB.
#   peak_memory_kib PID
peak_memory_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$1/status"; }
