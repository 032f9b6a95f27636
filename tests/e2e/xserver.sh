#!/usr/bin/env bash
# The private X server the windowed tests share, kept as a CTest fixture so
# that ctest alone, with any preset or selection, runs them on a display of
# their own and never on the developer's.
#   xserver.sh start DIR          starts Xvfb (scripts/lib/xvfb.sh) and notes
#                                 its display and process in DIR
#   xserver.sh stop DIR           stops it
#   xserver.sh run DIR COMMAND... runs COMMAND on that display
set -euo pipefail
what=$1
dir=$2
shift 2
# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"

stop() {
  if [[ -f $dir/pid ]]; then
    xvfb_pid=$(cat "$dir/pid")
    xvfb_dir=$(cat "$dir/xvfb_dir" 2>/dev/null || true)
    # A process of that number that is not our server is left alone.
    if [[ $(cat "/proc/$xvfb_pid/comm" 2>/dev/null) == Xvfb ]]; then
      kill "$xvfb_pid" 2>/dev/null || true
      for _ in $(seq 50); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
    fi
    xvfb_pid=""
    xvfb_stop
  fi
  rm -rf "$dir"
}

case $what in
  start)
    # A server left by an interrupted run goes first.
    stop
    mkdir -p "$dir"
    xvfb_start
    echo "$DISPLAY" >"$dir/display"
    echo "$xvfb_dir" >"$dir/xvfb_dir"
    echo "$xvfb_pid" >"$dir/pid"
    echo "private X server on $DISPLAY"
    ;;
  stop) stop ;;
  run)
    if [[ ! -f $dir/display ]]; then
      echo "no private X server: run this test through ctest, which starts one (the xserver fixture)" >&2
      exit 1
    fi
    DISPLAY=$(cat "$dir/display")
    export DISPLAY
    exec "$@"
    ;;
  *)
    echo "xserver.sh: start, stop or run, not $what" >&2
    exit 2
    ;;
esac
