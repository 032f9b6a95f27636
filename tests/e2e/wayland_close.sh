#!/usr/bin/env bash
# The desktop closes the game's windows: on a headless sway, each window is
# focused and `swaymsg kill` sends the compositor's close request, the one
# KWin's close box and mutter's Alt+F4 send. Each must do what its close box
# does (tests/e2e/wayland_close.py walks the roads): a dialog closes and the
# hunt goes on, the customize dialog writing nothing; the last window's close
# ends the game with status 0, the hunt window's writing the settings file.
# sway will not run as root: as root, the test runs it as nobody.
set -euo pipefail
game=$1
atspi_bus=${2:-/usr/libexec/at-spi-bus-launcher}
e2e=$(dirname "$0")
here=$(mktemp -d)
pids=()
cleanup() {
  stop_pids
  rm -rf "$here"
}
# shellcheck source=tests/e2e/wayland_bus.sh
source "$e2e/wayland_bus.sh"
trap cleanup EXIT
fail() {
  echo "e2e wayland_close: $*"
  for log in "$here"/*.log; do
    [[ -s $log ]] && sed "s|^|  $(basename "$log" .log): |" "$log" | tail -n 20
  done
  exit 1
}
for tool in sway swaymsg dbus-daemon dbus-send "$atspi_bus"; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --test installs it)"
done

unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM SWAYSOCK
unset QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_CLIENT_BUFFER_INTEGRATION XDG_SESSION_TYPE
a11y_bus_start "$here" "$atspi_bus" >"$here/why" || fail "$(cat "$here/why")"

# sway, drawn in memory, with no input devices and no X server of its own.
start_sway
socket="" SWAYSOCK=""
for _ in $(seq 300); do
  socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
  SWAYSOCK=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'sway-ipc.*.sock' | head -n 1)
  [[ -n $socket && -n $SWAYSOCK ]] && break
  sleep 0.1
done
[[ -n $socket && -n $SWAYSOCK ]] || fail "sway did not start"
export SWAYSOCK

# The settings file as another hand wrote it (LF line ends): a write by the
# game puts it in the game's own layout.
printf '[High Score Info]\nHighScoreName=Old Hand\nHighScore=9999\n[Game Options]\nSHOWSHOTGUN=True\nSHOWEJECT=True\nSHOWTREE=True\n' \
  >"$here/untouched.ini"
printf ' \r\n[High Score Info]\r\nHighScoreName=Old Hand\r\nHighScore=9999\r\n \r\n[Game Options]\r\nSHOWSHOTGUN=True\r\nSHOWEJECT=True\r\nSHOWTREE=True\r\n' \
  >"$here/written.ini"

# One road on a private copy of the game; the game must end by itself, with
# status 0, leaving the settings file as the file `expected` holds it.
road() {
  local name=$1 expected=$2
  mkdir "$here/$name"
  cp "$game" "$here/$name/quillmarsh"
  cp "$here/untouched.ini" "$here/$name/quillmarsh.ini"
  # Under the sanitizers, full stacks for what Qt's Wayland client keeps to
  # the end (tests/sanitizers/lsan.supp names it): that library has no frame
  # pointers, and the program ends here by its last window, leak check and all.
  (cd / && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy WAYLAND_DISPLAY=$socket \
    XDG_SESSION_TYPE=wayland ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0 \
    exec "$here/$name/quillmarsh") >"$here/$name.log" 2>&1 &
  local pid=$!
  pids+=("$pid")
  WAYLAND_DISPLAY=$socket QM_CLOSE_INI=$here/$name/quillmarsh.ini QM_WALK_TIMEOUT=${QM_WALK_TIMEOUT:-60} \
    /usr/bin/python3 -W ignore::DeprecationWarning "$e2e/wayland_close.py" "$pid" "$name" ||
    fail "the $name road stopped"
  for _ in $(seq 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$name: the game runs on with no window after the desktop closed its last one"
  local rc=0
  wait "$pid" || rc=$?
  ((rc == 0)) || fail "$name: the game ended with status $rc"
  cmp -s "$expected" "$here/$name/quillmarsh.ini" ||
    fail "$name: settings file afterwards: $(od -c "$here/$name/quillmarsh.ini" | head -n 12)"
  echo "e2e wayland_close: $name ok"
}

# No hunt was played: nothing is written.
road splash "$here/untouched.ini"
road chooser "$here/untouched.ini"
# The hunt window's close ends the game, which writes the settings.
road hunt "$here/written.ini"
# The final score's close writes nothing of its own; the hunt window, gone
# with the program, writes the settings.
road score "$here/written.ini"
echo "e2e wayland_close: ok"
