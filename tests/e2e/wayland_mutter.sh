#!/usr/bin/env bash
# The real game on a headless mutter (GNOME's compositor), which draws no
# frames for Wayland windows:
#   wayland_mutter.sh GAME [AT-SPI LAUNCHER] xwayland
#     a session that offers XWayland, as every GNOME session does: the game
#     opens through it, mutter frames its windows as its own X windows (a
#     close box, no maximise box on these fixed-size windows), the High Score
#     message box opens over the hunt window, the GL stack stays unloaded,
#     and peak memory stays within 1.15 x that of the same walk on X (Xvfb).
#   wayland_mutter.sh GAME [AT-SPI LAUNCHER] native
#     mutter without XWayland: the game stays a native Wayland client, with
#     Qt's own frames around every window, even where DISPLAY names an X
#     display that no longer answers.
set -euo pipefail
game=$1
atspi_bus=${2:-/usr/libexec/at-spi-bus-launcher}
mode=${3:-xwayland}
e2e=$(dirname "$0")
here=$(mktemp -d)
pids=()
shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
mkdir -p "$shots"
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
  echo "e2e wayland_mutter ($mode): $*"
  for log in "$here"/*.log; do
    [[ $log == */protocol.log ]] && continue
    [[ -s $log ]] && sed "s|^|  $(basename "$log" .log): |" "$log" | tail -n 20
  done
  exit 1
}
[[ $mode == xwayland || $mode == native ]] || fail "mode is xwayland or native, not '$mode'"
tools=(mutter dbus-daemon dbus-send "$atspi_bus")
[[ $mode == xwayland ]] && tools+=(Xvfb Xwayland xdotool xprop xwininfo import convert)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh --test installs it)"
done

unset DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM
unset QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_CLIENT_BUFFER_INTEGRATION XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
a11y_bus_start "$here" "$atspi_bus" >"$here/why" || fail "$(cat "$here/why")"

if [[ $mode == xwayland ]]; then
  # The same walk on X first, for its peak memory.
  xvfb_start >"$here/xvfb.log" 2>&1 || fail "Xvfb did not start"
  walk x11 QT_QPA_PLATFORM=xcb
  xvfb_stop
  unset DISPLAY
fi

# mutter, drawn in memory, on the session bus the accessibility bus is on.
# Outside a GNOME session's service mutter starts XWayland with itself (the
# session starts it for the first X client); it puts the X sockets in the
# system's X folder, which it insists be world-writable and sticky (a desktop
# system makes it at boot).
export XDG_RUNTIME_DIR=$here/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
x11=()
if [[ $mode == native ]]; then
  x11=(--no-x11)
elif [[ ! -d /tmp/.X11-unix ]]; then
  mkdir -m 1777 /tmp/.X11-unix || fail "cannot make /tmp/.X11-unix for XWayland"
fi
(cd / && exec mutter --headless --wayland "${x11[@]}" --virtual-monitor 1024x768 \
  --wayland-display=quillmarsh-mutter) >"$here/mutter.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  [[ -S $XDG_RUNTIME_DIR/quillmarsh-mutter ]] && break
  kill -0 "${pids[-1]}" 2>/dev/null || fail "mutter ended"
  sleep 0.1
done
[[ -S $XDG_RUNTIME_DIR/quillmarsh-mutter ]] || fail "mutter did not start"
session=(WAYLAND_DISPLAY=quillmarsh-mutter XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME)

if [[ $mode == native ]]; then
  # No X display offered: Qt's frames, and the GL stack they load, as on Weston.
  QM_WALK_GL=any QM_WALK_WINDOWS=$here/windows walk mutter "${session[@]}" WAYLAND_DEBUG=client
  mv "$here/mutter.err" "$here/protocol.log"
  [[ $(cat "$here/mutter.platform") == wayland* ]] ||
    fail "the game ran on '$(cat "$here/mutter.platform")', not natively on Wayland"
  /usr/bin/python3 "$e2e/wayland_frames.py" "$here/protocol.log" "$here/windows" qt ||
    fail "windows without Qt's frames on mutter without XWayland (above)"
  # An X display named but not served (an XWayland gone): Qt's road through
  # it fails, and the game falls back on Wayland rather than not starting.
  for n in $(seq 1000 1100); do [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break; done
  QM_WALK_GL=any walk stale "${session[@]}" DISPLAY=":$n"
  [[ $(cat "$here/stale.platform") == wayland* ]] ||
    fail "with no X server on :$n the game ran on '$(cat "$here/stale.platform")', not on Wayland"
  echo "e2e wayland_mutter ($mode): peak memory $(($(cat "$here/mutter.peak") / 1024)) MiB"
  echo "e2e wayland_mutter ($mode): ok"
  exit 0
fi

# The X display mutter offers, and its key, as a GNOME session hands them on.
display="" auth=""
for _ in $(seq 300); do
  display=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$here/mutter.log" | head -n 1)
  auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth*' | head -n 1)
  [[ -n $display && -n $auth ]] && break
  sleep 0.1
done
[[ -n $display ]] || fail "mutter named no X display"
[[ -n $auth ]] || fail "mutter left no key for its X display"

# While the High Score box shows over the hunt: each window's frame (the
# window mutter reparents it into) photographed, and what mutter made of it.
look_at_frames() {
  local title w frame
  for title in Quillmarsh "High Score"; do
    for w in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
      frame=$(xwininfo -tree -id "$w" | awk '/Parent window id/ {print $4}')
      {
        printf 'window 0x%x\n' "$w"
        xwininfo -id "$frame" | awk '/Absolute upper-left X/ {print "x", $NF} /Absolute upper-left Y/ {print "y", $NF}
          /Width:/ {print "width", $NF} /Height:/ {print "height", $NF}'
        echo "extents $(xprop -id "$w" _NET_FRAME_EXTENTS | sed 's/.*= //')"
        echo "actions $(xprop -id "$w" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //')"
        echo "transient $(xprop -id "$w" WM_TRANSIENT_FOR | sed 's/.*# //')"
      } >"$here/look-$title"
      import -window "$frame" "$here/look-$title.png"
    done
  done
}
{
  echo "here='$here' DISPLAY='$display' XAUTHORITY='$auth'"
  echo "export DISPLAY XAUTHORITY"
  declare -f look_at_frames
  echo look_at_frames
} >"$here/look.sh"
QM_WALK_SHOT="bash '$here/look.sh' 2>'$here/look.log'" walk mutter "${session[@]}" DISPLAY="$display" XAUTHORITY="$auth"
[[ $(cat "$here/mutter.platform") == xcb ]] ||
  fail "the game ran on '$(cat "$here/mutter.platform")', not through XWayland"

# field NAME FILE: the value that the look above noted for NAME.
field() { sed -n "s/^$1 //p" "$2" | head -n 1; }
hunt=$here/look-Quillmarsh box="$here/look-High Score"
[[ -s $hunt && -s $box ]] || fail "the hunt window or its message box was not found on XWayland"
# mutter drew a title bar around each: frames like its own windows'.
for f in "$hunt" "$box"; do
  extents=$(field extents "$f")
  [[ $extents =~ ^[0-9]+,\ [0-9]+,\ [1-9][0-9]*, ]] || fail "mutter drew no title bar on $(basename "$f"): '$extents'"
done
# The hunt window keeps its size: closable, never maximised.
actions=$(field actions "$hunt")
[[ $actions == *_NET_WM_ACTION_CLOSE* ]] || fail "the hunt window cannot be closed: $actions"
[[ $actions != *MAXIMIZE* && $actions != *RESIZE* ]] || fail "the fixed-size hunt window can be maximised: $actions"
# The message box belongs to the hunt window and opened over it.
[[ $(field transient "$box") == "$(field window "$hunt")" ]] ||
  fail "the message box is not the hunt window's: '$(field transient "$box")'"
read -r hx hy hw hh <<<"$(field x "$hunt") $(field y "$hunt") $(field width "$hunt") $(field height "$hunt")"
read -r bx by bw bh <<<"$(field x "$box") $(field y "$box") $(field width "$box") $(field height "$box")"
((bx >= hx && by >= hy && bx + bw <= hx + hw && by + bh <= hy + hh)) ||
  fail "the message box (${bw}x$bh at $bx,$by) is not over the hunt window (${hw}x$hh at $hx,$hy)"
# The screen as the player sees it, from the two frames' photographs.
convert -size 1024x768 xc:'#3d3846' "$hunt.png" -geometry "+$hx+$hy" -composite \
  "$box.png" -geometry "+$bx+$by" -composite "$shots/mutter_xwayland.png" 2>/dev/null || true

x11_kb=$(cat "$here/x11.peak") mutter_kb=$(cat "$here/mutter.peak")
echo "e2e wayland_mutter ($mode): peak memory $((mutter_kb / 1024)) MiB on mutter, $((x11_kb / 1024)) MiB on X ($mutter_kb / $x11_kb kB)"
((mutter_kb * 100 <= x11_kb * 115)) || fail "peak memory on mutter $mutter_kb kB is over 1.15 x the $x11_kb kB on X"
echo "e2e wayland_mutter ($mode): ok"
