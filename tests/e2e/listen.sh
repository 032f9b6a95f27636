#!/usr/bin/env bash
# Hears what a program plays, on a machine without a sound card.
#
#   listen.sh OUT.wav COMMAND [ARGS...]
#
# Starts a private PulseAudio server whose only sink is a null sink, records
# that sink while COMMAND runs (COMMAND finds the server through
# XDG_RUNTIME_DIR, with SDL_AUDIODRIVER unset, as SDL does on a desktop),
# writes OUT.wav (44.1 kHz mono, 16-bit) and prints each sound's start, end
# and peak in seconds since COMMAND started. OUT.wav's first sample is the
# one played as COMMAND started; OUT.wav.clock ties its samples to the wall
# clock (see listen.py).
#
# COMMAND gets LISTEN_T0, that moment as $EPOCHREALTIME gives it, to time its
# own doings on the same clock, LISTEN_SERVER_PID, the server's process, and
# LISTEN_RESTART, a command (for eval) that brings a killed server back: the
# recording goes on from there, and the clock with it.
#
# QM_SOUND_SERVER=pipewire serves through PipeWire instead, as a current
# desktop does: pipewire, wireplumber and pipewire-pulse on a private session
# bus, the null sink made through pipewire-pulse; LISTEN_SERVER_PID is then
# pipewire-pulse, the server the program speaks to, and LISTEN_RESTART starts
# all three afresh, as a desktop's sound restart does.
# Needs pulseaudio, pulseaudio-utils, python3 (scripts/setup.sh --test); with
# QM_SOUND_SERVER=pipewire, pipewire-pulse and wireplumber too.
set -euo pipefail
server=${QM_SOUND_SERVER:-pulseaudio}
case $server in
  pulseaudio | pipewire) ;;
  *) echo "listen.sh: QM_SOUND_SERVER is pulseaudio or pipewire, not $server" >&2; exit 2 ;;
esac
# listen.sh --serve RT (re)starts the server, the silent player and the
# recorder in RT, the recording going on at the end of RT/rec.raw; COMMAND
# runs it as LISTEN_RESTART to bring a server it killed back.
serve() {
  local rt=$1
  # A killed server leaves its socket behind.
  rm -f "$rt/pulse/native"
  if [[ $server == pipewire ]]; then
    serve_pipewire "$rt" || return 2
  else
    XDG_RUNTIME_DIR=$rt HOME=$rt pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
      -L 'module-native-protocol-unix auth-anonymous=1' \
      -L 'module-null-sink sink_name=listen rate=44100 channels=1' >>"$rt/pulse.log" 2>&1 &
    echo $! >"$rt/server.pid"
    echo $! >>"$rt/pids"
    # COMMAND may kill the server; the shell need not say so.
    disown $!
    for _ in $(seq 200); do XDG_RUNTIME_DIR=$rt pactl info >/dev/null 2>&1 && break; sleep 0.05; done
    XDG_RUNTIME_DIR=$rt pactl info >/dev/null 2>&1 || { cat "$rt/pulse.log" >&2; echo "listen.sh: PulseAudio did not start" >&2; return 2; }
  fi
  # A silent player keeps the null sink's clock running, so the recording
  # follows real time even while the program plays nothing. On PulseAudio it
  # asks for a latency as short as a game's, so the sink runs at the same pace
  # before the program plays and after; on PipeWire, whose graph runs every
  # stream at the shortest cycle any of them asks for, it asks for a long one,
  # leaving the cycle to the program.
  local hush_ms=5
  [[ $server == pipewire ]] && hush_ms=100
  XDG_RUNTIME_DIR=$rt pacat -d listen --format=s16le --rate=44100 --channels=1 \
    --latency-msec=$hush_ms </dev/zero >/dev/null 2>&1 &
  echo $! >>"$rt/pids"
  disown $!
  # The recorder likewise: on PipeWire in pieces of 20 ms, which still tie
  # the recording to the wall clock (listen.py) but leave the cycle alone.
  local rec_ms=5
  [[ $server == pipewire ]] && rec_ms=20
  XDG_RUNTIME_DIR=$rt parec -d listen.monitor --format=s16le --rate=44100 --channels=1 \
    --latency-msec=$rec_ms >>"$rt/rec.raw" 2>/dev/null &
  echo $! >>"$rt/pids"
  disown $!
}
# PipeWire as a desktop runs it, on the session bus in RT/bus (made once, as a
# desktop's bus outlives its sound restarts). Its graph runs at the sink's
# 44.1 kHz, so the recording holds the program's samples unchanged.
serve_pipewire() {
  local rt=$1 p
  # What is left of a killed PipeWire goes first: the other two do not
  # always end with the one killed.
  if [[ -f $rt/pw.pids ]]; then
    while read -r p; do kill -KILL "$p" 2>/dev/null || true; done <"$rt/pw.pids"
  fi
  : >"$rt/pw.pids"
  if [[ ! -S $rt/bus ]]; then
    dbus-daemon --session --fork --address="unix:path=$rt/bus" --print-pid=1 >"$rt/bus.pid" 2>>"$rt/pipewire.log" ||
      { cat "$rt/pipewire.log" >&2; echo "listen.sh: no session bus for PipeWire" >&2; return 2; }
    cat "$rt/bus.pid" >>"$rt/pids"
  fi
  mkdir -p "$rt/.config/pipewire/pipewire.conf.d"
  cat >"$rt/.config/pipewire/pipewire.conf.d/listen.conf" <<'CONF'
context.properties = {
    default.clock.rate = 44100
    default.clock.allowed-rates = [ 44100 ]
}
CONF
  local -a env=(env XDG_RUNTIME_DIR="$rt" HOME="$rt" DBUS_SESSION_BUS_ADDRESS="unix:path=$rt/bus")
  "${env[@]}" pipewire >>"$rt/pipewire.log" 2>&1 &
  echo $! >>"$rt/pw.pids"
  disown $!
  for _ in $(seq 200); do [[ -S $rt/pipewire-0 ]] && "${env[@]}" pw-cli info 0 >/dev/null 2>&1 && break; sleep 0.05; done
  "${env[@]}" wireplumber >>"$rt/pipewire.log" 2>&1 &
  echo $! >>"$rt/pw.pids"
  disown $!
  "${env[@]}" pipewire-pulse >>"$rt/pipewire.log" 2>&1 &
  echo $! >"$rt/server.pid"
  echo $! >>"$rt/pw.pids"
  disown $!
  cat "$rt/pw.pids" >>"$rt/pids"
  for _ in $(seq 200); do XDG_RUNTIME_DIR=$rt pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  if ! { XDG_RUNTIME_DIR=$rt pactl info >/dev/null 2>&1 &&
    XDG_RUNTIME_DIR=$rt pactl load-module module-null-sink sink_name=listen rate=44100 channels=1 >/dev/null &&
    XDG_RUNTIME_DIR=$rt pactl set-default-sink listen; }; then
    cat "$rt/pipewire.log" >&2
    echo "listen.sh: PipeWire did not start" >&2
    return 2
  fi
}
if [[ ${1:-} == --serve ]]; then
  serve "$2"
  exit
fi
out=$1
shift
tools=(parec pacat pactl python3)
if [[ $server == pipewire ]]; then tools+=(pipewire pipewire-pulse wireplumber pw-cli dbus-daemon); else tools+=(pulseaudio); fi
for t in "${tools[@]}"; do
  command -v "$t" >/dev/null || { echo "listen.sh: $t is missing (scripts/setup.sh --test)" >&2; exit 2; }
done
rt=$(mktemp -d)
chmod 700 "$rt"
clock_pid=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  local p
  [[ -n $clock_pid ]] && { kill "$clock_pid" 2>/dev/null || true; }
  stop_all
  wait 2>/dev/null || true
  rm -rf "$rt"
}
# Ends the servers, players and recorders started so far.
stop_all() {
  local p
  [[ -f $rt/pids ]] || return 0
  while read -r p; do kill "$p" 2>/dev/null || true; done <"$rt/pids"
  : >"$rt/pids"
}
trap cleanup EXIT
: >"$rt/rec.raw"
serve "$rt" || exit 2
pa_pid=$(cat "$rt/server.pid")
# The recording's clock: how much has been recorded when, noted often.
python3 "$(dirname "$0")/listen.py" watch "$rt/rec.raw" >"$rt/clock" &
clock_pid=$!
# Begin once the recording runs.
for _ in $(seq 400); do
  (($(stat -c %s "$rt/rec.raw") >= 8820)) && break
  sleep 0.02
done
(($(stat -c %s "$rt/rec.raw") >= 8820)) || { echo "listen.sh: nothing recorded" >&2; exit 2; }
t0=$EPOCHREALTIME
rc=0
env -u SDL_AUDIODRIVER -u PULSE_SERVER XDG_RUNTIME_DIR="$rt" LISTEN_T0="$t0" LISTEN_SERVER_PID="$pa_pid" \
  LISTEN_RESTART="QM_SOUND_SERVER=$server bash $(printf %q "$0") --serve $(printf %q "$rt")" "$@" || rc=$?
sleep 0.3
# COMMAND may have ended the server, and with it the recording.
stop_all
kill "$clock_pid" 2>/dev/null || true
wait "$clock_pid" 2>/dev/null || true
clock_pid=""
python3 "$(dirname "$0")/listen.py" finish "$rt/rec.raw" "$rt/clock" "$t0" "$out"
exit $rc
