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
# Needs pulseaudio, pulseaudio-utils, python3 (scripts/setup.sh --test).
set -euo pipefail
# listen.sh --serve RT (re)starts the server, the silent player and the
# recorder in RT, the recording going on at the end of RT/rec.raw; COMMAND
# runs it as LISTEN_RESTART to bring a server it killed back.
serve() {
  local rt=$1
  # A killed server leaves its socket behind.
  rm -f "$rt/pulse/native"
  XDG_RUNTIME_DIR=$rt HOME=$rt pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L 'module-native-protocol-unix auth-anonymous=1' \
    -L 'module-null-sink sink_name=listen rate=44100 channels=1' >>"$rt/pulse.log" 2>&1 &
  echo $! >"$rt/server.pid"
  echo $! >>"$rt/pids"
  # COMMAND may kill the server; the shell need not say so.
  disown $!
  for _ in $(seq 200); do XDG_RUNTIME_DIR=$rt pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  XDG_RUNTIME_DIR=$rt pactl info >/dev/null 2>&1 || { cat "$rt/pulse.log" >&2; echo "listen.sh: PulseAudio did not start" >&2; return 2; }
  # A silent player keeps the null sink's clock running, so the recording
  # follows real time even while the program plays nothing. It asks for a
  # latency as short as a game's, so the sink runs at the same pace before the
  # program plays and after.
  XDG_RUNTIME_DIR=$rt pacat -d listen --format=s16le --rate=44100 --channels=1 \
    --latency-msec=5 </dev/zero >/dev/null 2>&1 &
  echo $! >>"$rt/pids"
  disown $!
  XDG_RUNTIME_DIR=$rt parec -d listen.monitor --format=s16le --rate=44100 --channels=1 \
    --latency-msec=5 >>"$rt/rec.raw" 2>/dev/null &
  echo $! >>"$rt/pids"
  disown $!
}
if [[ ${1:-} == --serve ]]; then
  serve "$2"
  exit
fi
out=$1
shift
for t in pulseaudio parec pacat python3; do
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
  LISTEN_RESTART="bash $(printf %q "$0") --serve $(printf %q "$rt")" "$@" || rc=$?
sleep 0.3
# COMMAND may have ended the server, and with it the recording.
stop_all
kill "$clock_pid" 2>/dev/null || true
wait "$clock_pid" 2>/dev/null || true
clock_pid=""
python3 "$(dirname "$0")/listen.py" finish "$rt/rec.raw" "$rt/clock" "$t0" "$out"
exit $rc
