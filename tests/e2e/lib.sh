# Helpers for driving the real game under the X server in $DISPLAY.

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
