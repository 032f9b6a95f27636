# shellcheck shell=bash
# A private X server for the scripts that drive the real game. Source it, then
#   xvfb_start   starts Xvfb on a display number the server picks itself among
#                the free ones, waits until it answers and exports DISPLAY;
#                fails, saying why, if it does not come up
#   xvfb_stop    stops it; call it from the caller's EXIT trap
# Needs Xvfb (xvfb) and xdpyinfo (x11-utils): scripts/setup.sh --test.

xvfb_pid=""
xvfb_dir=""

xvfb_start() {
  local display="" _
  xvfb_dir=$(mktemp -d)
  # The server writes its display number to the descriptor once it listens.
  # -noreset: by default the server resets whenever its last client leaves,
  # and a program connecting in that moment is turned away, so a game started
  # while a poller comes and goes ended before its first window now and then.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$xvfb_dir/display" >"$xvfb_dir/log" 2>&1 &
  xvfb_pid=$!
  # Generous: a loaded two-core machine may take a while.
  for _ in $(seq 300); do
    read -r display <"$xvfb_dir/display" || true
    [[ -n $display ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [[ -z $display ]] || ! DISPLAY=:$display xdpyinfo >/dev/null 2>&1; then
    echo "Xvfb did not come up; its output:" >&2
    sed 's/^/  /' "$xvfb_dir/log" >&2
    xvfb_stop
    return 1
  fi
  export DISPLAY=:$display
}

xvfb_stop() {
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
  [[ -z $xvfb_dir ]] || rm -rf "$xvfb_dir"
  xvfb_dir=""
}
