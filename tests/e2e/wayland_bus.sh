# shellcheck shell=bash
# For the Wayland walks: a private session bus, and on it the accessibility
# bus with its registry, the walks' only way to press the game's buttons.
#   a11y_bus_start DIR LAUNCHER   starts both, exports DBUS_SESSION_BUS_ADDRESS,
#                                 appends their pids to the caller's pids array;
#                                 returns 1, saying why, if one does not come up
#   stop_pids                     ends what the caller's pids array holds, the
#                                 last started first (the game, then the buses
#                                 and the compositor it was talking to)

a11y_has_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

a11y_bus_start() {
  local dir=$1 launcher=$2 _
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$dir/bus" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 300); do [[ -s $dir/bus ]] && break; sleep 0.1; done
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/bus")
  [[ -n $DBUS_SESSION_BUS_ADDRESS ]] || { echo "no session bus"; return 1; }
  export DBUS_SESSION_BUS_ADDRESS
  # Its socket goes in the caller's folder: the default one, under the
  # user's cache, is shared with every other walk running at the time, and
  # the first to end takes it away from the rest.
  XDG_CACHE_HOME=$dir "$launcher" --launch-immediately >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 300); do a11y_has_bus && break; sleep 0.1; done
  a11y_has_bus || { echo "no accessibility bus"; return 1; }
}

stop_pids() {
  local i p _
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    p=${pids[i]}
    kill "$p" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
  done
}
