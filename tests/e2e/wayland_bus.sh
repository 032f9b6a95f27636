# shellcheck shell=bash
# For the Wayland walks: a private session bus, and on it the accessibility
# bus with its registry, the walks' only way to press the game's buttons.
#   a11y_bus_start DIR LAUNCHER   starts both, exports DBUS_SESSION_BUS_ADDRESS,
#                                 appends their pids to the caller's pids array;
#                                 returns 1, saying why, if one does not come up
#   stop_pids                     ends what the caller's pids array holds, the
#                                 last started first (the game, then the buses
#                                 and the compositor it was talking to)
#   walk NAME [VAR=VALUE...]      a private copy of the game and its settings,
#                                 in that environment, walked by wayland_walk.py
#                                 from the start-up screen to File > Exit; leaves
#                                 HERE/NAME.peak (peak memory before Exit, kB),
#                                 HERE/NAME.platform (Qt's platform plugin) and
#                                 the game's output in HERE/NAME.log and .err.
#                                 Uses the caller's game, here, e2e, pids and fail.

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

# Starts sway headless, drawn in memory, with no input devices and no X server
# of its own, its runtime folder ($XDG_RUNTIME_DIR, exported) and log in
# $here; its process joins `pids`. sway refuses root: run as root, it runs as
# nobody.
# shellcheck disable=SC2154  # here is the caller's
start_sway() {
  export XDG_RUNTIME_DIR=$here/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  printf 'xwayland disable\noutput * resolution 1024x768\n' >"$here/sway.config"
  local as_user=()
  if [[ $(id -u) -eq 0 ]]; then
    chmod 755 "$here"
    chown nobody: "$XDG_RUNTIME_DIR" "$here/sway.config"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  (cd / && HOME=$XDG_RUNTIME_DIR WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    exec "${as_user[@]}" sway --config "$here/sway.config") >"$here/sway.log" 2>&1 &
  pids+=($!)
}

stop_pids() {
  local i p _
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    p=${pids[i]}
    kill "$p" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
  done
}

# shellcheck disable=SC2154  # game, here and e2e are the caller's
walk() {
  local name=$1 pid _
  shift
  mkdir "$here/$name"
  cp "$game" "$here/$name/quillmarsh"
  printf '[High Score Info]\nHighScoreName=Old Hand\nHighScore=50\n' >"$here/$name/quillmarsh.ini"
  (cd / && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy exec env "$@" "$here/$name/quillmarsh") \
    >"$here/$name.log" 2>"$here/$name.err" &
  pid=$!
  pids+=("$pid")
  QM_WALK_PEAK=$here/$name.peak QM_WALK_PLATFORM=$here/$name.platform QM_WALK_TIMEOUT=${QM_WALK_TIMEOUT:-60} \
    /usr/bin/python3 -W ignore::DeprecationWarning "$e2e/wayland_walk.py" "$pid" || fail "the walk on $name stopped"
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "File > Exit did not end the game on $name"
  wait "$pid" || fail "the game on $name ended with status $?"
}
