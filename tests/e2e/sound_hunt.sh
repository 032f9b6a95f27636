#!/usr/bin/env bash
# The hunt that tests/e2e/sound.sh listens to; run under listen.sh.
#   sound_hunt.sh GAME WORKDIR
# Plays a hunt on the real game under the X server in $DISPLAY: the empty
# gun's click, two loads, a shot, the sound switched off (F2) for a shot, on
# again for a load and a shot. Each press goes to WORKDIR/presses.log as
# "WHAT BEFORE AFTER", seconds since LISTEN_T0 (see press.py). Then the sound
# server is killed in the middle of the hunt, which must go on: a load and a
# shot into the void; the server comes back (LISTEN_RESTART), and a load and
# a shot are heard again; File > Exit (F4) ends the game as usual.
set -euo pipefail
game=$1
here=$2
pid="" press_pid=""
cleanup() {
  [[ -n $pid ]] && { kill "$pid" 2>/dev/null || true; }
  [[ -n $press_pid ]] && { kill "$press_pid" 2>/dev/null || true; }
  return 0
}
trap cleanup EXIT
shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
mkdir -p "$shots"
# shellcheck source=scripts/lib/game.sh
source "$(dirname "$0")/../../scripts/lib/game.sh"
fail() {
  echo "e2e sound: $*"
  sed "s/^/  the game said: /" "$here/stderr" 2>/dev/null || true
  import -window root "$shots/sound_failure.png" 2>/dev/null || true
  exit 1
}

# The game keeps its settings beside itself: run a private copy.
cp "$game" "$here/quillmarsh"
"$here/quillmarsh" 2>"$here/stderr" &
pid=$!

# The pointer rests off the game until the hunt, as a player's may: the game
# opens its sound as the pointer first comes over the hunt window.
xdotool mousemove 1000 740
hunt=$(walk_to_hunt) || fail "the walk to the hunt stopped"
wait_gone '^Choose Your Hunting Location!$' || fail "chooser still open"
sleep 1

# Screen positions of the Load button and a spot of sky.
read -r x y <<<"$(hunt_button load)"
load=$(hunt_point "$hunt" "$x" "$y")
sky=$(hunt_point "$hunt" 320 150)

coproc PRESS { exec python3 "$(dirname "$0")/press.py"; }
# shellcheck disable=SC2153  # coproc sets PRESS_PID
press_pid=$PRESS_PID
# Points at a spot, lets the game see the pointer there, then presses.
press() {
  local what=$1 where=$2 button=${3:-1} line
  echo "move $where" >&"${PRESS[1]}"
  sleep 0.3
  echo "click $button $what" >&"${PRESS[1]}"
  read -r -t 10 line <&"${PRESS[0]}" || fail "press.py did not answer"
  echo "$line" >>"$here/presses.log"
}
: >"$here/presses.log"

# The hunter looks over the field a moment before the first shot.
echo "move $sky" >&"${PRESS[1]}"
sleep 1
# The gun starts empty: the trigger clicks.
press empty "$sky"
sleep 0.7
press load "$load"
# The pump takes 840 ms of the game's time before the next load or shot.
if [[ ${QM_SOUND_SERVER:-} == pipewire ]]; then
  # The graph's cycle with the game's stream open: the game must not drive
  # the whole desktop's sound below 10 ms a cycle (pw-profiler's fourth
  # column is the cycle's length in microseconds).
  mkdir -p "$here/profile"
  (cd "$here/profile" && { timeout -s INT 1.2 pw-profiler -o cycles.log >/dev/null 2>&1 || true; })
  cycle=$(awk '$4 > 0 {print $4}' "$here/profile/cycles.log" | sort -n | head -1)
  [[ -n $cycle ]] || fail "pw-profiler saw no cycle of the graph"
  echo "graph cycle: shortest $cycle us with the game's stream open"
  ((cycle >= 10000)) || fail "the game's stream drove the graph's cycle down to $cycle us"
else
  sleep 1.2
fi
press load "$load"
sleep 1.2
press shot "$sky"
sleep 1.2
# Where a server plays the sounds, the sound library and the thirty-odd
# libraries behind it (kept for machines without one) are not loaded.
if grep -q 'libSDL2' "/proc/$pid/maps"; then
  fail "the sound library is loaded though the sound server plays the sounds"
fi
keys_to "$hunt" F2
sleep 0.5
press muted "$sky"
sleep 1.2
keys_to "$hunt" F2
sleep 0.5
press load "$load"
sleep 1.2
press shot "$sky"
sleep 1.5
import -window root "$shots/sound_hunt.png"

# The sound server goes away in the middle of the hunt.
kill -KILL "$LISTEN_SERVER_PID"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game died with the sound server"
# Each press may have to find the server gone: none may hang the game.
press gone-load "$load"
sleep 1.2
press gone-shot "$sky"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game died playing without the sound server"
hunt_window >/dev/null || fail "the hunt window went away without the sound server"
import -window root "$shots/sound_no_server.png"

# The server comes back, as after a desktop's sound restarts: the game finds
# it again within a second or two, and its sounds are heard whole again (the
# wait also lets the recording's clock take its first point past the hole).
eval "$LISTEN_RESTART" || fail "the sound server did not come back"
sleep 2.5
press load-back "$load"
sleep 1.2
press shot-back "$sky"
sleep 1
exit_from_hunt "$hunt" "$pid" || fail "F4 did not end the game after the sound server went away"
status=0
wait "$pid" || status=$?
pid=""
((status == 0)) || fail "the game ended with status $status"
[[ -f $here/quillmarsh.ini ]] || fail "no settings file written at the end"
if [[ -s $here/stderr ]]; then
  echo "the game's error output:"
  cat "$here/stderr"
fi
