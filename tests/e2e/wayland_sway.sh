#!/usr/bin/env bash
# The real game on a headless sway, a compositor that draws window frames
# itself: the game must leave Qt's frames, and the GL stack they load, off,
# and stay within 1.15 x the peak memory of the same walk on X (Xvfb).
# sway will not run as root: as root, the test runs it as nobody.
set -euo pipefail
game=$1
atspi_bus=${2:-/usr/libexec/at-spi-bus-launcher}
e2e=$(dirname "$0")
here=$(mktemp -d)
pids=()
cleanup() {
  stop_pids
  xvfb_stop
  rm -rf "$here"
}
# shellcheck source=scripts/lib/xvfb.sh
source "$e2e/../../scripts/lib/xvfb.sh"
# shellcheck source=tests/e2e/wayland_bus.sh
source "$e2e/wayland_bus.sh"
trap cleanup EXIT
fail() {
  echo "e2e wayland_sway: $*"
  for log in "$here"/*.log; do
    [[ $log == */protocol.log ]] && continue
    [[ -s $log ]] && sed "s|^|  $(basename "$log" .log): |" "$log" | tail -n 20
  done
  exit 1
}
for tool in sway Xvfb dbus-daemon dbus-send "$atspi_bus"; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --test installs it)"
done

unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM
unset QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_CLIENT_BUFFER_INTEGRATION XDG_SESSION_TYPE
a11y_bus_start "$here" "$atspi_bus" >"$here/why" || fail "$(cat "$here/why")"

# The same walk on X first, for its peak memory; Qt's X platform loads no
# GL for these windows either.
xvfb_start >"$here/xvfb.log" 2>&1 || fail "Xvfb did not start"
walk x11 QT_QPA_PLATFORM=xcb
xvfb_stop
unset DISPLAY

# sway, drawn in memory, with no input devices and no X server of its own.
start_sway
socket=""
for _ in $(seq 300); do
  socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
  [[ -n $socket ]] && break
  sleep 0.1
done
[[ -n $socket ]] || fail "sway did not start"
# The player's usual start on a Wayland desktop: nothing forces the platform.
# The walk fails if the GL stack is loaded.
QM_WALK_WINDOWS=$here/windows walk sway WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client
mv "$here/sway.err" "$here/protocol.log"

# Each window's buffer is its content's size: the game drew no frame.
/usr/bin/python3 "$e2e/wayland_frames.py" "$here/protocol.log" "$here/windows" none ||
  fail "the game drew frames of its own on sway (above)"
# Qt asked sway to draw them, and sway agreed (mode 2, server side).
grep -q -E 'zxdg_toplevel_decoration_v1@[0-9]+\.configure\(2\)' "$here/protocol.log" ||
  fail "sway was never asked to draw a window's frame"
grep -q 'wl_display@1.error' "$here/protocol.log" && fail "a protocol error: $(grep 'wl_display@1.error' "$here/protocol.log")"

x11_kb=$(cat "$here/x11.peak") sway_kb=$(cat "$here/sway.peak")
echo "e2e wayland_sway: peak memory $((sway_kb / 1024)) MiB on sway, $((x11_kb / 1024)) MiB on X ($sway_kb / $x11_kb kB)"
((sway_kb * 100 <= x11_kb * 115)) || fail "peak memory on sway $sway_kb kB is over 1.15 x the $x11_kb kB on X"
echo "e2e wayland_sway: ok"
