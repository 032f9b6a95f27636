#!/usr/bin/env bash
# The real game as a native Wayland client of a headless Weston, with no X
# server at all: start-up screen, chooser, a hunt with a message box, a load
# and a shot, File > Exit, then the settings file. Weston draws no window
# frames, so the game's windows carry Qt's own. No tool may inject input
# into a Wayland session, so tests/e2e/wayland_walk.py drives the game over
# the accessibility bus (AT-SPI actions), on a private D-Bus session.
set -euo pipefail
game=$1
atspi_bus=${2:-/usr/libexec/at-spi-bus-launcher}
walker=$(dirname "$0")/wayland_walk.py
frames=$(dirname "$0")/wayland_frames.py
# shellcheck source=tests/e2e/wayland_bus.sh
source "$(dirname "$0")/wayland_bus.sh"
here=$(mktemp -d)
pids=()
cleanup() {
  stop_pids
  rm -rf "$here"
}
trap cleanup EXIT
shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
mkdir -p "$shots"
fail() {
  echo "e2e wayland: $*"
  (cd "$shots" && rm -f wayland-screenshot-*.png && timeout 20 weston-screenshooter >/dev/null 2>&1 &&
    mv wayland-screenshot-*.png wayland_failure.png) || true
  [[ -s $here/game.log ]] && sed 's/^/  game: /' "$here/game.log" | tail -n 20
  exit 1
}
for tool in weston weston-screenshooter dbus-daemon dbus-send "$atspi_bus"; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --test installs it)"
done

# Nothing of the caller's session leaks in: no X server to fall back on, no
# other compositor, no other bus.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM
unset QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_CLIENT_BUFFER_INTEGRATION
export XDG_RUNTIME_DIR=$here/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A compositor with a 1024 x 768 output drawn in memory (pixman, so that a
# failure can be photographed).
export WAYLAND_DISPLAY=quillmarsh-e2e
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 --socket="$WAYLAND_DISPLAY" \
  --idle-time=0 --no-config --debug >"$here/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do [[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] && break; sleep 0.1; done
[[ -S $XDG_RUNTIME_DIR/$WAYLAND_DISPLAY ]] || { cat "$here/weston.log"; fail "weston did not start"; }

# A private session bus, and on it the accessibility bus with its registry.
a11y_bus_start "$here" "$atspi_bus" >"$here/why" || fail "$(cat "$here/why")"

# The game keeps its settings beside itself: a private copy, with a settings
# file in another hand's layout (LF line ends) that Exit rewrites in its own.
cp "$game" "$here/quillmarsh"
printf '[High Score Info]\nHighScoreName=Old Hand\nHighScore=50\n[Game Options]\nSHOWSHOTGUN=True\nSHOWEJECT=True\nSHOWTREE=False\n' \
  >"$here/quillmarsh.ini"
# The sound is not this test's subject, and no sound server runs here. The
# game's requests to the compositor are logged, to tell its frames by.
(cd / && QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy WAYLAND_DEBUG=client \
  exec "$here/quillmarsh") >"$here/game.log" 2>"$here/protocol.log" &
game_pid=$!
pids+=("$game_pid")

# Qt's frames load the GL stack: that is their price where the compositor
# draws none. A photograph of the hunt with its message box, frames and all.
rm -f "$shots/wayland_frames.png"
QM_WALK_GL=any QM_WALK_WINDOWS=$here/windows QM_WALK_PEAK=$here/peak \
  QM_WALK_SHOT="cd '$here' && rm -f wayland-screenshot-*.png && weston-screenshooter && mv wayland-screenshot-*.png '$shots/wayland_frames.png'" \
  QM_WALK_TIMEOUT=${QM_WALK_TIMEOUT:-60} /usr/bin/python3 -W ignore::DeprecationWarning "$walker" "$game_pid" ||
  fail "the walk stopped"
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "File > Exit did not end the game"
wait "$game_pid" || fail "the game ended with status $?"

# Exit stored the same high score and options, in the game's own layout.
expected=$' \r\n[High Score Info]\r\nHighScoreName=Old Hand\r\nHighScore=50\r\n \r\n[Game Options]\r\nSHOWSHOTGUN=True\r\nSHOWEJECT=True\r\nSHOWTREE=False\r\n'
[[ "$(cat "$here/quillmarsh.ini")" == "${expected%$'\r\n'}"$'\r' ]] ||
  fail "settings file after Exit: $(od -c "$here/quillmarsh.ini" | head -n 20)"
# Every window, message box included, had Qt's frame around it.
/usr/bin/python3 "$frames" "$here/protocol.log" "$here/windows" qt || fail "windows without Qt's frames (above)"
# Qt found its buffer integration and missed no plugin.
grep -v '^\[' "$here/protocol.log" >>"$here/game.log" || true
if grep -E -i 'buffer integration|platform plugin' "$here/game.log"; then fail "Qt complained (above)"; fi
echo "e2e wayland: peak memory $(($(cat "$here/peak") / 1024)) MiB with Qt's frames"
echo "e2e wayland: ok"
