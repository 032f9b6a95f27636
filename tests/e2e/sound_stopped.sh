#!/usr/bin/env bash
# A sound server that stops answering (kill -STOP, as when it hangs) must
# never hold the game up. The real program under the X server in $DISPLAY,
# heard through a private sound server (listen.sh):
#   - the server stops before the pointer first comes over the hunt window,
#     which opens the sound against it; the window must keep answering
#     (_NET_WM_PING, answered on the thread that runs the windows) through
#     that and through rapid fire, every answer within QM_STOPPED_ANSWER_MS
#     (default 250: a player sees 50, a loaded test machine adds some; the
#     fault waited 2 s, then for good);
#   - the server resumes: the shots made while it was stopped are never
#     heard (not played late, not in a burst), and the next load and shot
#     are heard whole and on time (heard.py);
#   - the same for a stop while the stream plays, during rapid fire;
#   - the server stops again and F4 ends the game within a second, its
#     settings written.
#   sound_stopped.sh GAME SOUNDS_DIR
set -euo pipefail
if [[ ${1:-} == --hunt ]]; then
  game=$2
  here=$3
  pid="" press_pid=""
  # shellcheck disable=SC2317  # run by the EXIT trap
  cleanup() {
    # A stopped server ends only once it runs again.
    kill -CONT "$LISTEN_SERVER_PID" 2>/dev/null || true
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
    echo "e2e sound_stopped: $*"
    sed "s/^/  the game said: /" "$here/stderr" 2>/dev/null || true
    import -window root "$shots/sound_stopped_failure.png" 2>/dev/null || true
    exit 1
  }
  budget=${QM_STOPPED_ANSWER_MS:-250}
  cp "$game" "$here/quillmarsh"
  "$here/quillmarsh" 2>"$here/stderr" &
  pid=$!
  # The pointer stays off the hunt window until the server has stopped.
  xdotool mousemove 1000 740
  hunt=$(walk_to_hunt) || fail "the walk to the hunt stopped"
  wait_gone '^Choose Your Hunting Location!$' || fail "chooser still open"
  sleep 1
  read -r x y <<<"$(hunt_button load)"
  load=$(hunt_point "$hunt" "$x" "$y")
  sky=$(hunt_point "$hunt" 320 150)
  coproc PRESS { exec python3 "$(dirname "$0")/press.py"; }
  # shellcheck disable=SC2153  # coproc sets PRESS_PID
  press_pid=$PRESS_PID
  : >"$here/presses.log"
  : >"$here/answers.log"
  # Asks the game whether its windows answer; notes how long that took.
  answers() {
    local what=$1 line ms
    echo "ping $hunt $what" >&"${PRESS[1]}"
    read -r -t 10 line <&"${PRESS[0]}" || fail "press.py did not answer"
    echo "$line" >>"$here/answers.log"
    ms=${line##* }
    [[ $ms != none ]] || fail "the hunt window did not answer ($what)"
    ((${ms%.*} < budget)) || fail "the hunt window took $ms ms to answer ($what)"
  }
  press() {
    local what=$1 where=$2 line
    echo "move $where" >&"${PRESS[1]}"
    sleep 0.1
    echo "click 1 $what" >&"${PRESS[1]}"
    read -r -t 10 line <&"${PRESS[0]}" || fail "press.py did not answer"
    echo "$line" >>"$here/presses.log"
  }
  answers before-stop

  kill -STOP "$LISTEN_SERVER_PID"
  # The pointer comes over the hunt window: the sound opens, and the window
  # goes on answering while it does.
  echo "move $sky" >&"${PRESS[1]}"
  for i in $(seq 10); do
    answers "opening-$i"
    sleep 0.1
  done
  # Rapid fire into the stopped server: nothing of it may come out later.
  for i in 1 2 3; do
    press "gone-load$i" "$load"
    answers "after-load$i"
    sleep 0.9
    press "gone-shot$i" "$sky"
    answers "after-shot$i"
    sleep 0.9
  done
  # Beyond the time the game gives a server to answer a connection.
  for i in $(seq 10); do
    answers "stopped-$i"
    sleep 0.2
  done
  hunt_window >/dev/null || fail "the hunt window went away with the server stopped"
  import -window root "$shots/sound_stopped.png"

  kill -CONT "$LISTEN_SERVER_PID"
  sleep 2
  press load-back "$load"
  sleep 1.2
  press shot-back "$sky"
  sleep 1.5
  answers after-resume

  # Stopped again with the stream playing, during rapid fire: those shots
  # are dropped, and none of them comes out when the server resumes.
  kill -STOP "$LISTEN_SERVER_PID"
  for i in 5 6 7; do
    press "gone-load$i" "$load"
    sleep 0.9
    press "gone-shot$i" "$sky"
    answers "rapid-$i"
    sleep 0.9
  done
  kill -CONT "$LISTEN_SERVER_PID"
  sleep 1.5
  press load-again "$load"
  sleep 1.2
  press shot-again "$sky"
  sleep 1.5

  # Stopped again, F4 ends the game at once, its settings written.
  kill -STOP "$LISTEN_SERVER_PID"
  press gone-shot4 "$sky"
  sleep 0.3
  answers stopped-again
  rm -f "$here/quillmarsh.ini"
  xdotool windowactivate --sync "$hunt" 2>/dev/null || xdotool windowfocus --sync "$hunt" 2>/dev/null || true
  t=$EPOCHREALTIME
  xdotool key --window "$hunt" F4 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  took=$(python3 -c "print(round(($EPOCHREALTIME - $t) * 1000))")
  xdotool keyup F4 2>/dev/null || true
  kill -0 "$pid" 2>/dev/null && fail "F4 did not end the game within a second with the server stopped"
  echo "F4 ended the game in $took ms with the server stopped"
  status=0
  wait "$pid" || status=$?
  pid=""
  ((status == 0)) || fail "the game ended with status $status"
  [[ -f $here/quillmarsh.ini ]] || fail "no settings file written at the end"
  kill -CONT "$LISTEN_SERVER_PID"
  echo "window answers (ms): $(awk '{print $2}' "$here/answers.log" | tr '\n' ' ')"
  exit 0
fi
game=$1
sounds=$2
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
shots=${QM_SHOTS:-$(dirname "$game")/e2e-shots}
mkdir -p "$shots"
e2e=$(dirname "$0")
bash "$e2e/listen.sh" "$here/heard.wav" bash "$0" --hunt "$game" "$here"
for f in heard.wav heard.wav.clock presses.log answers.log; do cp "$here/$f" "$shots/stopped_$f"; done
python3 "$e2e/heard.py" "$here/heard.wav" "$here/presses.log" "$sounds"
echo "e2e sound_stopped: ok"
